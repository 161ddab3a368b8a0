#pragma once

#include <string>

namespace rinkmash {

// The store links of this game and of four of the maker's other games, one for each of the two phone
// platforms. Addresses are configuration: apply() takes them from the "links" / "crossPromo" section,
// one key per link named as the constant; a link the file does not name keeps the placeholder, which
// for the first platform is the store page of the package id that "links" / "packageIds" gives.
class CrossPromoLinks {
public:
    static constexpr const char* SECTION = "crossPromo";

    static std::string RINKMASH_ANDROID;
    static std::string RINKMASH_IOS;
    static std::string QUARTZLEAGUE_ANDROID;
    static std::string QUARTZLEAGUE_IOS;
    static std::string COBALTFIELD_ANDROID;
    static std::string COBALTFIELD_IOS;
    static std::string AMBERFIELD_ANDROID;
    static std::string AMBERFIELD_IOS;
    static std::string RUBYTRACK_ANDROID;
    static std::string RUBYTRACK_IOS;

    // Sets every link from the current configuration (the placeholders where it names none).
    static void apply();
};

} // namespace rinkmash
