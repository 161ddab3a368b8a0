/*
 * Drives the results screen through a cup, from the first group match to the winner page, and
 * checks what it shows, sends, tracks and saves. Each test brings the cup to a chosen point first
 * and activates the screen after that, because activation is when the screen reads the cup. Page
 * slides run on a clock of their own, which the tests advance by hand to look at the screen
 * half-way. Game events and tracking events are collected in two lists, cleared just before the
 * action under test. Where saving matters, the model is dropped and started again on the same
 * storage, and the two states are compared.
 */
#include "game/screen/ResultsScreen.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/mobile/RateBoxUtils.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "game/model/RinkmashAchievements.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/MakerLinks.hpp"
#include "game/screen/PlayerPickScreen.hpp"
#include "game/screen/ScreenFixture.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/RateboxWindow.hpp"
#include "platform/app/Input.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"
#include "platform/services/rate/RateScriptedPrompt.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace rinkmash;
using R = ResultsScreen;

namespace {

// Makes the check for a rating fail with an error, to show that the end of the cup still goes on
// to a new cup.
class ThrowingPrompt : public platform::RateScriptedPrompt {
public:
    bool ratingConditionsMet() const override { throw platform::Error("no record", 7); }
};

// Where the cup stands when the screen is shown.
enum class Road { Fresh, AfterFirstMatch, GroupWon, QuarterWon, CupWon, FinalLost, OutOfGroup };

// Adds the screen, its slide clock and the two recording lists to the common screen fixture. One
// screen object serves all the rows of a table, so activation has to bring it fully up to date
// each time.
class ResultsScreenTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A fixed draw keeps the tracking the same in every run; it is set before the screen
        // exists.
        Tracker::setRandom([] { return 0.0; });
        Tracker::setSink([this](const Tracker::Event& e) { tracked.push_back(e); });
        clock = std::make_shared<platform::Juggler>();
        screen = std::make_shared<ResultsScreen>(clock);
        stage->addChild(screen);
        events = screen->onGameEvent_Sig.add([this](const std::string& id, bool, const platform::Value& p) {
            // Joins the event as id:screen:show. An event without a show value ends in a bare
            // colon, as in "ch_scr:scr_level:".
            sent.push_back(id + ":" + p.get("screen").asString() + ":" + p.get("show").asString());
        });
    }
    void TearDown() override {
        // Disconnected first, so that nothing sent while the screen closes lands in the list. The
        // screen is then deactivated and given one step before it is released, while the base
        // fixture is still up.
        events.disconnect();
        screen->deactivateScreen();
        step(1);
        screen.reset();
        ScreenTest::TearDown();
    }
    // These hooks are static and can hold references to a test's locals or to this fixture, so
    // they must not outlast them.
    void resetServices() override {
        platform::UrlOpener::setHook({});
        RateBoxUtils::reset();
        Tracker::reset();
    }
    // A new start of the game on what the last one saved.
    void restart() {
        // The three globals are emptied before the model goes, so no object in memory carries over
        // and startModel has to work from storage.
        veske::Game::setStats<GameStats>(nullptr);
        veske::Game::setUserData(nullptr);
        veske::Game::setAchievementsManager(nullptr);
        model.reset();
        platform::Storage::resetRunRegistry();
        startModel();
    }
    // Plays the user's matches the road needs, every other match simulated by the cup.
    void reach(Road road) {
        testsupport::startCupWith(CountryPresets::CANADA);
        auto play = [](int n, int mine, int theirs) {
            // n is an upper limit: the loop also ends when the cup has no next match for the user.
            for (int i = 0; i < n && Cup::nextMatch(); ++i) {
                Cup::recordUserMatch(mine, theirs);
            }
        };
        // The group takes seven matches, one against each of the other seven teams, and the
        // quarter-final, semi-final and final follow. So 8 wins end after the quarter-final, 10
        // win the cup, and 9 wins with a 0:1 lose the final.
        switch (road) {
        case Road::Fresh:
            break;
        case Road::AfterFirstMatch:
            play(1, 2, 1);
            break;
        case Road::GroupWon:
            play(7, 3, 0);
            break;
        case Road::QuarterWon:
            play(8, 3, 0);
            break;
        case Road::CupWon:
            play(10, 3, 0);
            break;
        case Road::FinalLost:
            play(9, 3, 0);
            play(1, 0, 1);
            break;
        case Road::OutOfGroup:
            // Seven defeats end the cup in the group, so no knock-out match is ever played on this
            // road.
            play(7, 0, 3);
            break;
        }
    }
    // The cup has to be in place before activateScreen, which picks the page and the buttons from
    // it.
    void show(Road road) {
        reach(road);
        screen->activateScreen();
        step(3);
    }
    // Lets every running slide end.
    void settle() {
        // Forty steps of 0.05 s make 2 s. Small steps matter, because a tween that follows another
        // starts only at the next step.
        for (int i = 0; i < 40; ++i) {
            clock->advanceTime(0.05);
        }
    }
    // Passes on the screen's own answer: false means the key was consumed, true that it goes on to
    // others.
    bool key(std::uint32_t code = platform::KeyCode::BACK) {
        platform::KeyInput k;
        k.keyCode = code;
        return screen->onMobileKeyPressed(k);
    }
    int tracked_(const std::string& category) const {
        return static_cast<int>(std::count_if(
            tracked.begin(), tracked.end(), [&](const Tracker::Event& e) { return e.category == category; }));
    }
    std::shared_ptr<GameStats> stats() const { return veske::Game::statsAs<GameStats>(); }
    std::shared_ptr<UserData> user() const {
        return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    }

    std::shared_ptr<platform::Juggler> clock;
    std::shared_ptr<ResultsScreen> screen;
    // TearDown disconnects this by hand, ahead of the screen's deactivation.
    platform::ScopedConnection events;
    std::vector<std::string> sent;
    std::vector<Tracker::Event> tracked;
};

