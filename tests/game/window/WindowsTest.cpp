/*
 * Opens the game's windows over a recording owner on a headless stage, taps their buttons or the
 * barrier around them, and checks what reaches the owner, what is saved and whether the window
 * stays. open() steps the clock past the opening animation before a test touches anything, and a
 * step() after a tap lets a closing animation end before openedExtWindow() is read. The owner only
 * records events and acts on none, so a window that leaves its closing to the owner stays open
 * here. The event list lasts for a whole test, so loops that compare it round by round clear it
 * first.
 */
#include "game/window/WindowFixture.hpp"

#include "game/model/UserData.hpp"
#include "game/shop/ShopUtils.hpp"
#include "game/shop/ShopWindow.hpp"
#include "game/window/AchWindow.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/ChangeTeamConfirmWindow.hpp"
#include "game/window/CloseAppConfirmWindow.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/NoInternetWindow.hpp"
#include "game/window/OptionsWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "game/window/SurrenderConfirmWindow.hpp"
#include "game/window/Tutorial1Window.hpp"
#include "game/window/Tutorial2Window.hpp"
#include "game/window/Tutorial3Window.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <gtest/gtest.h>

using namespace rinkmash;
using windowtest::WindowTest;

namespace {

// The cast would give null for any other type of user data. SetUp installs the model's user data
// before a test body runs, so callers use the result unchecked.
std::shared_ptr<UserData> user() {
    return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
}

platform::KeyInput key(std::uint32_t code) {
    platform::KeyInput k;
    k.keyCode = code;
    return k;
}

// The row of the options window by mode: ids left to right, one row, 15 units apart, the panel
// 15 units beyond it on every side, the close button's centre on the panel's corner.
struct RowCase {
    // Handed to the window under MP_KEY. True also means that the controls button must be hidden
    // and disabled.
    bool mp;
    // The second button is the one that sends the owner nothing: tapping the five buttons of the
    // cup row yields four events.
    std::vector<std::string> ids;
};
// Joins the window fixture to the case values, so each mode gets a new stage, owner and model.
class OptionsRows : public WindowTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(OptionsRows, HoldTheButtonsOfTheMode) {
    const auto& c = GetParam();
    auto w = open(std::make_shared<OptionsWindow>(platform::Value::object({{OptionsWindow::MP_KEY, c.mp}})));
    std::vector<std::string> ids;
    // Starts one spacing left of the margin so that the loop needs no special first step: with
    // both at 15 it is 0, the first button is expected at 15, and if that one were 40 wide, the
    // next at 70.
    double right = OptionsWindow::MARGIN - OptionsWindow::SPACING;
    for (const auto& b : w->row()) {
        ids.push_back(b->buttonID());
        EXPECT_DOUBLE_EQ(b->y(), OptionsWindow::MARGIN);
        EXPECT_DOUBLE_EQ(b->x(), right + OptionsWindow::SPACING) << "no gap in the row";
        right = b->x() + b->width();
    }
    EXPECT_EQ(ids, c.ids);
    // The button object exists in both modes and can be asked in either; only its visible and
    // enabled flags follow the mode.
    EXPECT_EQ(w->controlsButton()->visible(), !c.mp);
    EXPECT_EQ(w->controlsButton()->enabled(), !c.mp);
    ASSERT_TRUE(w->panel());
    // After the loop, right holds the last button's right edge, so the panel must end one margin
    // beyond it.
    EXPECT_DOUBLE_EQ(w->panel()->imageWidth(), right + OptionsWindow::MARGIN);
    EXPECT_DOUBLE_EQ(w->closeButton()->x() + w->closeButton()->width() / 2, w->panel()->imageWidth());
    EXPECT_EQ(w->closeButton()->buttonID(), veske::GameEvent::CLOSE_WINDOW);

