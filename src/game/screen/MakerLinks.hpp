#pragma once

#include "platform/state/RunState.hpp"

#include <string>

namespace rinkmash {

// The maker's web and social addresses, from the configuration's "links" / "maker" section; an
// address the file does not name keeps the game's own placeholder, and an empty one turns its
// link off.
class MakerLinks {
public:
    static constexpr const char* SECTION = "maker";
    static constexpr const char* WEB = "web";
    static constexpr const char* PLAY = "play";
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* YOUTUBE = "youtube";
    static constexpr const char* TWITTER = "twitter";
    static constexpr const char* GOOGLE_PLUS = "googlePlus";
    static constexpr const char* PHOTOS = "photos";

    // The maker's page on a photo-sharing network, which the results screen's share button opens.
    struct DefaultPhotosLink {
        static std::string initial();
    };
    static constexpr platform::RunValue<std::string, DefaultPhotosLink> PHOTOS_LINK{};

    // Gives the credits screen's links the configured addresses.
    static void apply();
};

} // namespace rinkmash
