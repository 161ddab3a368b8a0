/*
 * Copies seven configured addresses into shared link values: six go to static fields of the
 * credits screen and the last to PHOTOS_LINK, so a reader that runs before apply() sees whatever
 * those values held until then.
 */
#include "game/screen/MakerLinks.hpp"

#include "game/mobile/StoreLinks.hpp"
#include "platform/services/Config.hpp"
#include "platform/state/RunState.hpp"
#include "veske/screen/ACreditsScreen.hpp"

namespace rinkmash {

// Holds the same address that apply() passes as its fallback for PHOTOS, so the two literals have
// to be changed together.
std::string MakerLinks::DefaultPhotosLink::initial() {
    return "https://photos.example.org/veskgames";
}

void MakerLinks::apply() {
    using veske::ACreditsScreen;
    const auto maker = platform::services::Config::current().section(StoreLinks::SECTION).section(SECTION);
    ACreditsScreen::VESK_WEB_LINK = maker.getString(WEB, "https://www.veskgames.example.org/");
    ACreditsScreen::VESK_PLAY_LINK = maker.getString(PLAY, "https://play.veskgames.example.org/");
    ACreditsScreen::VESK_FACEBOOK_LINK = maker.getString(FACEBOOK, "https://social.example.org/veskgames");
    ACreditsScreen::VESK_YOUTUBE_LINK = maker.getString(YOUTUBE, "https://video.example.org/veskgames");
    ACreditsScreen::VESK_TWITTER_LINK = maker.getString(TWITTER, "https://short.example.org/veskgames");
    ACreditsScreen::VESK_GOOGLE_PLUS_LINK =
        maker.getString(GOOGLE_PLUS, "https://circles.example.org/veskgames");
    PHOTOS_LINK = maker.getString(PHOTOS, "https://photos.example.org/veskgames");
}

} // namespace rinkmash
