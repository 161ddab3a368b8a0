// Each match level's answer to each window event: which window it opens (or none), whether it
// consumes the event, and what the windows' own buttons lead to.
#include "game/window/WindowFixture.hpp"

#include "game/cupmatch/CupLevel.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/splitscreen/SplitScreenLevel.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/AchWindow.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/NoInternetWindow.hpp"
#include "game/window/OptionsWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "game/window/SurrenderConfirmWindow.hpp"
#include "game/window/Tutorial1Window.hpp"
#include "game/window/Tutorial2Window.hpp"
#include "game/window/Tutorial3Window.hpp"
#include "veske/events/GameEvent.hpp"

#include <gtest/gtest.h>

using namespace rinkmash;

namespace {

// Picks the level class that build() makes: Level, CupLevel or SplitScreenLevel.
enum class Kind { Plain, Cup, TwoPlayer };

// Used in the generated test names and in failure messages, so the names must differ.
std::string kindName(Kind k) {
    return k == Kind::Plain ? "Plain" : k == Kind::Cup ? "Cup" : "TwoPlayer";
}

// What is open over the level, by name: "Options(mp)", "Controls(SP)", "Surrender" ...
std::string shown(const veske::ExternalWindowPtr& w) {
    if (!w) {
        return "none";
    }
    if (auto o = std::dynamic_pointer_cast<OptionsWindow>(w)) {
        // Options without content are named plainly "Options", so a test that expects
        // "Options(mp)" or "Options(cup)" also proves that the content has been built.
        return o->content()->numChildren() > 0 ? (o->mp() ? "Options(mp)" : "Options(cup)") : "Options";
    }
    if (auto c = std::dynamic_pointer_cast<ControlsWindow>(w)) {
        return "Controls(" + c->controlsType() + ")";
    }
    if (std::dynamic_pointer_cast<AchWindow>(w)) {
        return "Achievements";
    }
    if (std::dynamic_pointer_cast<SurrenderConfirmWindow>(w)) {
        return "Surrender";
    }
    if (std::dynamic_pointer_cast<Tutorial1Window>(w)) {
        return "Tutorial1";
    }
    if (std::dynamic_pointer_cast<Tutorial2Window>(w)) {
        return "Tutorial2";
    }
    if (std::dynamic_pointer_cast<Tutorial3Window>(w)) {
        return "Tutorial3";
    }
    if (std::dynamic_pointer_cast<NoInternetWindow>(w)) {
        return "Offline";
    }
    // A window not covered above still differs from "none", so a test that expects a closed window
    // fails on it.
    return "other";
}

// Builds a level of the wanted kind, runs it into the match and names the window over it. Tests
// call build() first, then send events, taps or keys to the level.
class LevelWindows : public windowtest::WindowTest {
protected:
    // Creates the level, hands it to the engine and runs it past its start. For a cup match the
    // cup is started and the number of matches played is set before the level exists, because the
    // level uses that number to decide about the controls window at kick-off.
    void build(Kind kind) {
        switch (kind) {
        case Kind::Plain:
            level = std::make_shared<Level>(nullptr, LevelSettings::getLevelSettings(0), "SWEDEN", "CANADA");
            break;
        case Kind::Cup:
            testsupport::startCupWith("CANADA");
            // Not the first cup match: no controls window at kick-off.
            model->stats->cupStats()->data()->matchesPlayed = firstCupMatch ? 0 : 1;
            level =
                std::make_shared<CupLevel>(nullptr, LevelSettings::getLevelSettings(1), "SWEDEN", "CANADA");
            break;
        case Kind::TwoPlayer:
            // Two players share the device, so the settings name a control scheme for each of
            // them.
            level = std::make_shared<SplitScreenLevel>(
                nullptr,
                LevelSettings::getLevelSettings(3, LevelSettings::CONTROLS_WASD,
                                                LevelSettings::CONTROLS_ARROWS),
                "SWEDEN", "CANADA");
            break;
        }
        level->onGameEvent_Sig()->add(
            [this](const std::string& id, bool, const platform::Value&) { passedUp.push_back(id); });
        engine->setState(level);
        step(1);
        // Long enough for the kick-off: with firstCupMatch set, the controls window is already
        // open when build() returns.
        seconds(1.4);
    }
    std::string open() const { return shown(level->openedExtWindow()); }
    // Has to be set before build(), and matters only for a cup match.
    bool firstCupMatch = false;
    std::vector<std::string> passedUp;
};

// One row of the table: an event sent to a level of this kind, the name of the window open
// afterwards, and whether doGameAction() must report the event as handled.
struct EventCase {
    Kind kind;
    std::string event;
    platform::Value params;
    std::string window;
    bool handled;
};
// GoogleTest finds this by its name and uses it to print the parameter; otherwise a failing case
// would show up as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << kindName(c.kind) << " " << c.event;
}