TEST_F(ResultsScreenTest, TheCupDecidesThePageAndTheButtonsOnActivation) {
    struct Case {
        const char* what;
        Road road;
        int cupState;
        // Compared with whether currentCupLevel is 0 or more. After the group is won the state is
        // already KO_STATE but no knock-out level has been played, which is why that row still
        // opens on the group page, with the icon leading to the bracket.
        bool koLevelPlayed;
        R::Page page;
        const char* nextIcon;
        bool back;
        bool players;
        bool sound;
    } cases[] = {
        {"before any match", Road::Fresh, Cup::GROUP_STATE, false, R::GROUP, R::PLAY_ICON, false, true, true},
        {"after a group match", Road::AfterFirstMatch, Cup::GROUP_STATE, false, R::GROUP, R::PLAY_ICON, false,
         true, true},
        {"into the knock-out stage", Road::GroupWon, Cup::KO_STATE, false, R::GROUP, R::KO_ICON, false, true,
         true},
        {"after a quarter-final", Road::QuarterWon, Cup::KO_STATE, true, R::KO, R::PLAY_ICON, true, false,
         false},
        {"the final won", Road::CupWon, Cup::ENDED_STATE, true, R::WINNER, R::END_ICON, true, false, true},
        {"out in the group", Road::OutOfGroup, Cup::ENDED_STATE, false, R::WINNER, R::END_ICON, true, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.road);
        // Checks the road itself first, so a wrong page below cannot come from a cup that stands
        // elsewhere.
        ASSERT_EQ(Cup::cupState(), c.cupState);
        EXPECT_EQ(Cup::currentCupLevel() >= 0, c.koLevelPlayed);
        EXPECT_EQ(screen->page(), c.page);
        EXPECT_EQ(screen->nextIcon(), c.nextIcon);
        EXPECT_EQ(screen->backBtn()->visible(), c.back);
        EXPECT_EQ(screen->backBtn()->enabled(), c.back);
        EXPECT_EQ(screen->playersBtn()->visible(), c.players);
        EXPECT_EQ(screen->soundsBtn()->visible(), c.sound);
        EXPECT_TRUE(screen->shareBtn()->visible());
        EXPECT_TRUE(screen->nextBtn()->enabled());
        EXPECT_FALSE(screen->animating());
        // The group page shows no Back button, so its icon is left out. On the other two pages the
        // icon is that of the page one step back.
        if (c.page != R::GROUP) {
            EXPECT_EQ(screen->backIcon(), c.page == R::KO ? R::GROUP_ICON : R::KO_ICON);
        }
        // Only the page's own widget is shown, the pages one width apart, the camera on its segment.
        EXPECT_EQ(screen->groupStageSprite()->visible(), c.page == R::GROUP);
        EXPECT_EQ(screen->koStageSprite()->visible(), c.page == R::KO);
        // The pages lie side by side and move together. A page value of 1 puts the group table at
        // -1280 and the bracket at 0; a value of 2 puts them at -2560 and -1280.
        EXPECT_EQ(screen->groupStageSprite()->x(), -c.page * 1280.0);
        EXPECT_EQ(screen->koStageSprite()->x(), (1 - c.page) * 1280.0);
        ASSERT_TRUE(screen->resultsLevel());
        EXPECT_EQ(screen->resultsLevel()->activeSegment(), c.page);
        // The winner scene is built only for an ended cup, on whichever road it ended.
        EXPECT_EQ(screen->resultsLevel()->winnerScreenBuilt(), c.cupState == Cup::ENDED_STATE);
        if (c.cupState == Cup::ENDED_STATE) {
            EXPECT_FALSE(Cup::currentMatch()) << "an ended cup has no current match";
            EXPECT_TRUE(screen->resultsLevel()->pedestal()->visible());
        }
        // Closed before the next row starts another cup, so that the next activation is a full
        // one.
        screen->deactivateScreen();
        step(1);
    }
}

