#pragma once

#include "game/level/GameScreenID.hpp"
#include "game/level/MultiplayerPlayerPickLevel.hpp"
#include "game/screen/LayoutButton.hpp"
#include "game/screen/pick/PlayerStatDisplay.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/SoundButton3S.hpp"
#include "veske/screen/ALevelScreen.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The two-player set-up on one device: each side picks a character with its arrows and the touch
// layout of its control set; Play asks for the entry fee and, once paid, starts the split-screen
// match. The characters stand on the rink of a MultiplayerPlayerPickLevel behind the controls.
class MultiplayerScreen : public veske::ALevelScreen {
public:
    static constexpr const char* MULTIPLAYER_SCREEN = GameScreenID::TWO_PLAYER_SET_UP;
    static constexpr int ENTRY_FEE = 250;
    static constexpr const char* HAS_ENOUGH_CASH = "hasEnoughCash";
    // The arrows stand this far beside each character; the stat panels this far outwards.
    static constexpr double ARROW_OFFSET_X = 40;
    static constexpr double STATS_SHIFT_X = 20;
    static constexpr double SPOT_ABOVE_BOTTOM = 130;
    static constexpr double BARRIER_ALPHA = 0.8;

    MultiplayerScreen();

    platform::Signal<>* activateScreen(const platform::Value& params = {}) override;
    void deactivateScreen() override;
    // Sent to the background: an open price prompt answers No.
    void onMobileDeactivate() override;
    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    bool onMobileKeyPressed(const platform::KeyInput& key) override;

    void player1Next();
    void player1Prev();
    void player2Next();
    void player2Prev();
    // Opens the entry-fee prompt over Play.
    void onNextBtnClicked();
    void onConfirmationWindowAnswer(bool answer, const platform::Value& params);
    void chooseControls(const std::string& buttonID, const platform::Value& params);

    // The open entry-fee prompt, if any.
    const std::shared_ptr<veske::PurchaseDialog>& feePrompt() const { return _prompt; }
    // Whether the coins were enough when the prompt opened (what its yes carries).
    bool feeEnoughAtOpen() const { return _feeEnough; }
    MultiplayerPlayerPickLevel* pickLevel() const;
    // What "ch_scr" to the match carries for these two picks.
    static platform::Value matchParams(const std::string& player1ID, const std::string& player2ID);
    // A saved pick, or the first unlocked character when the roster does not know it.
    static std::string rosterPick(const std::string& saved);

    const std::shared_ptr<PlayerStatDisplay>& p1statDisplay() const { return _p1stats; }
    const std::shared_ptr<PlayerStatDisplay>& p2statDisplay() const { return _p2stats; }
    const std::shared_ptr<LayoutButton>& leftControlsBtn() const { return _leftControls; }
    const std::shared_ptr<LayoutButton>& rightControlsBtn() const { return _rightControls; }

protected:
    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    void onStateReady() override;

private:
    void updateStats();
    void updateLayoutButtons();
    void dismissPrompt();
    // The fee prompt and the stat panels' upgrade prompts.
    void dismissPrompts();
    void changeTo(const platform::Value& params);

    double _w = 1280;
    double _h = 720;
    veske::ButtonPtr _cash1display;
    veske::ButtonPtr _cash2display;
    std::shared_ptr<veske::SoundButton3S> _soundsBtn;
    veske::ButtonPtr _nextBtn;
    veske::ButtonPtr _backBtn;
    veske::ButtonPtr _prevP1Btn;
    veske::ButtonPtr _nextP1Btn;
    veske::ButtonPtr _prevP2Btn;
    veske::ButtonPtr _nextP2Btn;
    std::shared_ptr<PlayerStatDisplay> _p1stats;
    std::shared_ptr<PlayerStatDisplay> _p2stats;
    std::shared_ptr<LayoutButton> _leftControls;
    std::shared_ptr<LayoutButton> _rightControls;
    platform::Point _player1Position;
    platform::Point _player2Position;
    std::shared_ptr<veske::PurchaseDialog> _prompt;
    bool _feeEnough = false;
    platform::ScopedConnection _promptAnswer;
};

} // namespace rinkmash
