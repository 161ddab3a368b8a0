#pragma once

#include "game/cupmatch/BonusImage.hpp"
#include "game/cupmatch/CupMatchBook.hpp"
#include "game/cupmatch/CupPanelLines.hpp"
#include "game/cupmatch/PromoButton.hpp"
#include "game/level/Level.hpp"
#include "game/window/OptionsWindow.hpp"
#include "game/window/SurrenderConfirmWindow.hpp"
#include "game/window/Tutorial1Window.hpp"
#include "game/window/Tutorial2Window.hpp"
#include "game/window/Tutorial3Window.hpp"
#include "platform/tween/DelayedCallHandle.hpp"
#include "veske/display/CashDisplay.hpp"
#include "veske/window/AWindowOwner.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rinkmash {

// The match of a cup: the ordinary match with the cup's coin counter, a random pair of obstacles,
// the coin-bonus power-up, the five bonus-item counters, a delayed kick-off, the single-player options
// with surrender and the tutorial pages; and the cup's bookkeeping (CupMatchBook): coins and counts
// per goal, the coin lines of the after-match panel, surrender, the paid restart and the one
// after-match update at Continue (or earlier, when the user rates the game).
//
// The computer is player 1 on the left, the user player 2 on the right.
class CupLevel : public Level {
public:
    static constexpr const char* TUTORIAL1 = "tut_1";
    // The tutorial pages' OK buttons, the options window and the surrender question send these.
    static constexpr const char* TUTORIAL2 = Tutorial1Window::OK_EVENT;
    static constexpr const char* TUTORIAL3 = Tutorial2Window::OK_EVENT;
    static constexpr const char* CONTINUE_GAME = Tutorial3Window::OK_EVENT;
    static constexpr const char* SURRENDER = SurrenderConfirmWindow::SURRENDER;
    static constexpr const char* SURRENDER_DIALOG = OptionsWindow::SURRENDER_DIALOG;
    static constexpr double KICK_OFF_DELAY = 0.3;

    // The first cup match's hint: the arrow over the user's character after the controls window.
    static constexpr const char* ARROW_NAME = "arrow";
    static constexpr int ARROW_GROUP = 10;
    static constexpr double ARROW_HIDDEN_Y = -500;
    static constexpr double ARROW_SHOWN_Y = -100;
    static constexpr double ARROW_DELAY = 0.2;
    static constexpr double ARROW_MOVE = 1;
    static constexpr double ARROW_HOLD = 6;

    CupLevel(veske::ALevelScreen* parentScreen, LevelSettingsPtr levelSettings, std::string player1preset,
             std::string player2preset, Options options);
    CupLevel(veske::ALevelScreen* parentScreen = nullptr, LevelSettingsPtr levelSettings = nullptr,
             std::string player1preset = "DEFAULT", std::string player2preset = "DEFAULT")
        : CupLevel(parentScreen, std::move(levelSettings), std::move(player1preset), std::move(player2preset),
                   Options()) {}

    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    void destroy() override;

    void setupBonuses();
    void showControlsOnStart();
    void showBonusWindowOnStart();
    void startTutorial();
    void onContinueToNextScreen();
    void continueGame();

    bool surrendered() const { return _book && _book->surrendered(); }
    bool afterMatchUpdateDone() const { return _book && _book->afterMatchUpdateDone(); }
    CupMatchBook& book() { return *_book; }
    // What the last after-match update did.
    const CupMatchBook::Update& lastUpdate() const { return _lastUpdate; }
    bool kickOffPending() const { return _kickOff.pending(); }
    bool resetAfterTutorial = false;
    // The hint's arrow while it is on the rink.
    std::shared_ptr<veske::ArtFollower> arrowHint() const { return _arrow.lock(); }

    std::shared_ptr<veske::Button> cashDisplay;
    veske::CashDisplayPtr cashCounter;
    std::shared_ptr<BonusImage> antiAllCounter, antiSlimeCounter, antiFreezeCounter, antiBubbleCounter,
        antiGypsumCounter;
    std::shared_ptr<CupPanelLines> panelLines;
    std::shared_ptr<PromoButton> promoBtn;

    // The promoted sibling apps: weight, product code, package id (when the configuration names
    // none), thumbnail, save name.
    struct PromoApp {
        int weight;
        const char* code;
        const char* packageID;
        const char* texture;
        const char* saveName;
    };
    static const PromoApp PROMO_APPS[7];
    void onPromoBtnPressed();

protected:
    void extendedInitialisation() override;
    void startMatchLevel() override;
    void branka1Touched() override;
    void branka2Touched() override;
    void onMatchEnded() override;
    void animateAfterLevelIn() override;

private:
    void placeObstacles();
    void kickOff(bool withControls);
    void onSurrendered();
    // Before the base's restart, while the replaced match's score is still on the board.
    void beforeRestart();
    void afterMatchDataUpdate();
    // The windows of the cup's own events ("sur_dial", "tut_1" ... "tut_3", "PURCHASE_WND").
    veske::ExternalWindowPtr windowFor(const std::string& event, const platform::Value& params) const;
    void openWindow(const std::string& event, const platform::Value& params);
    bool firstCupMatch() const;
    void showArrowHint();

    std::unique_ptr<CupMatchBook> _book;
    CupMatchBook::Update _lastUpdate;
    platform::DelayedCallHandle _kickOff;
    std::weak_ptr<veske::ArtFollower> _arrow;
    platform::ScopedConnection _restart;
    platform::ScopedConnection _continue;
};

} // namespace rinkmash