TEST_F(ResultsScreenTest, TheGroupPagePlaysTheRestOfTheSeriesAndSavesItAtOnce) {
    reach(Road::AfterFirstMatch);
    const auto group = Cup::currentGroup();
    auto played = [&] {
        return std::count_if(group->matches().begin(), group->matches().end(),
                             [](auto& m) { return m->played(); });
    };
    // Recording the user's match leaves the other pairings of the series open; it is the
    // activation below that plays them.
    ASSERT_EQ(played(), 1);
    screen->activateScreen();
    step(3);
    EXPECT_EQ(played(), 4) << "the other three pairings of the user's series";
    // Taken after the simulated matches, since these are the results that must come through the
    // restart.
    const auto scores = testsupport::allScores();
    // A quit here and a new start: the simulated results were saved, not played again.
    screen->deactivateScreen();
    step(1);
    restart();
    EXPECT_EQ(testsupport::allScores(), scores);
    // The same screen object is activated on the reloaded cup. With four matches already played it
    // has nothing left to fill in, so the scores must not move.
    screen->activateScreen();
    step(3);
    EXPECT_EQ(testsupport::allScores(), scores) << "a second filling plays nothing";
}

enum class Press { Next, Back, Players, Key };

TEST_F(ResultsScreenTest, EachPageAnswersItsControlsAndNothingDuringASlide) {
    struct Case {
        const char* what;
        Road road;
        R::Page from;
        Press press;
        const char* event; // the screen change sent, "" for none
        R::Page after;
    } cases[] = {
        {"group stage, Next", Road::AfterFirstMatch, R::GROUP, Press::Next, "ch_scr:scr_level:", R::GROUP},
        {"group stage, Players", Road::AfterFirstMatch, R::GROUP, Press::Players, "ch_scr:P_P_SCR:PLAYER",
         R::GROUP},
        {"group stage, back key", Road::AfterFirstMatch, R::GROUP, Press::Key, "ch_scr:P_P_SCR:TROPHY",
         R::GROUP},
        {"group stage, hidden Back", Road::AfterFirstMatch, R::GROUP, Press::Back, "ch_scr:P_P_SCR:TROPHY",
         R::GROUP},
        {"knock-out entry, Next", Road::GroupWon, R::GROUP, Press::Next, "", R::KO},
        {"bracket, Next", Road::QuarterWon, R::KO, Press::Next, "ch_scr:scr_level:", R::KO},
        {"bracket, Back", Road::QuarterWon, R::KO, Press::Back, "", R::GROUP},
        {"bracket, back key", Road::QuarterWon, R::KO, Press::Key, "", R::GROUP},
        {"winner page, Back", Road::CupWon, R::WINNER, Press::Back, "", R::KO},
        {"winner page, back key", Road::OutOfGroup, R::WINNER, Press::Key, "", R::KO},
    };
    // Calls the screen's methods directly instead of tapping the buttons. A hidden Back can be
    // pressed this way, and during a slide the methods themselves have to refuse, not just the
    // disabled buttons.
    auto press = [this](Press p) {
        switch (p) {
        case Press::Next:
            screen->next();
            break;
        case Press::Back:
            screen->back();
            break;
        case Press::Players:
            screen->players();
            break;
        case Press::Key:
            // Holds during a slide too: the key is still consumed, but nothing comes of it.
            EXPECT_FALSE(key()) << "consumed";
            break;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.road);
        ASSERT_EQ(screen->page(), c.from);
        sent.clear();
        press(c.press);
        EXPECT_EQ(sent, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        // Only a row that changes the page starts a slide; the others have sent their screen
        // change and stay where they are.
        if (c.after != c.from) {
            // Half-way: still the page it left, the controls off, every press ignored.
            clock->advanceTime(R::SLIDE_TIME / 2);
            EXPECT_TRUE(screen->animating());
            EXPECT_EQ(screen->visibleScreen(), std::string(c.from == R::GROUP ? R::GROUP_SCREEN
                                                           : c.from == R::KO  ? R::KO_SCREEN
                                                                              : R::WINNER_SCREEN));
            EXPECT_FALSE(screen->nextBtn()->enabled());
            EXPECT_FALSE(screen->backBtn()->enabled());
            for (Press p : {Press::Next, Press::Back, Press::Players}) {
                press(p);
            }
            EXPECT_FALSE(key());
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(sent.empty()) << sent.front();
        }
        // If a press made during the slide had been queued, it would show here as a wrong page at
        // the end.
        settle();
        EXPECT_FALSE(screen->animating());
        EXPECT_EQ(screen->page(), c.after);
        EXPECT_EQ(screen->resultsLevel()->activeSegment(), c.after);
        EXPECT_EQ(screen->groupStageSprite()->x(), -c.after * 1280.0);
        EXPECT_EQ(screen->koStageSprite()->x(), (1 - c.after) * 1280.0);
        EXPECT_EQ(screen->buttonsSprite()->x(), 0);
        EXPECT_EQ(screen->buttonsSprite()->alpha(), 1);
        // The scene stays built when the user slides away from the winner page, so its pedestal
        // has to be hidden on the other pages.
        if (screen->resultsLevel()->winnerScreenBuilt()) {
            EXPECT_EQ(screen->resultsLevel()->pedestal()->visible(), c.after == R::WINNER);
        }
        screen->deactivateScreen();
        step(1);
    }
}

TEST_F(ResultsScreenTest, TheMenuSearchAndHomeKeysActAsBackAndOtherKeysPassOn) {
    show(Road::AfterFirstMatch);
    for (std::uint32_t code : {platform::KeyCode::MENU, platform::KeyCode::SEARCH, platform::KeyCode::HOME}) {
        SCOPED_TRACE(code);
        sent.clear();
        EXPECT_FALSE(key(code));
        // The same event the back key sends from the group page. The list is cleared for each key,
        // so each one has to send it by itself.
        EXPECT_EQ(sent, std::vector<std::string>{"ch_scr:P_P_SCR:TROPHY"});
    }
    sent.clear();
    // An ordinary key gets true back and sends nothing.
    EXPECT_TRUE(key('a'));
    EXPECT_TRUE(sent.empty());
}

TEST_F(ResultsScreenTest, TheButtonBarLeavesWithThePagesAndComesBackWithTheTargetsLook) {
    // Opens on the bracket, so Back slides to the group page, whose buttons differ: Players
    // instead of Back, and another Next icon.
    show(Road::QuarterWon);
    screen->back();
    // The bar moves in two tweens of BAR_TIME each, out with the old buttons and in with the new
    // ones. This stops in the middle of the first.
    clock->advanceTime(R::BAR_TIME / 2);
    EXPECT_GT(screen->buttonsSprite()->x(), 0) << "sliding back, the pages and the bar move right";
    EXPECT_LT(screen->buttonsSprite()->alpha(), 1);
    EXPECT_EQ(screen->nextIcon(), R::PLAY_ICON) << "still the bracket's look";
    clock->advanceTime(R::BAR_TIME / 2);
    // The second tween starts at the next step of the clock.
    clock->advanceTime(0.01);
    EXPECT_LT(screen->buttonsSprite()->x(), 0) << "back in from the other side";
    // The group is over by now, so the group page's Next leads to the bracket rather than to a
    // match.
    EXPECT_EQ(screen->nextIcon(), R::KO_ICON);
    EXPECT_TRUE(screen->playersBtn()->visible());
    EXPECT_FALSE(screen->backBtn()->visible());
    settle();
    EXPECT_EQ(screen->page(), R::GROUP);
}

TEST_F(ResultsScreenTest, TheOpponentIsDrawnFromItsCountryAndADrawOfOneGivesTheLast) {
    EXPECT_EQ(R::characterIndex(0, 7), 0u);
    EXPECT_EQ(R::characterIndex(0.999, 7), 6u);
    // 0.999 * 7 = 6.993 gives index 6. A draw of exactly 1 would give 7, one past the end of seven
    // players, so it is held at 6.
    EXPECT_EQ(R::characterIndex(1, 7), 6u);
    EXPECT_EQ(R::characterIndex(1, 1), 0u);

    // Parameters that are not an object stand for "no match"; the tests below rely on the same
    // sign.
    EXPECT_FALSE(R::nextMatchParams().isObject()) << "no cup, no match";
    reach(Road::Fresh);
    const auto opponent = CountryPresets::getCountry(Cup::nextMatch()->getOpponent(Cup::currentTeamID()));
    ASSERT_TRUE(opponent && !opponent->players().empty());
    for (int state : {Cup::GROUP_STATE, Cup::KO_STATE}) {
        SCOPED_TRACE(state);
        // Only the state is switched, with the next match left as it is, so a difference in the
        // settings can come only from the stage of the cup.
        Cup::setCupState(state);
        for (unsigned seed : {1u, 77u, 4242u}) {
            // The draw comes from this global seed, so setting it makes each pick repeatable.
            // Whatever the seed, the pick must be one of the opponent's players.
            baseutils::Utils::fastrandomseed = seed;
            // Read back through LevelRequest, so the parameters are checked in the form the level
            // receives them.
            auto r = LevelRequest::read(R::nextMatchParams());
            EXPECT_TRUE(r.settings->isCupMatch);
            EXPECT_EQ(r.settings->drawNotAllowed, state == Cup::KO_STATE)
                << "preset 2 in the knock-out stage";
            // The opponent takes the first side under the computer's control and the user the
            // second, with the arrow keys.
            EXPECT_EQ(r.settings->player1Controls, LevelSettings::CONTROLS_AI);
            EXPECT_EQ(r.settings->player2Controls, LevelSettings::CONTROLS_ARROWS);
            EXPECT_EQ(r.player2preset, Cup::currentPlayerID());
            const auto& players = opponent->players();
            EXPECT_NE(std::find(players.begin(), players.end(), r.player1preset), players.end())
                << r.player1preset;
        }
    }
    Cup::setCupState(Cup::GROUP_STATE);
    // A next match the user's country does not play: no match, and Next does nothing.
    const auto own = Cup::nextMatch();
    for (const auto& m : Cup::currentGroup()->matches()) {
        if (m->team1ID() != Cup::currentTeamID() && m->team2ID() != Cup::currentTeamID()) {
            Cup::setNextMatch(m);
            break;
        }
    }
    EXPECT_FALSE(R::nextMatchParams().isObject());
    screen->activateScreen();
    step(3);
    sent.clear();
    screen->next();
    EXPECT_TRUE(sent.empty());
    // With a playable match in place again, the ended state alone has to make the parameters
    // empty.
    Cup::setNextMatch(own);
    Cup::setCupState(Cup::ENDED_STATE);
    EXPECT_FALSE(R::nextMatchParams().isObject()) << "no match once the cup is over";
}

TEST_F(ResultsScreenTest, TheEndOfTheCupAsksForARatingOnlyAfterAWonFinalThenStartsANewCup) {
    struct Case {
        const char* what;
        Road road;
        bool rated;
        // Set up anew for each row after a reset, so no prompt is left from the row before; 0
        // leaves the game without one.
        int extension; // 0 none, 1 scripted, 2 throwing
        bool prompt;
        int failures;
    } cases[] = {
        {"won, not rated", Road::CupWon, false, 1, true, 0},
        {"won, already rated", Road::CupWon, true, 1, false, 0},
        {"won, unsupported", Road::CupWon, false, 0, false, 0},
        {"second, not rated", Road::FinalLost, false, 1, false, 0},
        {"out in the group, not rated", Road::OutOfGroup, false, 1, false, 0},
        {"won, the check throws", Road::CupWon, false, 2, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RateBoxUtils::reset();
        if (c.extension == 1) {
            RateBoxUtils::setExtension(std::make_shared<platform::RateScriptedPrompt>());
        } else if (c.extension == 2) {
            RateBoxUtils::setExtension(std::make_shared<ThrowingPrompt>());
        }
        // Written for every row, because the restart at the end of a row loads the user data
        // again. It is looked up afresh for the same reason.
        user()->setRateBoxState(c.rated);
        show(c.road);
        ASSERT_EQ(screen->page(), R::WINNER);
        // A counter that is certainly not 0, so the reset to 0 below can be seen.
        stats()->cupStats()->data()->perCup_scoredGoals = 30;
        tracked.clear();
        sent.clear();
        screen->next();
        // Null when no window was opened, which is what the rows without a prompt expect.
        auto prompt = std::dynamic_pointer_cast<RateboxWindow>(screen->openedExtWindow());
        EXPECT_EQ(prompt != nullptr, c.prompt);
        // A check that throws is tracked as one failure and does not stop the screen change.
        EXPECT_EQ(tracked_(RateboxWindow::FAIL_CATEGORY), c.failures);
        if (prompt) {
            // The change waits for the answer; the cup is not reset under the prompt.
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(Cup::cupState(), Cup::ENDED_STATE);
            // A second press while the prompt is open. It must not add a screen change of its own,
            // which the single event expected below confirms.
            screen->next();
            step(60);
            // Closing the prompt is the answer the screen waits for; the steps on both sides let
            // the window finish opening and closing.
            prompt->requestClose();
            step(60);
        }
        EXPECT_EQ(sent, std::vector<std::string>{"ch_scr:P_P_SCR:TROPHY"});
        // A new cup for the same country, its first group match next, the cup's counters cleared,
        // and all of it on disk.
        EXPECT_EQ(Cup::cupState(), Cup::GROUP_STATE);
        EXPECT_EQ(Cup::currentTeamID(), CountryPresets::CANADA);
        EXPECT_EQ(stats()->cupStats()->data()->perCup_scoredGoals, 0);
        screen->deactivateScreen();
        step(1);
        // Taken from the new cup before the restart, so an equal signature afterwards shows that
        // the new cup was saved, not just held in memory.
        const auto signature = testsupport::cupSignature();
        restart();
        EXPECT_EQ(testsupport::cupSignature(), signature);
        EXPECT_EQ(stats()->cupStats()->data()->perCup_scoredGoals, 0);
    }
}

TEST_F(ResultsScreenTest, ShareOpensTheMakersPageAndCarriesThePageButEarnsNothing) {
    std::vector<std::string> opened;
    bool opens = false;
    // The hook holds both locals by reference, so changing opens later changes its answer without
    // a new hook.
    platform::UrlOpener::setHook([&](const std::string& url) {
        opened.push_back(url);
        return opens;
    });
    // Asks the current manager on every call, so it would see an unlock made by the share just
    // before.
    auto shared = [] {
        const auto& list = veske::Game::achievementsManager()->unlockedAchievements();
        return std::any_of(list.begin(), list.end(),
                           [](const auto& a) { return a->ID() == RinkmashAchievements::ACH_SHARED_VICTORY; });
    };
    show(Road::CupWon);
    struct Case {
        R::Page page;
        const char* label;
    } cases[] = {{R::WINNER, R::WINNER_SCREEN}, {R::KO, R::KO_SCREEN}, {R::GROUP, R::GROUP_SCREEN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The table runs from the last page to the first, so each row needs at most one step back.
        // The slide has to end before another press would count.
        while (screen->page() != c.page) {
            screen->back();
            settle();
        }
        tracked.clear();
        screen->share();
        // One share gives one tracking event, and its label names the page the user was on.
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0].category, R::SHARE_CATEGORY);
        EXPECT_EQ(tracked[0].action, R::SHARE_ACTION);
        EXPECT_EQ(tracked[0].label.value_or(""), c.label);
        EXPECT_EQ(opened.back(), MakerLinks::PHOTOS_LINK);
        EXPECT_FALSE(shared());
    }
    // Even a page the system did open leaves the statistic and "Shared Victory" as they were.
    opens = true;
    tracked.clear();
    // Pressed on the group page, where the loop ended, this time with the hook reporting that the
    // link was opened.
    screen->share();
    EXPECT_EQ(tracked.size(), 1u);
    EXPECT_FALSE(shared());
    EXPECT_FALSE(stats()->generalStats()->victoryShared);
    // Checked again after a reload, so the share has not slipped into the saved statistics either.
    restart();
    EXPECT_FALSE(stats()->generalStats()->victoryShared);
}

} // namespace
