/*
 * Drives the two-player set-up screen as a player would: picks characters, pays the entry fee,
 * buys upgrades, chooses controls and leaves. The fixture replaces the outside world with
 * recorders, so the shop requests, analytics events and game events end up in vectors that the
 * tests compare. A test first prepares the model, then calls open(), and from there acts on the
 * screen and reads both the recorders and the model's coins and saved data. Prompts are answered
 * by dispatching their answer signal, not by clicking. Teardown detaches the recorders before the
 * screen itself is taken down.
 */
#include "game/screen/MultiplayerScreen.hpp"

#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "game/screen/ScreenFixture.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "platform/app/Input.hpp"
#include "platform/display/Stage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rinkmash;

namespace {

class TwoPlayerSetUp : public screentest::ScreenTest {
protected:
    // The model runs on the fixture's timers, and its stats and user data are also published
    // through veske::Game, so code that reads them there sees the same objects the tests change.
    void startModel() override {
        GameModel::Options options;
        options.timers = &timers;
        model = GameModel::start(options);
        veske::Game::setStats(model->stats);
        veske::Game::setUserData(model->userData);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        // Stands in for the real shop: it notes the requested tab, or NO_TAB when the request has
        // none, and returns an empty pointer, so no window is made.
        ShopRequest::shopFactory = [this](const platform::Value& params) {
            shopAsks.push_back(params.get(ShopRequest::TAB_KEY).asString(NO_TAB));
            return veske::ExternalWindowPtr();
        };
        // Every analytics call passes its draw, so an event that was sent shows.
        Tracker::setSendAll(true);
        // This lambda and the shop factory capture the fixture, so both have to be removed in
        // TearDown before the fixture dies.
        Tracker::setSink([this](const Tracker::Event& e) { tracked.push_back(e); });
    }
    // Kept out of SetUp so that a test can change the model first; the saved picks, for example,
    // have to be stored before the screen is activated.
    void open() {
        screen = std::make_shared<MultiplayerScreen>();
        stage->addChild(screen);
        // Each event becomes "id:screen", for example "ch_scr:scr_menu". Only the parameters of
        // the latest event are kept, so read lastParams before causing another one.
        events = screen->onGameEvent_Sig.add([this](const std::string& id, bool, const platform::Value& p) {
            sent.push_back(id + ":" + p.get(veske::ScreenNavID::SCREEN_KEY).asString());
            lastParams = p;
        });
        screen->activateScreen();
        step(3);
        // The figures exist only some steps after activation, and p1() and p2() dereference them.
        // A failed ASSERT here returns from open() alone; the calling test goes on.
        ASSERT_TRUE(screen->pickLevel() && screen->pickLevel()->player1());
    }
    void TearDown() override {
        ShopRequest::shopFactory = nullptr;
        Tracker::reset();
        // Disconnected before deactivation, so events sent while the screen is leaving are not
        // recorded.
        events.disconnect();
        if (screen) {
            screen->deactivateScreen();
            step(1);
            screen.reset();
        }
        ScreenTest::TearDown();
    }
    GameStats& stats() { return *model->stats; }
    // Needs an open fee prompt, as it is dereferenced. The answer carries the flag worked out when
    // the prompt opened, which may no longer fit the balance at the moment of the answer.
    void answer(bool value) {
        screen->feePrompt()->onAnswerChosen_Sig.dispatch(
            value, platform::Value::object({{MultiplayerScreen::HAS_ENOUGH_CASH,
                                             screen->feePrompt() && screen->feeEnoughAtOpen()}}));
    }
    void yes() { answer(true); }
    void no() { answer(false); }
    std::string p1() const { return screen->pickLevel()->player1()->playerID(); }
    std::string p2() const { return screen->pickLevel()->player2()->playerID(); }

    std::shared_ptr<MultiplayerScreen> screen;
    platform::ScopedConnection events;
    std::vector<std::string> sent;
    static constexpr const char* NO_TAB = "(no tab)";
    std::vector<std::string> shopAsks;
    std::vector<Tracker::Event> tracked;
    platform::Value lastParams;
};

// Runs the fee's boundary on one screen. With fee + 7 coins the match starts and 7 remain, with
// exactly the fee 0 remain, and with fee - 1 nothing is taken and the shop is asked for instead.
TEST_F(TwoPlayerSetUp, TheFeeIsTakenOnlyFromEnoughCoinsAndThenTheMatchStarts) {
    const int fee = MultiplayerScreen::ENTRY_FEE;
    struct Case {
        const char* what;
        int coins;
        bool plays;
        int left;
    } cases[] = {
        {"more than enough", fee + 7, true, 7},
        {"exactly enough", fee, true, 0},
        {"one coin short", fee - 1, false, fee - 1},
    };
    open();
    // Moves the left side off its starting character, so the saved id checked below comes from a
    // browsed pick that was stored when the match started.
    screen->player1Next();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        shopAsks.clear();
        stats().setCurrency_Coin(c.coins);
        screen->onNextBtnClicked();
        ASSERT_TRUE(screen->feePrompt());
        EXPECT_EQ(screen->feePrompt()->cash(), fee);
        EXPECT_TRUE(screen->feePrompt()->yesBtn()->enabled()) << "yes leads to the shop when short";
        EXPECT_EQ(screen->feeEnoughAtOpen(), c.plays);
        yes();
        EXPECT_FALSE(screen->feePrompt());
        EXPECT_EQ(stats().currency_Coin(), c.left);
        if (c.plays) {
            ASSERT_EQ(sent, std::vector<std::string>{std::string("ch_scr:") +
                                                     SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN});
            // Reads the event back with the reader for level requests, which checks that the
            // parameters carry both picks under the keys it expects.
            const auto r = LevelRequest::read(lastParams);
            EXPECT_EQ(r.player1preset, p1());
            EXPECT_EQ(r.player2preset, p2());
            EXPECT_EQ(model->userData->getSavedMultiplayerP1ID(), p1());
            EXPECT_TRUE(shopAsks.empty());
        } else {
            EXPECT_TRUE(sent.empty()) << "no match";
            EXPECT_EQ(shopAsks, std::vector<std::string>{NO_TAB}) << "the prompt's event has no parameters";
        }
    }
}

