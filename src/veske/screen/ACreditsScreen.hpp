#pragma once

#include "platform/display/GlowFilter.hpp"
#include "veske/screen/Screen.hpp"

#include <memory>
#include <string>

namespace veske {

// A screen whose six link ids open the maker's web pages. The addresses are settings of the app,
// empty until it sets them.
class ACreditsScreen : public Screen {
public:
    static constexpr const char* VESK_WEB = "_WEB";
    static constexpr const char* VESK_PLAY = "_VPLAY";
    static constexpr const char* VESK_FACEBOOK = "_FB";
    static constexpr const char* VESK_YOUTUBE = "_YT";
    static constexpr const char* VESK_TWITTER = "_TW";
    static constexpr const char* VESK_GOOGLE_PLUS = "_GP";

    static std::string VESK_WEB_LINK;
    static std::string VESK_PLAY_LINK;
    static std::string VESK_FACEBOOK_LINK;
    static std::string VESK_YOUTUBE_LINK;
    static std::string VESK_TWITTER_LINK;
    static std::string VESK_GOOGLE_PLUS_LINK;

    ACreditsScreen();
    ~ACreditsScreen() override;

    // True for the six link ids (handled), false for any other. The address is handed to the system
    // browser only when it is a web address; an empty one opens nothing.
    static bool openVeskLink(const std::string& linkID, const std::string& window = "_top");
    // Whether the last openVeskLink really opened a page.
    static bool lastLinkOpened();
    // Whether a link id has a web address to open (an empty or unsafe one counts as none).
    static bool linkConfigured(const std::string& linkID);

    // A link id is consumed; onLinkOpened runs only when the link has an address (whether the
    // system's browser then shows it is not the game's to know).
    bool doGameAction(const std::string& id, const platform::Value& params = {}) override;
    void dispose() override;

protected:
    virtual void onLinkOpened(const std::string&) {}

    std::shared_ptr<platform::GlowFilter> glowFilter;
};

} // namespace veske
