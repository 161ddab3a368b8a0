#pragma once

#include "platform/display/TextField.hpp"
#include "platform/signals/Connection.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ACreditsScreen.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// "scr_cred": the maker's logo, the row of the maker's links and the game's version over a still
// picture of an empty rink. Touching the version shows or hides the statistics overlay.
class CreditsScreen : public veske::ACreditsScreen {
public:
    static constexpr const char* SCREEN_ID = veske::ScreenNavID::SCREEN_CREDITS;
    // The sixth icon's id: no link of ours, so it opens nothing.
    static constexpr const char* KNOBBET = "FB_CBF";
    static constexpr const char* VERSION_FONT = "Poetsen";
    static constexpr int MARGIN = 10;
    static constexpr int FLOOR_HEIGHT = 90;

    struct LinkIcon {
        const char* texture;
        const char* linkID;
    };
    // From right to left.
    static constexpr LinkIcon LINK_ROW[] = {
        {"vesk_social_veskplayHD", VESK_PLAY},     {"vesk_social_googleHD", VESK_GOOGLE_PLUS},
        {"vesk_social_youtubeHD", VESK_YOUTUBE},   {"vesk_social_twitterHD", VESK_TWITTER},
        {"vesk_social_facebookHD", VESK_FACEBOOK}, {"vesk_social_knobbet", KNOBBET}};

    CreditsScreen();

    bool onMobileKeyPressed(const platform::KeyInput& event) override;

    // The statistics flag of the maker's page and of the social page, then the check that unlocks
    // their achievements; saved at once when one unlocked. Other links earn nothing.
    static void recordLinkVisit(const std::string& linkID);

    const veske::ButtonPtr& backButton() const { return _back; }
    const veske::ButtonPtr& logoButton() const { return _logo; }
    // In the row's order, right to left.
    const std::vector<veske::ButtonPtr>& linkButtons() const { return _links; }
    const platform::TextFieldPtr& versionText() const { return _version; }

protected:
    void onLinkOpened(const std::string& linkID) override;

private:
    void setUpBackground();
    void buildControls();

    veske::ButtonPtr _back;
    veske::ButtonPtr _logo;
    std::vector<veske::ButtonPtr> _links;
    platform::TextFieldPtr _version;
    platform::ScopedConnection _versionTouch;
};

} // namespace rinkmash
