#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// application/x-www-form-urlencoded, as browsers write it: letters, digits and "*-._" stay, a space
// becomes "+", every other byte "%XX" with upper-case digits; fields are joined with "&".
class FormUrlEncoding {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::string encodeComponent(std::string_view text);
    // The fields in the order given, as "name=value&name=value".
    static std::string encode(const Fields& fields);
};

} // namespace platform::net