    tapOutside();
    step(30);
    EXPECT_EQ(owner->openedExtWindow(), w) << "a tap outside does nothing";
    // A true result passes the key on and false means the window consumed it. MENU must leave the
    // window open, since the BACK press after it is what closes it.
    EXPECT_TRUE(w->onMobileKeyPropagate(key(platform::KeyCode::MENU))) << "the menu key goes on to the level";
    EXPECT_FALSE(w->onMobileKeyPropagate(key(platform::KeyCode::BACK)));
    step(60);
    EXPECT_EQ(owner->openedExtWindow(), nullptr) << "the back key lets play go on";
}

INSTANTIATE_TEST_SUITE_P(
    ByMode, OptionsRows,
    ::testing::Values(
        RowCase{true, {"exit_mp", "", veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW}},
        RowCase{false, {"sur_dial", "", veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW, "show_ctrls", "tut_3"}}),
    [](const auto& p) { return p.param.mp ? std::string("TwoPlayer") : std::string("Cup"); });

// The taps run through the row while one window stays open, so the list shows the events in button
// order. A row button must not close the window, or the later taps would miss.
TEST_F(WindowTest, OptionsButtonsSendTheirEventsToTheOwnerAndTheSoundSwitchSendsNone) {
    auto w = open(std::make_shared<OptionsWindow>(platform::Value::object({{OptionsWindow::MP_KEY, false}})));
    for (const auto& b : w->row()) {
        tap(*b);
    }
    EXPECT_EQ(owner->events, (std::vector<std::string>{"sur_dial", veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW,
                                                       "show_ctrls", "tut_3"}));
    EXPECT_TRUE(owner->lastParams.has("button"));
    tap(*w->closeButton());
    step(60);
    EXPECT_EQ(owner->openedExtWindow(), nullptr) << "the window handles its close itself";
    // Still the four events of the row: closing by the button adds none.
    EXPECT_EQ(owner->events.size(), 4u);
}

// Opened for the second player, the window must write to that slot alone and tell the owner both
// the layout and whose controls it is for.
TEST_F(WindowTest, TheControlsWindowSavesAChoiceAndHandsItOnMarkingOneToggle) {
    // The starting value names none of the four layouts, which is why no toggle may be marked at
    // first.
    EXPECT_EQ(user()->getMPControls(2), "default");
    auto w = open(std::make_shared<ControlsWindow>(ControlsWindow::MULTI_PLAYER_CONTROLS_2));
    for (const auto& t : w->toggles()) {
        EXPECT_FALSE(t->state()) << "nothing chosen yet";
    }
    EXPECT_DOUBLE_EQ(w->barrier_alpha(), ControlsWindow::DEFAULT_BARRIER_ALPHA);
    // Both other slots are read before the tap, so the later checks hold whatever their defaults
    // are.
    const std::string sp = user()->getSPControls();
    const std::string mp1 = user()->getMPControls(1);
    // Toggles count from 0 and layouts from 1, so index 3 stands for layout_4.
    tap(*w->toggles()[3]);
    EXPECT_EQ(user()->getMPControls(2), "layout_4");
    EXPECT_EQ(user()->getSPControls(), sp);
    EXPECT_EQ(user()->getMPControls(1), mp1);
    EXPECT_EQ(owner->events, std::vector<std::string>{"layout_4"});
    EXPECT_EQ(owner->lastParams.get(ControlsWindow::CONTROLS_KEY).asString(), "MP2");
    // A second press on a marked toggle must not clear it, as that would leave the window with no
    // choice shown while one is saved.
    tap(*w->toggles()[3]);
    std::vector<bool> states;
    for (const auto& t : w->toggles()) {
        states.push_back(t->state());
    }
    EXPECT_EQ(states, (std::vector<bool>{false, false, false, true})) << "pressed again, it stays on";

    tap(*w->okButton());
    // Only the last event is compared, so the test does not fix whether the repeated press sent
    // the layout again.
    EXPECT_EQ(owner->events.back(), veske::GameEvent::CLOSE_WINDOW);
    EXPECT_EQ(owner->openedExtWindow(), w) << "the owner closes it";
    EXPECT_EQ(user()->getMPControls(2), "layout_4") << "OK saves nothing";
    tapOutside();
    step(30);
    EXPECT_EQ(owner->openedExtWindow(), w);
}

TEST_F(WindowTest, TheControlsWindowSavesOnlyLayouts) {
    user()->setSPControls("layout_3");
    auto w = open(std::make_shared<ControlsWindow>(ControlsWindow::SINGLE_PLAYER_CONTROLS));
    // The mark comes from the value saved before the window was built: layout_3 is index 2.
    EXPECT_TRUE(w->toggles()[2]->state());
    // Button ids and layout names go through the same doGameAction(), so an id that is no known
    // layout must not end up in the user data. layout_9 has the right form but lies beyond the
    // four toggles.
    for (const char* stray :
         {veske::GameEvent::CLOSE_WINDOW, veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW, "layout_9", ""}) {
        w->doGameAction(stray);
    }
    EXPECT_EQ(user()->getSPControls(), "layout_3");
    // The result tells the cases apart: true for an empty id, false for a layout, which is saved
    // by the same call.
    EXPECT_TRUE(w->doGameAction("")) << "no id is consumed";
    EXPECT_FALSE(w->doGameAction("layout_1"));
    EXPECT_EQ(user()->getSPControls(), "layout_1");
}

// The OK button's delay runs on the windows' animation clock, which the manual clock advances.
struct DelayCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    platform::Value params;
    // Expected seconds without the button; 0 means that it must be there after the first step.
    double hiddenFor;
};
class TutorialDelays : public WindowTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TutorialDelays, ShowTheOkButtonAfterTheDelay) {
    const auto& c = GetParam();
    auto w = std::make_shared<Tutorial3Window>(c.params);
    // Opened directly and not through open(), whose 60 steps would use up part or all of the delay
    // under test.
    owner->openExternalWindow(w);
    step(1);
    if (c.hiddenFor > 0) {
        EXPECT_FALSE(w->okButton()->visible());
        EXPECT_FALSE(w->okButton()->enabled());
        // Checks on both sides of the moment: for a delay of 2 the button is still hidden after
        // about 1.9 seconds and shown after about 2.1. The gap leaves room for the length of a
        // step and for the one already taken.
        seconds(c.hiddenFor - 0.1);
        EXPECT_FALSE(w->okButton()->visible());
        seconds(0.2);
    }
    EXPECT_TRUE(w->okButton()->visible());
    EXPECT_TRUE(w->okButton()->enabled());
    EXPECT_DOUBLE_EQ(w->barrier_alpha(), ATutorialWindow::BARRIER_ALPHA);
}

