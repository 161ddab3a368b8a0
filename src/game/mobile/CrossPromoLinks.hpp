#pragma once

#include "platform/state/RunState.hpp"

#include <string>

namespace rinkmash {

// The store links of this game and of four of the maker's other games, one for each of the two phone
// platforms. Addresses are configuration: apply() takes them from the "links" / "crossPromo" section,
// one key per link named as the constant; a link the file does not name keeps the placeholder, which
// for the first platform is the store page of the package id that "links" / "packageIds" gives.
class CrossPromoLinks {
public:
    static constexpr const char* SECTION = "crossPromo";

    // Each link starts a run at its placeholder.
    static std::string placeholder(int index);
    template <int Index> struct Placeholder {
        static std::string initial() { return placeholder(Index); }
    };
    static constexpr platform::RunValue<std::string, Placeholder<0>> RINKMASH_ANDROID{};
    static constexpr platform::RunValue<std::string, Placeholder<1>> RINKMASH_IOS{};
    static constexpr platform::RunValue<std::string, Placeholder<2>> QUARTZLEAGUE_ANDROID{};
    static constexpr platform::RunValue<std::string, Placeholder<3>> QUARTZLEAGUE_IOS{};
    static constexpr platform::RunValue<std::string, Placeholder<4>> COBALTFIELD_ANDROID{};
    static constexpr platform::RunValue<std::string, Placeholder<5>> COBALTFIELD_IOS{};
    static constexpr platform::RunValue<std::string, Placeholder<6>> AMBERFIELD_ANDROID{};
    static constexpr platform::RunValue<std::string, Placeholder<7>> AMBERFIELD_IOS{};
    static constexpr platform::RunValue<std::string, Placeholder<8>> RUBYTRACK_ANDROID{};
    static constexpr platform::RunValue<std::string, Placeholder<9>> RUBYTRACK_IOS{};

    // Sets every link from the current configuration (the placeholders where it names none).
    static void apply();
};

} // namespace rinkmash
