#pragma once

#include "game/window/ABasicExternalWindow.hpp"
#include "platform/display/Image.hpp"

#include <string>

namespace veske {
class AWindowOwner;
}

namespace rinkmash {

// The game's own rate-the-game prompt: Rate pays REWARD coins once, tells the owner ("RateBR"),
// opens the store's rating page and records that the user rated, so the prompt never comes back
// and never pays twice; Later, the close button and the back key record a "later" answer with the
// rate-prompt extension, which then decides when the user may be asked again.
class RateboxWindow : public ABasicExternalWindow {
public:
    static constexpr const char* RATEBOX_RATE = "RateBR";
    static constexpr const char* RATEBOX_WINDOW = "RATEBOX_WND";
    static constexpr const char* ANALYTICS_CATEGORY = "rateboxRate";
    static constexpr const char* FAIL_CATEGORY = "RateboxFail";
    static constexpr int REWARD = 2000;
    // A won match opens the prompt only after more cup matches than this.
    static constexpr int MIN_CUP_MATCHES = 5;

    explicit RateboxWindow(platform::Value params = {});

    // Records "later" with the extension (unless the user has just rated), then closes.
    void requestClose();
    void dispose() override;

    // The two openers. After a match, once the after-match panel is in: the extension is supported,
    // the user has not rated, the right-hand player won and more than MIN_CUP_MATCHES cup matches
    // were played, and the extension's conditions are met. At the end of a cup: supported, not
    // rated, the user's final place is 1, the conditions are met. An error on the way is sent to
    // analytics as FAIL_CATEGORY and the game goes on without the prompt. True when it opened.
    static bool openAfterMatch(veske::AWindowOwner& owner, int leftScore, int rightScore);
    static bool openAfterCup(veske::AWindowOwner& owner, int finalPlace);

    const veske::ButtonPtr& rateButton() const { return _rateBtn; }
    const veske::ButtonPtr& laterButton() const { return _laterBtn; }
    const platform::ImagePtr& icon() const { return _icon; }
    const platform::ImagePtr& titlePicture() const { return _titlePicture; }

protected:
    void initialize() override;
    bool onBackKeyPressed() override;

private:
    void onRate();
    void onLater();
    static bool open(veske::AWindowOwner& owner, bool (*conditions)(int, int), int a, int b);

    veske::ButtonPtr _rateBtn;
    veske::ButtonPtr _laterBtn;
    platform::ImagePtr _icon;
    platform::ImagePtr _titlePicture;
    bool _rated = false;
};

} // namespace rinkmash