// An object without the delay key falls back to DEFAULT_DELAY, and a negative delay counts as
// none.
INSTANTIATE_TEST_SUITE_P(
    Delays, TutorialDelays,
    ::testing::Values(DelayCase{"Default", platform::Value::object(), ATutorialWindow::DEFAULT_DELAY},
                      DelayCase{"Two", platform::Value::object({{"delay", 2}}), 2},
                      DelayCase{"Half", platform::Value::object({{"delay", 0.5}}), 0.5},
                      DelayCase{"Zero", platform::Value::object({{"delay", 0}}), 0},
                      DelayCase{"Negative", platform::Value::object({{"delay", -1}}), 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WindowTest, ATutorialPageClosedBeforeItsDelayLeavesNoCallBehind) {
    auto w = std::make_shared<Tutorial1Window>(platform::Value::object({{"delay", 2}}));
    owner->openExternalWindow(w);
    seconds(1);
    EXPECT_TRUE(w->okPending());
    // The forced close disposes of the window at once, with no step for a closing animation, one
    // second before the button's call is due.
    owner->forceCloseExternalWindow();
    EXPECT_TRUE(w->disposed());
    EXPECT_FALSE(w->okPending());
    // Runs the clock to three seconds, past the two of the delay, so a call left behind would run
    // here on the disposed window.
    seconds(2);
}

TEST_F(WindowTest, TheTutorialChainShowsItsPicturesInOrder) {
    // The pages are asked for their pictures and events without being opened. Each OK event names
    // the next page, and the last one is start_g.
    const std::vector<std::shared_ptr<ATutorialWindow>> pages = {std::make_shared<Tutorial1Window>(),
                                                                 std::make_shared<Tutorial2Window>(),
                                                                 std::make_shared<Tutorial3Window>()};
    std::vector<std::string> pictures, events;
    for (const auto& p : pages) {
        pictures.push_back(p->firstPicture());
        pictures.push_back(p->secondPicture());
        events.push_back(p->okEvent());
    }
    // The picture numbers do not follow the chain: the first page shows 5 and 6, the second 1 and
    // 2.
    EXPECT_EQ(pictures, (std::vector<std::string>{"tutorial5", "tutorial6", "tutorial1", "tutorial2",
                                                  "tutorial3", "tutorial4"}));
    EXPECT_EQ(events, (std::vector<std::string>{"tut_2", "tut_3", "start_g"}));
    // With no delay the OK button can be tapped as soon as open() returns.
    auto w = open(std::make_shared<Tutorial2Window>(platform::Value::object({{"delay", 0}})));
    tap(*w->okButton());
    EXPECT_EQ(owner->events, std::vector<std::string>{"tut_3"});
    EXPECT_FALSE(w->onMobileKeyPropagate(key(platform::KeyCode::BACK)));
    step(30);
    EXPECT_EQ(owner->openedExtWindow(), w) << "the back key is consumed and the page stays";
}

TEST_F(WindowTest, TheAchievementsGridHasSevenToARow) {
    const auto& all = veske::Game::achievementsManager()->achievements();
    ASSERT_EQ(all.size(), 25u);
    auto w = open(
        std::make_shared<AchWindow>(veske::DefaultAchmntWindow::AchievementList(all.begin(), all.end())));
    ASSERT_EQ(w->tiles().size(), 25u);
    // Counts tiles by their y. The map sorts its keys, so the counts come out from the smallest y
    // down the grid, and tiles of one row must have exactly equal y values to fall together.
    std::map<double, int> rows;
    for (const auto& t : w->tiles()) {
        ++rows[t->y()];
    }
    std::vector<int> counts;
    for (const auto& [y, n] : rows) {
        counts.push_back(n);
    }
    // 25 tiles fill three rows of seven, 21 in all, and leave four for the last.
    EXPECT_EQ(counts, (std::vector<int>{7, 7, 7, 4}));
    EXPECT_DOUBLE_EQ(w->tiles()[7]->x(), w->tiles()[0]->x()) << "the eighth starts the second row";
    ASSERT_TRUE(w->background());
    EXPECT_DOUBLE_EQ(w->backButton()->x() + w->backButton()->width() / 2, w->background()->imageWidth());
    tapOutside();
    step(60);
    EXPECT_EQ(owner->openedExtWindow(), nullptr) << "a tap outside closes it";
}

TEST_F(WindowTest, AnEmptyAchievementsWindowKeepsItsMinimumSize) {
    // With no tiles there is nothing to measure, so the grid must fall back to its minimum in both
    // directions and still build its button and title.
    auto w = open(std::make_shared<AchWindow>(veske::DefaultAchmntWindow::AchievementList{}));
    EXPECT_DOUBLE_EQ(w->gridWidthShown(), AchWindow::MIN_WIDTH);
    EXPECT_DOUBLE_EQ(w->gridHeightShown(), AchWindow::MIN_HEIGHT);
    EXPECT_TRUE(w->backButton());
    EXPECT_TRUE(w->titleField());
}

TEST_F(WindowTest, TheSurrenderQuestionSendsSurrenderOrClosesItself) {
    auto w = open(std::make_shared<SurrenderConfirmWindow>());
    tap(*w->yesButton());
    EXPECT_EQ(owner->events, std::vector<std::string>{"surrender"});
    // Yes only reports to the owner, which does not act on it, so the test clears the window away
    // before opening the next.
    owner->forceCloseExternalWindow();
    for (int path = 0; path < 2; ++path) {
        owner->events.clear();
        auto q = open(std::make_shared<SurrenderConfirmWindow>());
        // The first round answers with the button, the second with the barrier; both must close
        // the window without an event.
        path == 0 ? tap(*q->noButton()) : tapOutside();
        step(60);
        EXPECT_TRUE(owner->events.empty()) << "no, or a tap outside: the match goes on";
        EXPECT_EQ(owner->openedExtWindow(), nullptr);
    }
}

// Unlike the surrender question, this one reports a refusal too, and a tap outside counts as one.
TEST_F(WindowTest, TheChangeTeamQuestionAlwaysAnswersEvenWhenTappedOutside) {
    for (const auto& [path, expected] : std::vector<std::pair<int, std::string>>{
             {0, "CH_T_CONFIRM"}, {1, "CH_T_REJECT"}, {2, "CH_T_REJECT"}}) {
        owner->events.clear();
        auto w = open(std::make_shared<ChangeTeamConfirmWindow>());
        path == 0 ? tap(*w->yesButton()) : path == 1 ? tap(*w->noButton()) : tapOutside();
        // Checked without a step in between, so the answer must be sent during the tap itself, not
        // after a closing animation.
        EXPECT_EQ(owner->events, std::vector<std::string>{expected});
        owner->forceCloseExternalWindow();
    }
}

TEST_F(WindowTest, TheCloseAppQuestionIsRemovedOnceWhenItsOwnerClosesItInTheAnswer) {
    for (int path = 0; path < 3; ++path) {
        auto w = open(std::make_shared<CloseAppConfirmWindow>());
        EXPECT_EQ(w->yesButton()->text(), "Yes");
        EXPECT_EQ(w->cancelButton()->text(), "Cancel");
        std::vector<int> answers;
        int removed = 0;
        w->addEventListener(platform::Event::REMOVED_FROM_STAGE, [&](platform::Event&) { ++removed; });
        w->onAnswerChosen_Sig().add([&](int a, const platform::Value&) {
            answers.push_back(a);
            // The owner closes the window from inside its answer signal, while the window is still
            // handling the tap or key. The two closings must come to a single removal from the
            // stage.
            owner->closeExternalWindow();
        });
        // Three ways to cancel: the button, the barrier and the back key. The cast to void gives
        // the last branch the type of the others, which the conditional operator needs.
        path == 0   ? tap(*w->cancelButton())
        : path == 1 ? tapOutside()
                    : (void)w->onMobileKeyPropagate(key(platform::KeyCode::BACK));
        step(60);
        EXPECT_EQ(answers, std::vector<int>{veske::ConfirmationWindow::ANSWER_CANCEL});
        EXPECT_EQ(removed, 1);
        EXPECT_TRUE(w->disposed());
        EXPECT_EQ(owner->openedExtWindow(), nullptr);
    }
}

TEST_F(WindowTest, TheLockMessageCoversThePanelAndLeavesTheCloseButtonOnTop) {
    auto w = open(std::make_shared<NoInternetWindow>());
    ASSERT_TRUE(w->panel());
    EXPECT_DOUBLE_EQ(w->panel()->imageWidth(), NoInternetWindow::WINDOW_WIDTH);
    // The button's right edge lies CLOSE_OVERHANG beyond the panel's, and its top the same
    // distance above it: 40 wide with an overhang of 10, it would start 30 before the panel's
    // edge.
    EXPECT_DOUBLE_EQ(w->closeButton()->x(), NoInternetWindow::WINDOW_WIDTH - w->closeButton()->width() +
                                                ABasicExternalWindow::CLOSE_OVERHANG);
    EXPECT_DOUBLE_EQ(w->closeButton()->y(), -ABasicExternalWindow::CLOSE_OVERHANG);
    EXPECT_TRUE(w->okButton());
    EXPECT_TRUE(w->picture());
    tap(*w->okButton());
    step(60);
    EXPECT_EQ(owner->openedExtWindow(), nullptr) << "OK closes it";
    EXPECT_TRUE(owner->events.empty());
}

// A window of the base to reach its protected lock operations.
class LockableWindow : public ABasicExternalWindow {
public:
    using ABasicExternalWindow::_hideLockMessage;
    using ABasicExternalWindow::_lockMessage;
    // The panel gets its size first, so the base's own set-up runs with it already given.
    void initialize() override {
        updateBackground(300, 200);
        ABasicExternalWindow::initialize();
    }
};

TEST_F(WindowTest, TheLockMessageShowsTheLastTextAndTheCloseButtonStaysUsable) {
    auto w = open(std::make_shared<LockableWindow>());
    w->_hideLockMessage();
    EXPECT_FALSE(w->lockShown()) << "hiding before any lock does nothing";
    // Two locks in a row without hiding: the second must not need a hide before it, and the single
    // hide below must undo both.
    w->_lockMessage("first", 0x00FF00);
    w->_lockMessage("second");
    EXPECT_TRUE(w->lockShown());
    const auto& children = w->content()->children();
    EXPECT_EQ(children.back(), w->closeButton()) << "the close button lies above the overlay";
    w->_hideLockMessage();
    EXPECT_FALSE(w->lockShown());
    // Locks anew after a hide, so the tap shows that the close button is reachable above a later
    // overlay as well as the first.
    w->_lockMessage("third");
    tap(*w->closeButton());
    step(60);
    EXPECT_EQ(owner->openedExtWindow(), nullptr);
}

TEST_F(WindowTest, TheShopRequestGivesTheOfflineNoticeOnlyWhenAMonitorSaysOffline) {
    ShopUtils::install();
    // With no monitor set the request counts as online. Only a monitor that returns false leads to
    // the notice; the casts give null for the other kind of window.
    ShopRequest::internetConnectionMonitor = nullptr;
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopWindow>(ShopRequest::requestShopWindow("FREE_TAB", "test")))
        << "no monitor: the shop";
    ShopRequest::internetConnectionMonitor = [] { return true; };
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopWindow>(ShopRequest::requestShopWindow("FREE_TAB", "test")));
    ShopRequest::internetConnectionMonitor = [] { return false; };
    EXPECT_TRUE(
        std::dynamic_pointer_cast<NoInternetWindow>(ShopRequest::requestShopWindow("FREE_TAB", "test")));
    // These hooks belong to the class and outlive the fixture, so they are emptied for the tests
    // that run after this one.
    ShopRequest::internetConnectionMonitor = nullptr;
    ShopRequest::shopFactory = nullptr;
}

} // namespace