// WindowTest already brings in the GoogleTest base class, so only the parameter interface is added
// here.
class LevelEventTable : public LevelWindows, public ::testing::WithParamInterface<EventCase> {};

// Every case starts with the achievements window open. An expected "none" therefore means that the
// event closed it, and "Achievements" with handled false means that the event left it alone. For
// the achievements event itself the name cannot tell a new window from the old one.
TEST_P(LevelEventTable, OpensItsWindow) {
    const auto& c = GetParam();
    // No shop installed: a shop request opens nothing.
    ShopRequest::shopFactory = nullptr;
    build(c.kind);
    // Whatever was open goes first.
    level->openExternalWindow(std::make_shared<AchWindow>(veske::DefaultAchmntWindow::AchievementList{}));
    step(2);
    // Without this check, a level that failed to open the first window would pass every row that
    // expects "none".
    ASSERT_EQ(open(), "Achievements");
    EXPECT_EQ(level->doGameAction(c.event, c.params), c.handled);
    step(2);
    EXPECT_EQ(open(), c.window);
}

const platform::Value none;
const platform::Value mp2 = platform::Value::object({{"controls", "MP2"}});
// With a zero delay the tutorial page is open within the two steps that the table test runs.
const platform::Value noDelay = platform::Value::object({{"delay", 0}});

