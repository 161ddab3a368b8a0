#pragma once

#include "game/level/LevelSettings.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/display/BonusCashInLevel.hpp"
#include "veske/display/NumberDisplay.hpp"
#include "veske/display/button/Button.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rinkmash {

// The scoreboard at the bottom of the rink, which slides up at the final whistle and becomes the
// after-match panel with the country names, Continue and Restart. Its two score counters are the
// match's score. The cup's lines (coins, online bonus, video offers) join it in cup matches.
class AfterLevelWindow : public platform::Sprite {
public:
    // What a restart costs: 5 diamonds for who has any diamond, else 3000 coins.
    struct Price {
        int amount = 0;
        bool diamonds = false;
        bool affordable = false;
    };
    static Price restartPrice(int diamonds, int coins);

    static constexpr const char* MATCH_RESTART_EVENT = "match_restart";
    static constexpr const char* HINT_CLICKED_EVENT = "hintClicked";
    // Between the ad-reward badge and Continue.
    static constexpr double AD_REWARD_GAP = 5;

    // `juggler` runs the panel's animations (the level's clock).
    AfterLevelWindow(LevelSettingsPtr levelSettings, const std::string& player1preset,
                     const std::string& player2preset, int height,
                     std::shared_ptr<platform::Juggler> juggler = nullptr);

    const veske::NumberDisplayPtr& p1ScoreDisplay() const { return _p1ScoreDisplay; }
    const veske::NumberDisplayPtr& p2ScoreDisplay() const { return _p2ScoreDisplay; }
    platform::Signal<>& replaySignal() { return _replaySignal; }
    platform::Signal<>& continueSignal() { return _continueSignal; }

    void resetToInitialState();
    void animateIn(double duration);
    void setPositions();
    // Continue outside a cup match: back to the screen before the match.
    void continueMPGame();
    void dispatchContinueSignal();
    void buyReplayClicked();
    // Yes with enough to pay: the price is taken and the restart signalled.
    void payForReplay();

    // The ad-reward badge left of Continue: a new one with that icon and amount replaces the old.
    void showAdReward(const std::string& iconTextureName, int amount);
    void hideAdReward();
    const std::shared_ptr<veske::BonusCashInLevel>& adRewardDisplay() const { return _adRewardDisplay; }
    // Continue, Restart, the arrow and the badge together.
    void setButtonsEnabled(bool enabled);
    void showButtons();
    void hideButtons();

    // A tip on the panel: a touch that begins on it reports "hintClicked" with its text. The panel
    // brings no tip of its own.
    void setTip(const platform::DisplayObjectPtr& tip, const std::string& text);
    void onTipTouched();

    void dispose() override;

    std::function<void()> onAnimInCompleteCallback;
    bool animatingIn() const { return _animatingIn; }
    bool slidIn() const { return _slidIn; }

    std::shared_ptr<veske::Button> nextBtn;
    std::shared_ptr<veske::Button> replayBtn;
    platform::ImagePtr player1TeamFlag, player2TeamFlag;
    std::shared_ptr<platform::TextField> player1TeamName, player2TeamName;
    platform::ImagePtr colon;
    platform::SpritePtr graphics;
    platform::SpritePtr hiddenGraphics;
    platform::DisplayObjectPtr bkg;
    platform::ImagePtr arrow;
    int reqHeight;

private:
    platform::Juggler* juggler() const;
    // The sampled "match_restart": the cup's country and character, and the price paid (the same
    // call in a two-player match).
    static void trackReplay(int price);
    void setButtonsVisible(bool visible);

    LevelSettingsPtr _levelSettings;
    veske::NumberDisplayPtr _p1ScoreDisplay;
    veske::NumberDisplayPtr _p2ScoreDisplay;
    platform::Signal<> _replaySignal;
    platform::Signal<> _continueSignal;
    std::weak_ptr<platform::Juggler> _juggler;
    std::shared_ptr<veske::BonusCashInLevel> _adRewardDisplay;
    std::string _tipText;
    platform::ScopedConnection _tipTouch;
    bool _animatingIn = false;
    bool _slidIn = false;
    bool _disposed = false;
};

} // namespace rinkmash
