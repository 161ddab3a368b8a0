/*
 * Turns name/value fields into form text, escaping names and values separately so that a "&" or
 * "=" inside one cannot pass for a separator.
 */
#include "platform/net/FormUrlEncoding.hpp"

namespace platform::net {

std::string FormUrlEncoding::encodeComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so a byte such as 0xC3 indexes kHex with 12 and 3 and gives "%C3".
    for (unsigned char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '*' || c == '-' || c == '.' || c == '_';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string FormUrlEncoding::encode(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // False for the first field only, since a field adds at least "=".
        if (!out.empty()) {
            out.push_back('&');
        }
        out += encodeComponent(name);
        out.push_back('=');
        out += encodeComponent(value);
    }
    return out;
}

} // namespace platform::net