// The same event can differ by kind: "sur_dial" opens the question in a cup match, while the plain
// level does not know it, reports it unhandled and keeps its window. That is the only row with
// handled false. The purchase row finds no shop factory, yet the event is handled and the open
// window closes.
INSTANTIATE_TEST_SUITE_P(
    Events, LevelEventTable,
    ::testing::Values(
        EventCase{Kind::Plain, veske::GameEvent::SHOW_OPTIONS_WINDOW, none, "Options(mp)", true},
        EventCase{Kind::Plain, veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW, none, "Achievements", true},
        EventCase{Kind::Plain, "show_ctrls", none, "Controls(SP)", true},
        EventCase{Kind::Plain, "show_ctrls", mp2, "Controls(MP2)", true},
        EventCase{Kind::Plain, "exit_mp", none, "none", true},
        EventCase{Kind::Plain, veske::GameEvent::CLOSE_WINDOW, none, "none", true},
        EventCase{Kind::Plain, "sur_dial", none, "Achievements", false},
        EventCase{Kind::Cup, veske::GameEvent::SHOW_OPTIONS_WINDOW, none, "Options(cup)", true},
        EventCase{Kind::Cup, veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW, none, "Achievements", true},
        EventCase{Kind::Cup, "show_ctrls", none, "Controls(SP)", true},
        EventCase{Kind::Cup, "sur_dial", none, "Surrender", true},
        EventCase{Kind::Cup, "surrender", none, "none", true},
        EventCase{Kind::Cup, "tut_1", noDelay, "Tutorial1", true},
        EventCase{Kind::Cup, "tut_2", noDelay, "Tutorial2", true},
        EventCase{Kind::Cup, "tut_3", noDelay, "Tutorial3", true},
        EventCase{Kind::Cup, "start_g", none, "none", true},
        EventCase{Kind::Cup, "PURCHASE_WND", none, "none", true},
        EventCase{Kind::Cup, "exit_mp", none, "none", true},
        EventCase{Kind::TwoPlayer, veske::GameEvent::SHOW_OPTIONS_WINDOW, none, "Options(mp)", true},
        EventCase{Kind::TwoPlayer, veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW, none, "Achievements", true},
        EventCase{Kind::TwoPlayer, "exit_mp", none, "none", true},
        EventCase{Kind::TwoPlayer, veske::GameEvent::CLOSE_WINDOW, none, "none", true}),
    [](const auto& p) {
        // GoogleTest needs unique names within a suite, and the plain level has two "show_ctrls"
        // rows, so the one with parameters gets a suffix.
        std::string n =
            kindName(p.param.kind) + "_" + p.param.event + (p.param.params.has("controls") ? "_MP2" : "");
        for (auto& ch : n) {
            // GoogleTest allows only letters, digits and underscores in these names. The cast is
            // needed because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

// The back and menu keys: with no window they pause into the options window of the match's kind;
// with one open they close it. Other keys go on.
class LevelKeys : public LevelWindows, public ::testing::WithParamInterface<Kind> {};

// A return value of false means that the level consumed the key, and true lets it travel on. Each
// round ends with no window and the match running again, so the menu key starts from the same
// state as the back key did.
TEST_P(LevelKeys, PauseIntoTheOptionsAndCloseTheOpenWindow) {
    build(GetParam());
    const std::string options = GetParam() == Kind::Cup ? "Options(cup)" : "Options(mp)";
    for (std::uint32_t code : {platform::KeyCode::BACK, platform::KeyCode::MENU}) {
        platform::KeyInput k;
        k.keyCode = code;
        EXPECT_FALSE(level->onMobileKeyPropagate(k));
        // Sixty steps let the window finish opening, and further down closing, before the state is
        // read.
        step(60);
        EXPECT_EQ(open(), options);
        EXPECT_FALSE(engine->playing()) << "the match stands still under the window";
        EXPECT_FALSE(level->onMobileKeyPropagate(k));
        step(60);
        EXPECT_EQ(open(), "none");
        EXPECT_TRUE(engine->playing());
    }
    // A key that is neither back nor menu is passed on and opens nothing.
    platform::KeyInput home;
    home.keyCode = 36;
    EXPECT_TRUE(level->onMobileKeyPropagate(home));
    EXPECT_EQ(open(), "none");
}

// pause() stops the frame-rate probe and, over a running match with nothing open, opens the
// options window of the match's kind, which stops play; over an open window, or after the whistle,
// it opens nothing.
TEST_P(LevelKeys, PauseStopsTheProbeAndOpensTheOptionsOnlyOverARunningMatch) {
    // Set before build(), so that the level starts as on a device without a stored average,
    // whatever earlier tests have left behind.
    FrameRateProbe::setStoredAverage(FrameRateProbe::NOT_MEASURED);
    build(GetParam());
    const std::string options = GetParam() == Kind::Cup ? "Options(cup)" : "Options(mp)";
    ASSERT_TRUE(level->frameRateProbe());
    level->onActivated();
    // The probe has to be running here, or the check after pause() would prove nothing.
    ASSERT_TRUE(level->frameRateProbe()->running());
    level->pause();
    step(60);
    EXPECT_FALSE(level->frameRateProbe()->running());
    EXPECT_EQ(open(), options);
    EXPECT_FALSE(engine->playing());

    // Puts the achievements in place of the options, so the next pause() meets a window that it
    // did not open itself.
    level->doGameAction(veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW);
    step(60);
    level->pause();
    step(60);
    EXPECT_EQ(open(), "Achievements") << "the open window stays, and nothing opens over it";

    level->doGameAction(veske::GameEvent::CLOSE_WINDOW);
    step(60);
    // "exit_mp" ends the match, here in all three kinds of level, so the last pause() comes after
    // the whistle with no window open.
    level->doGameAction("exit_mp");
    step(2);
    level->pause();
    step(60);
    EXPECT_EQ(open(), "none") << "after the whistle there is no match to pause";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelKeys, ::testing::Values(Kind::Plain, Kind::Cup, Kind::TwoPlayer),
                         [](const auto& p) { return kindName(p.param); });

// The back key after the end must neither pause nor end the match a second time, so the count of
// ended matches stays at 1.
TEST_F(LevelWindows, AfterTheWhistleTheBackKeyOpensNoOptions) {
    build(Kind::Plain);
    level->doGameAction("exit_mp");
    platform::KeyInput back;
    back.keyCode = platform::KeyCode::BACK;
    level->onMobileKeyPropagate(back);
    step(2);
    EXPECT_EQ(open(), "none");
    EXPECT_EQ(level->matchesEnded(), 1);
}

// What the options window's exit leads to: the question in a cup match, the end elsewhere.
TEST_F(LevelWindows, TheCupOptionsAskBeforeTheSurrenderAndNoReturnsToTheMatch) {
    // Walks both answers. The first button of the options row leads to the question, No closes it
    // with the match still going, and the second time Yes gives the match up.
    build(Kind::Cup);
    auto cup = std::dynamic_pointer_cast<CupLevel>(level);
    level->doGameAction(veske::GameEvent::SHOW_OPTIONS_WINDOW);
    step(60);
    auto options = std::dynamic_pointer_cast<OptionsWindow>(level->openedExtWindow());
    ASSERT_TRUE(options);
    tap(*options->row()[0]);
    step(60);
    auto question = std::dynamic_pointer_cast<SurrenderConfirmWindow>(level->openedExtWindow());
    ASSERT_TRUE(question) << "sur_dial opens the question";
    tap(*question->noButton());
    step(60);
    EXPECT_EQ(open(), "none");
    EXPECT_FALSE(level->matchEnded());
    // Sends the event directly this time; the way through the options button was covered above.
    level->doGameAction("sur_dial");
    step(60);
    question = std::dynamic_pointer_cast<SurrenderConfirmWindow>(level->openedExtWindow());
    ASSERT_TRUE(question);
    tap(*question->yesButton());
    step(2);
    EXPECT_EQ(open(), "none");
    EXPECT_TRUE(cup->surrendered());
    // The user plays CANADA, the second team, so giving up is scored 3:0 for the first player.
    EXPECT_EQ(level->player_1Score(), 3);
    EXPECT_EQ(level->player_2Score(), 0);
}

// The first button in the row is the exit, as in the cup, but here it ends the match without a
// question in between.
TEST_F(LevelWindows, TheTwoPlayerExitEndsTheMatchAtOnce) {
    build(Kind::TwoPlayer);
    level->doGameAction(veske::GameEvent::SHOW_OPTIONS_WINDOW);
    step(60);
    auto options = std::dynamic_pointer_cast<OptionsWindow>(level->openedExtWindow());
    ASSERT_TRUE(options);
    ASSERT_EQ(options->row().size(), 3u);
    tap(*options->row()[0]);
    step(2);
    EXPECT_EQ(open(), "none");
    EXPECT_TRUE(level->matchEnded());
}

// The second toggle stands for "layout_2". The level takes the layout over with the tap itself, so
// OK only closes the window, and no step is needed before the window is gone.
TEST_F(LevelWindows, ALayoutChosenInTheControlsWindowMovesTheZonesAtOnce) {
    build(Kind::Cup);
    level->doGameAction("show_ctrls");
    step(60);
    auto controls = std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow());
    ASSERT_TRUE(controls);
    tap(*controls->toggles()[1]);
    EXPECT_EQ(level->currentLayout(), "layout_2") << "before OK";
    tap(*controls->okButton());
    EXPECT_EQ(open(), "none") << "the level closes it at once";
    EXPECT_EQ(level->currentLayout(), "layout_2");
}

TEST_F(LevelWindows, TheHelpPageOfTheOptionsReturnsToTheMatchWithoutTouchingTheStatistics) {
    build(Kind::Cup);
    // Read after build(), so that only the help page could change it. Opened during a match, the
    // page must not count as a watched tutorial.
    const int watched = model->stats->generalStats()->tutorialWatched;
    level->doGameAction("tut_3", noDelay);
    step(60);
    auto page = std::dynamic_pointer_cast<Tutorial3Window>(level->openedExtWindow());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->okButton()->visible());
    tap(*page->okButton());
    step(2);
    EXPECT_EQ(open(), "none");
    EXPECT_EQ(model->stats->generalStats()->tutorialWatched, watched);
    // Closing the page also sets the match going again.
    EXPECT_TRUE(engine->playing());
}

// The match levels open the shop window at once: no analytics event, no offline check. The cup
// level hands the shop the event's parameters, the two-player level none.
TEST_F(LevelWindows, TheMatchLevelsOpenTheShopAtOnceAndSendNothing) {
    std::vector<Tracker::Event> tracked;
    std::vector<platform::Value> shops;
    // Everything is sent and caught in the sink, so an event cannot go unnoticed because the
    // tracker left it out.
    Tracker::setSendAll(true);
    Tracker::setSink([&](const Tracker::Event& e) { tracked.push_back(e); });
    // Stands in for the shop. It records the parameters it gets and returns an achievements
    // window, a type that shown() can name.
    ShopRequest::shopFactory = [&](const platform::Value& params) {
        shops.push_back(params);
        return std::make_shared<AchWindow>(veske::DefaultAchmntWindow::AchievementList{});
    };
    // Reports no connection, so a level that checked for one would have a reason not to open the
    // shop.
    ShopRequest::internetConnectionMonitor = [] { return false; };
    const auto coins = platform::Value::object({{ShopRequest::TAB_KEY, "COINS"}});
    for (Kind kind : {Kind::Cup, Kind::TwoPlayer}) {
        SCOPED_TRACE(kindName(kind));
        build(kind);
        // Cleared after build(), so that only what the purchase event sets off is counted.
        tracked.clear();
        shops.clear();
        EXPECT_TRUE(level->doGameAction(ShopRequest::PURCHASE_WND, coins));
        step(2);
        EXPECT_EQ(open(), "Achievements") << "the window the shop factory made, though offline";
        ASSERT_EQ(shops.size(), 1u);
        // The same parameters go to both levels. The cup level passes "COINS" on; for the
        // two-player level the key is missing, so asString() falls back to "none".
        EXPECT_EQ(shops[0].get(ShopRequest::TAB_KEY).asString("none"), kind == Kind::Cup ? "COINS" : "none");
        EXPECT_TRUE(tracked.empty());
    }
    // These hooks are static and the factory and the sink refer to local variables of this test,
    // so they have to be removed before it returns.
    ShopRequest::internetConnectionMonitor = nullptr;
    ShopRequest::shopFactory = nullptr;
    Tracker::reset();
}

// The order is fixed: the controls window comes at kick-off, there is no arrow while it is open,
// and its OK button brings the arrow.
TEST_F(LevelWindows, TheFirstCupMatchShowsTheControlsAtKickOffThenTheArrowOverTheUser) {
    firstCupMatch = true;
    build(Kind::Cup);
    auto cup = std::dynamic_pointer_cast<CupLevel>(level);
    ASSERT_EQ(open(), "Controls(SP)");
    EXPECT_FALSE(cup->arrowHint());
    step(60);
    tap(*std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow())->okButton());
    EXPECT_EQ(open(), "none");
    auto arrow = cup->arrowHint();
    ASSERT_TRUE(arrow);
    EXPECT_DOUBLE_EQ(arrow->offset()->y, CupLevel::ARROW_HIDDEN_Y);
    // The delay and the move in, plus a tenth of a second to spare, bring the arrow from its
    // hidden to its shown height.
    seconds(CupLevel::ARROW_DELAY + CupLevel::ARROW_MOVE + 0.1);
    EXPECT_DOUBLE_EQ(arrow->offset()->y, CupLevel::ARROW_SHOWN_Y);
    // Drops the test's own reference, so that it cannot be what keeps the arrow alive at the last
    // check.
    arrow.reset();
    seconds(CupLevel::ARROW_HOLD + CupLevel::ARROW_MOVE + 0.2);
    EXPECT_FALSE(cup->arrowHint()) << "gone about 8 s after it came";
}

// With one match already played, neither the kick-off nor closing a controls window opened by hand
// brings up the arrow.
TEST_F(LevelWindows, ALaterCupMatchKicksOffWithoutTheControlsWindow) {
    build(Kind::Cup);
    EXPECT_EQ(open(), "none");
    level->doGameAction("show_ctrls");
    step(60);
    level->doGameAction(veske::GameEvent::CLOSE_WINDOW);
    EXPECT_FALSE(std::dynamic_pointer_cast<CupLevel>(level)->arrowHint()) << "no hint after the first match";
}

} // namespace