TEST_F(TwoPlayerSetUp, TheCountersOpenTheShopWithTheirParametersAndSendNothing) {
    open();
    // Drops whatever opening the screen tracked, so the final check covers just the two shop
    // requests.
    tracked.clear();
    EXPECT_TRUE(screen->doGameAction(ShopRequest::PURCHASE_WND, platform::Value::object()));
    EXPECT_TRUE(screen->doGameAction(ShopRequest::PURCHASE_WND,
                                     platform::Value::object({{ShopRequest::TAB_KEY, "COINS"}})));
    EXPECT_EQ(shopAsks, (std::vector<std::string>{NO_TAB, "COINS"}));
    EXPECT_TRUE(tracked.empty()) << "only the pick screen tells analytics that the shop opened";
}

TEST_F(TwoPlayerSetUp, TheBalanceIsCheckedAgainAtYesAndNoTakesNothing) {
    open();
    stats().setCurrency_Coin(1000);
    screen->onNextBtnClicked();
    no();
    EXPECT_EQ(stats().currency_Coin(), 1000);
    EXPECT_TRUE(sent.empty());

    screen->onNextBtnClicked();
    // Spent elsewhere while the prompt was open.
    stats().setCurrency_Coin(MultiplayerScreen::ENTRY_FEE - 50);
    yes();
    EXPECT_EQ(stats().currency_Coin(), MultiplayerScreen::ENTRY_FEE - 50);
    EXPECT_TRUE(sent.empty());
    // Exactly one request: the late Yes asked for the shop, the earlier No did not.
    EXPECT_EQ(shopAsks.size(), 1U);
}

TEST_F(TwoPlayerSetUp, APromptLeftOpenIsRemovedWhenTheScreenIsLeft) {
    open();
    stats().setCurrency_Coin(1000);
    screen->onNextBtnClicked();
    // This extra reference keeps the prompt alive after the screen lets go of it, so its missing
    // parent can still be checked.
    auto prompt = screen->feePrompt();
    ASSERT_TRUE(prompt && prompt->parent());
    screen->deactivateScreen();
    EXPECT_FALSE(screen->feePrompt());
    EXPECT_FALSE(prompt->parent());
    EXPECT_EQ(stats().currency_Coin(), 1000);
    screen->activateScreen();
    step(3);
    EXPECT_FALSE(screen->feePrompt()) << "the next visit starts without it";
}

// Each stat panel's upgrade prompt goes with the visit, and with the app sent to the background,
// as the fee prompt does: it answers No and takes nothing.
TEST_F(TwoPlayerSetUp, AnUpgradePromptLeftOpenIsRemovedWhenTheScreenIsLeftOrTheAppGoesAway) {
    open();
    stats().setCurrency_Coin(100000);
    struct Case {
        const char* name;
        bool leaveScreen;
    };
    for (const Case c : {Case{"the screen is left", true}, Case{"the app goes to the background", false}}) {
        // Holds the address of the screen's own pointer member, not a copy, so each use after a
        // new visit sees the panel the screen has then. The comparison in the trace relies on the
        // accessor returning that same member.
        for (const auto* panel : {&screen->p1statDisplay(), &screen->p2statDisplay()}) {
            SCOPED_TRACE(std::string(c.name) + (panel == &screen->p1statDisplay() ? ", left" : ", right"));
            (*panel)->buyUpgradeResult((*panel)->buyButton(0)->buttonID(), {});
            auto prompt = (*panel)->openPrompt();
            ASSERT_TRUE(prompt && prompt->parent());
            if (c.leaveScreen) {
                screen->deactivateScreen();
                step(1);
                screen->activateScreen();
                step(3);
            } else {
                // No step in between: going to the background has to remove the prompt at once,
                // not on a later frame.
                screen->onMobileDeactivate();
                screen->onMobileActivate();
            }
            EXPECT_FALSE((*panel)->openPrompt());
            EXPECT_FALSE(prompt->parent()) << "the prompt is gone from the screen";
            EXPECT_EQ(stats().currency_Coin(), 100000);
        }
    }
}

