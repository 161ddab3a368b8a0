/*
 * Maps the link IDs of a credits screen to configurable web addresses and opens them. A game
 * action is first tried as a link ID and goes to the base class only if it is none. Whether the
 * latest request really opened a page is kept in the run state, apart from the return value.
 */
#include "veske/screen/ACreditsScreen.hpp"

#include "platform/app/UrlOpener.hpp"
#include "platform/state/RunState.hpp"

namespace veske {

std::string ACreditsScreen::VESK_WEB_LINK;
std::string ACreditsScreen::VESK_PLAY_LINK;
std::string ACreditsScreen::VESK_FACEBOOK_LINK;
std::string ACreditsScreen::VESK_YOUTUBE_LINK;
std::string ACreditsScreen::VESK_TWITTER_LINK;
std::string ACreditsScreen::VESK_GOOGLE_PLUS_LINK;

namespace {
// Whether the last link asked for was opened, for the run.
bool& gLastLinkOpened() {
    struct Block {
        bool value = false;
    };
    // The slot is found by a type that only this function can name, and is returned by reference
    // so callers can assign to it.
    return platform::RunState::current().get<Block>().value;
}

const std::string* addressFor(const std::string& linkID) {
    if (linkID == ACreditsScreen::VESK_WEB) {
        return &ACreditsScreen::VESK_WEB_LINK;
    }
    if (linkID == ACreditsScreen::VESK_PLAY) {
        return &ACreditsScreen::VESK_PLAY_LINK;
    }
    if (linkID == ACreditsScreen::VESK_FACEBOOK) {
        return &ACreditsScreen::VESK_FACEBOOK_LINK;
    }
    if (linkID == ACreditsScreen::VESK_YOUTUBE) {
        return &ACreditsScreen::VESK_YOUTUBE_LINK;
    }
    if (linkID == ACreditsScreen::VESK_TWITTER) {
        return &ACreditsScreen::VESK_TWITTER_LINK;
    }
    if (linkID == ACreditsScreen::VESK_GOOGLE_PLUS) {
        return &ACreditsScreen::VESK_GOOGLE_PLUS_LINK;
    }
    // An unknown ID gives null, which callers must tell apart from a known ID whose address is not
    // usable.
    return nullptr;
}
} // namespace

ACreditsScreen::ACreditsScreen()
    : glowFilter(std::make_shared<platform::GlowFilter>(0xFFFFFF, 1.0, 10, 10)) {}

ACreditsScreen::~ACreditsScreen() = default;

bool ACreditsScreen::openVeskLink(const std::string& linkID, const std::string&) {
    const std::string* address = addressFor(linkID);
    // Cleared before anything else, so an unknown ID or a rejected address does not leave the
    // previous request's result standing.
    gLastLinkOpened() = false;
    if (address == nullptr) {
        return false;
    }
    // An unset address must not count as a visited page.
    if (platform::UrlOpener::isSafeWebUrl(*address)) {
        gLastLinkOpened() = platform::UrlOpener::open(*address);
    }
    // True means the ID is a known link, not that a page opened; lastLinkOpened tells that.
    return true;
}

bool ACreditsScreen::lastLinkOpened() {
    return gLastLinkOpened();
}

bool ACreditsScreen::linkConfigured(const std::string& linkID) {
    const std::string* address = addressFor(linkID);
    return address != nullptr && platform::UrlOpener::isSafeWebUrl(*address);
}

bool ACreditsScreen::doGameAction(const std::string& id, const platform::Value& params) {
    // A known link ID is consumed here even when its address fails the check.
    if (openVeskLink(id)) {
        if (linkConfigured(id)) {
            onLinkOpened(id);
        }
        return true;
    }
    return Screen::doGameAction(id, params);
}

void ACreditsScreen::dispose() {
    glowFilter.reset();
    Screen::dispose();
}

} // namespace veske