TEST_F(TwoPlayerSetUp, TheSavedPicksStandOnTheRinkAndUnknownOnesFallBackToTheFirstUnlocked) {
    // Asking for the one after DEFAULT yields the first unlocked character, the value both
    // fallbacks below must reach.
    const std::string first = PlayerPresets::getNextUnlockedPlayer(PlayerPresets::DEFAULT);
    model->userData->saveMultiplayerPlayerIDs("SWEDEN", "CANADA");
    open();
    EXPECT_EQ(p1(), "SWEDEN");
    EXPECT_EQ(p2(), "CANADA");
    screen->deactivateScreen();
    // Two different bad values: an id that no character has, and the DEFAULT marker, which is not
    // a pick either. Both are resolved on the next activation.
    model->userData->saveMultiplayerPlayerIDs("NO_SUCH_CHARACTER", PlayerPresets::DEFAULT);
    screen->activateScreen();
    step(3);
    EXPECT_EQ(p1(), first);
    EXPECT_EQ(p2(), first);
    // matchParams is static and takes bare ids, so the match settings can be checked without
    // paying a fee.
    const auto r = LevelRequest::read(MultiplayerScreen::matchParams("SWEDEN", "CANADA"));
    EXPECT_FALSE(r.settings->isCupMatch);
    EXPECT_TRUE(r.settings->showSpectators);
    EXPECT_EQ(r.settings->player1Controls, LevelSettings::CONTROLS_WASD);
    EXPECT_EQ(r.settings->player2Controls, LevelSettings::CONTROLS_ARROWS);
    EXPECT_EQ(r.player1preset, "SWEDEN");
    EXPECT_EQ(r.player2preset, "CANADA");
}

TEST_F(TwoPlayerSetUp, TheArrowsStepOneSideThroughTheUnlockedCharactersAndBrowsingSavesNothing) {
    open();
    const std::string start = p1();
    const std::string right = p2();
    screen->player1Next();
    const std::string next = p1();
    EXPECT_EQ(next, PlayerPresets::getNextUnlockedPlayer(start));
    EXPECT_EQ(p2(), right) << "the other side stays";
    screen->player1Prev();
    EXPECT_EQ(p1(), start);
    // The right side is left one step away from its start while the left side is back on its own,
    // so after the new visit it is the right side that shows the step was not stored.
    screen->player2Prev();
    EXPECT_EQ(p2(), PlayerPresets::getPrevUnlockedPlayer(right));
    screen->deactivateScreen();
    screen->activateScreen();
    step(3);
    EXPECT_EQ(p1(), start) << "browsing stores nothing";
    EXPECT_EQ(p2(), right);
}

TEST_F(TwoPlayerSetUp, AFreshStoreGetsLayoutThreeAndTheControlsWindowChangesTheButtonAtOnce) {
    open();
    EXPECT_EQ(model->userData->getMPControls(1), ControlsWindow::LAYOUTS[2]);
    EXPECT_EQ(model->userData->getMPControls(2), ControlsWindow::LAYOUTS[2]);
    EXPECT_EQ(screen->leftControlsBtn()->layout(), ControlsWindow::LAYOUTS[2]);
    // Opens the window for player two. The layout chosen there is then passed as an action id, and
    // after closing, only the right button may differ: the left one keeps LAYOUTS[2].
    screen->chooseControls(ControlsWindow::MULTI_PLAYER_CONTROLS_2, {});
    auto window = std::dynamic_pointer_cast<ControlsWindow>(screen->openedExtWindow());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->controlsType(), ControlsWindow::MULTI_PLAYER_CONTROLS_2);
    window->doGameAction(ControlsWindow::LAYOUTS[0]);
    screen->doGameAction(veske::GameEvent::CLOSE_WINDOW);
    EXPECT_FALSE(screen->openedExtWindow());
    EXPECT_EQ(screen->rightControlsBtn()->layout(), ControlsWindow::LAYOUTS[0]);
    EXPECT_EQ(screen->leftControlsBtn()->layout(), ControlsWindow::LAYOUTS[2]);
}

TEST_F(TwoPlayerSetUp, EveryDeviceKeyLeadsToTheMenu) {
    open();
    using namespace platform::KeyCode;
    for (auto code : {BACK, MENU, HOME, SEARCH}) {
        SCOPED_TRACE(code);
        sent.clear();
        platform::KeyInput key;
        key.keyCode = code;
        // False means the screen has taken the key, and defaultPrevented keeps the platform from
        // applying its own action. The event is only recorded, so the same screen can take the
        // next key.
        EXPECT_FALSE(screen->onMobileKeyPressed(key));
        EXPECT_TRUE(key.defaultPrevented);
        EXPECT_EQ(sent, std::vector<std::string>{"ch_scr:scr_menu"});
    }
    platform::KeyInput other;
    other.keyCode = 'a';
    EXPECT_TRUE(screen->onMobileKeyPressed(other));
}

} // namespace
