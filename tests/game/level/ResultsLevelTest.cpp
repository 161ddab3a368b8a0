/*
 * Plays cups to a chosen end by recording the user's results, builds the results scene over them
 * and checks its podium, prize, score and camera. The scene reads the shared cup and statistics,
 * so a cup has to be started and played before `build`, and the podium appears only when
 * `initWinnerScreen` is called on a cup that has ended. Tests that go through several cups take
 * the scene out of the engine and drop it before they start the next. Positions are worked out
 * from the stage width and the scene's own constants, with the podium in the middle of the third
 * page.
 */
#include "game/level/ResultsLevel.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/CupCoins.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/Match.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/framework/View.hpp"
#include "veske/engine/Game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rinkmash;

namespace {

// How the user's matches of a cup end: the group stage won or lost outright, then the knock-out
// matches in order while the cup lasts.
struct Road {
    bool groupWon;
    std::vector<bool> knockOutWins;
};

// Holds the scene jointly with the engine, so a test can still read it after a step. `stats` is
// the same object the game uses, which lets a test write goal counts straight into it.
class ResultsScene : public matchtest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        stats = std::make_shared<GameStats>();
        veske::Game::setStats(stats);
        // The seed is fixed before the cup is set up, so whatever the cup draws from it comes out
        // the same in every run.
        baseutils::Utils::fastrandomseed = 7114;
        Cup::initCup();
        testsupport::startCupWith("CANADA");
    }
    void TearDown() override {
        if (scene) {
            // The engine has to let go of the scene first, and the step gives it a frame to do so.
            // Only then is the last reference dropped, while the statistics and the engine are
            // still there.
            engine->setState(nullptr);
            step(1);
            scene.reset();
        }
        veske::Game::reset();
        MatchTest::TearDown();
    }
    // Group matches are recorded as 9:0 or 0:9 until the group stage is over, and knock-out
    // matches as 2:1 or 1:2. After a lost semi-final the next entry of the road is the match for
    // third place. Entries left over when the cup ends early are ignored, and a road too short to
    // end the cup fails the assertion.
    void play(const Road& road) {
        while (Cup::cupState() == Cup::GROUP_STATE) {
            Cup::recordUserMatch(road.groupWon ? 9 : 0, road.groupWon ? 0 : 9);
        }
        for (bool win : road.knockOutWins) {
            if (Cup::cupState() != Cup::KO_STATE) {
                break;
            }
            Cup::recordUserMatch(win ? 2 : 1, win ? 1 : 2);
        }
        ASSERT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    }
    // The step after `setState` gives the engine a frame to start the scene before a test touches
    // it. The reference returned is good until `scene` is reset or built again.
    ResultsLevel& build() {
        scene = std::make_shared<ResultsLevel>(nullptr);
        engine->setState(scene);
        step(1);
        return *scene;
    }
    // Pages lie side by side, each one stage wide. With a width of 800, segment 2 starts at 1600
    // and its middle is at 2000.
    double segmentMiddle(int segment) const {
        return segment * scene->stageWidth() + scene->stageWidth() / 2.0;
    }

    testsupport::TempStoreRoot root;
    std::shared_ptr<GameStats> stats;
    std::shared_ptr<ResultsLevel> scene;
};

TEST_F(ResultsScene, ThePodiumShowsTheUsersPlaceAndThePrizeTheCupPaid) {
    struct Case {
        const char* name;
        Road road;
        // A place of 0 means outside the first four. The exact rank then depends on the other
        // teams too, so the test accepts 5 to 16.
        int place;
        int prize;
        bool onPodium;
    } cases[] = {
        {"won the final", {true, {true, true, true}}, 1, CupCoins::GOLD, true},
        {"lost the final", {true, {true, true, false}}, 2, CupCoins::SILVER, true},
        {"won the match for third", {true, {true, false, true}}, 3, CupCoins::BRONZE, true},
        {"lost the match for third", {true, {true, false, false}}, 4, CupCoins::POTATO, false},
        {"out in the quarter-final", {true, {false}}, 0, CupCoins::PLACE_5_TO_8, false},
        {"out in the group stage", {false, {}}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a cup of its own, since `play` leaves the current one ended.
        Cup::initCup();
        testsupport::startCupWith("CANADA");
        play(c.road);
        auto& level = build();
        level.initWinnerScreen();
        ASSERT_TRUE(level.winnerScreenBuilt());
        const int place = Cup::getPlayerCupPosition();
        if (c.place > 0) {
            EXPECT_EQ(place, c.place);
        } else {
            EXPECT_GE(place, 5);
            EXPECT_LE(place, 16);
        }
        EXPECT_EQ(level.place(), place);
        EXPECT_EQ(level.placeBadge()->place(), place);
        EXPECT_EQ(level.shownWinnings(), c.prize);
        EXPECT_EQ(level.winningsLabel()->cash(), c.prize);
        // Going out in the group stage pays 0, so the label is there with the number 0 but stays
        // hidden.
        EXPECT_EQ(level.winningsObject()->visible(), c.prize > 0) << "a place that paid nothing shows none";

        ASSERT_TRUE(level.userCharacter());
        EXPECT_EQ(level.userCharacter()->playerID(), Cup::currentPlayerID());
        // Despite its name this is true for every place off the podium, not just the fourth. The
        // user's character is then a fourth figure beside the three winners, crying, with two
        // tears and no celebration.
        const bool fourth = !c.onPodium;
        EXPECT_EQ(level.characters().size(), fourth ? 4u : 3u);
        EXPECT_EQ(level.tears().size(), fourth ? 2u : 0u);
        EXPECT_EQ(level.userCharacter()->cry(), fourth);
        EXPECT_EQ(level.userCharacter()->isSelected(), !fourth);
        EXPECT_FALSE(level.userCharacter()->locked());

        const double x0 = 2 * level.stageWidth() + level.stageWidth() / 2.0;
        const auto fin = Cup::finalMatch();
        const auto third = Cup::thirdPlaceMatch();
        // The slots run in order of place: the winner in the middle, the loser of the final to the
        // left, the winner of the match for third to the right. A place from 1 to 3 minus one is
        // therefore the index of its slot.
        const std::string slotTeams[] = {fin->winner(), fin->looser(), third->winner()};
        const double slotX[] = {x0, x0 - ResultsLevel::SIDE_OFFSET, x0 + ResultsLevel::SIDE_OFFSET};
        for (int i = 0; i < 3; ++i) {
            const auto& character = level.characters()[static_cast<std::size_t>(i)];
            EXPECT_DOUBLE_EQ(character->x(), slotX[i]);
            EXPECT_TRUE(character->isSelected()) << "the podium celebrates";
            // Other countries are shown by the first player on their list. The user's own country
            // is skipped because it shows the player the user picked, which was checked above.
            if (slotTeams[i] != Cup::currentTeamID()) {
                EXPECT_EQ(character->playerID(), CountryPresets::getCountry(slotTeams[i])->players().front());
            }
        }
        // The array is read only for a user on the podium. For any other user `place - 1` would be
        // 3 or more and run past its end.
        const double userX = fourth ? x0 + ResultsLevel::FOURTH_OFFSET : slotX[place - 1];
        EXPECT_DOUBLE_EQ(level.userCharacter()->x(), userX);
        EXPECT_DOUBLE_EQ(level.placeBadge()->x(), userX);
        EXPECT_DOUBLE_EQ(level.placeBadge()->y(), level.userCharacter()->y() - ResultsLevel::BADGE_ABOVE);
        // Off the podium the label moves left by `FOURTH_LABEL_LEFT` before the usual offset to
        // the right is added. On the podium it keeps just that offset from the character.
        const double labelX = fourth ? userX - ResultsLevel::FOURTH_LABEL_LEFT : userX;
        EXPECT_DOUBLE_EQ(level.winningsObject()->x(), labelX + ResultsLevel::LABEL_RIGHT);
        EXPECT_DOUBLE_EQ(level.winningsObject()->rotation(), ResultsLevel::LABEL_ROTATION);
        engine->setState(nullptr);
        step(1);
        scene.reset();
    }
}

TEST_F(ResultsScene, AFourthPlaceIsOnlyTheLostMatchForThirdNotAMissingRanking) {
    // The same cup first gives a true fourth place, so the change of country below is the only
    // thing that takes the place away.
    play({true, {true, false, false}});
    EXPECT_EQ(Cup::getPlayerCupPosition(), 4);
    // A country the ranking does not find: no place at all, not the place after the podium.
    Cup::setCurrentTeamID("NOWHERE");
    // The cup answers -1 for a country it does not rank. The scene has to turn this into
    // `NO_PLACE` and pay nothing, while it still builds all four figures.
    ASSERT_EQ(Cup::getPlayerCupPosition(), -1);
    auto& level = build();
    level.initWinnerScreen();
    EXPECT_EQ(level.place(), PlaceDisplay::NO_PLACE);
    EXPECT_EQ(level.placeBadge()->place(), PlaceDisplay::NO_PLACE);
    EXPECT_EQ(level.characters().size(), 4u) << "the user's character still stands aside";
    EXPECT_EQ(level.shownWinnings(), 0);
    EXPECT_FALSE(level.winningsObject()->visible());
    EXPECT_EQ(ResultsLevel::winnings(PlaceDisplay::NO_PLACE, true), 0);
}

TEST_F(ResultsScene, TheScoreShowsTheCupsGoalsCappedAtTwoDigits) {
    play({true, {true, true, true}});
    // The goals are written before the podium is built, because the displays take their numbers
    // from these statistics.
    stats->cupStats()->data()->perCup_scoredGoals = 123;
    stats->cupStats()->data()->perCup_receivedGoals = 7;
    auto& level = build();
    level.initWinnerScreen();
    EXPECT_EQ(level.scoredDisplay()->number(), 123) << "the value kept, the drawing capped";
    // The width drawn is compared with `SCORE_DIGITS` times the width of one digit, so 123 takes
    // no more room than a two-digit number although `number()` still returns 123.
    EXPECT_EQ(level.scoredDisplay()->visibleDigitsWidth(),
              ResultsLevel::SCORE_DIGITS * level.scoredDisplay()->getChildAt(0)->width());
    EXPECT_EQ(level.receivedDisplay()->number(), 7);
    EXPECT_DOUBLE_EQ(level.scoreObject()->y(), level.stageHeight() - ResultsLevel::SCORE_ABOVE_BOTTOM);
}

TEST_F(ResultsScene, ShowAndHideTouchOnlyThePodiumAndNothingBeforeItIsBuilt) {
    // The cup has only been started, so all three calls must do nothing, whichever comes first.
    auto& running = build();
    running.hideWinScreen();
    running.showWinScreen();
    running.initWinnerScreen();
    EXPECT_FALSE(running.winnerScreenBuilt()) << "a cup still running has no podium";

    // The first scene leaves the engine before the cup goes on. `play` then finishes that same
    // cup, which is still in its group stage.
    engine->setState(nullptr);
    step(1);
    play({false, {}});
    auto& level = build();
    level.initWinnerScreen();
    level.hideWinScreen();
    EXPECT_FALSE(level.pedestal()->visible());
    EXPECT_FALSE(level.placeBadge()->visible());
    // The hands are checked apart from the character because they carry a visibility of their own.
    for (const auto& c : level.characters()) {
        EXPECT_FALSE(c->visible());
        EXPECT_FALSE(c->hands()->visible());
    }
    for (const auto& f : level.flags()) {
        EXPECT_FALSE(f->visible());
    }
    for (const auto& t : level.tears()) {
        EXPECT_TRUE(t->visible()) << "the tears keep theirs";
    }
    EXPECT_TRUE(level.scoreObject()->visible());
    level.showWinScreen();
    EXPECT_TRUE(level.pedestal()->visible());
    EXPECT_TRUE(level.characters().back()->visible());
    // A second call on a finished podium must return early. Otherwise every figure would be added
    // twice.
    const auto figures = level.characters().size();
    level.initWinnerScreen();
    EXPECT_EQ(level.characters().size(), figures) << "built once";
}

TEST_F(ResultsScene, TheCameraMovesBetweenTheThreePages) {
    auto& level = build();
    int arrivals = 0;
    auto done = level.onAnimationComplete_Sig.add([&arrivals] { ++arrivals; });
    EXPECT_EQ(level.activeSegment(), 0);
    EXPECT_DOUBLE_EQ(level.cameraX(), segmentMiddle(0));
    // The camera's bounds have to span all three pages, or it would be held back before it reached
    // the middle of the last one.
    EXPECT_EQ(level.view()->camera().bounds().width, ResultsLevel::SEGMENTS * level.stageWidth());

    // A move to the page already shown has no way to go, so it reports its arrival inside the
    // call, before a single frame has passed.
    level.animateToSegment(0, 1);
    EXPECT_EQ(arrivals, 1) << "already there: at once";
    // The move takes 1 second. After 0.5 the camera is between the two middles and the old segment
    // still counts; another 0.6 makes 1.1, just past the end.
    level.animateToSegment(1, 1);
    seconds(0.5);
    EXPECT_EQ(level.activeSegment(), 0) << "the segment changes when the move ends";
    EXPECT_GT(level.cameraX(), segmentMiddle(0));
    EXPECT_LT(level.cameraX(), segmentMiddle(1));
    seconds(0.6);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(level.activeSegment(), 1);
    EXPECT_DOUBLE_EQ(level.cameraX(), segmentMiddle(1));

    level.jumpToSegment(2);
    EXPECT_EQ(level.activeSegment(), 2);
    EXPECT_DOUBLE_EQ(level.cameraX(), segmentMiddle(2));
    level.jumpToSegment(2);
    EXPECT_EQ(arrivals, 2) << "a jump sends nothing";
    // A jump sets the camera's target at once, but the view catches up only with a frame. Its
    // position is the left edge, so half the view's width is added to get the middle.
    step(1);
    const auto& camera = level.view()->camera();
    EXPECT_NEAR(camera.position().x + camera.viewWidth() / 2, segmentMiddle(2), 1) << "the view follows";
}

} // namespace

namespace {

// Wherever the user ends, the winnings label stands clear of the final score and of every
// character, flag and badge of the podium, and whole on the stage.
TEST_F(ResultsScene, TheWinningsLabelKeepsClearOfTheScoreAndThePodium) {
    // Going out in the group stage is left out of these roads because it pays nothing and its
    // label is hidden.
    const Road roads[] = {{true, {true, true, true}},
                          {true, {true, true, false}},
                          {true, {true, false, true}},
                          {true, {true, false, false}},
                          {true, {false}}};
    for (const auto& road : roads) {
        Cup::initCup();
        testsupport::startCupWith("CANADA");
        play(road);
        auto& level = build();
        level.initWinnerScreen();
        ASSERT_TRUE(level.winnerScreenBuilt());
        SCOPED_TRACE("place " + std::to_string(level.place()));
        const auto& root = level.view()->root();
        // The parts have different parents, so all bounds are taken in the coordinates of the
        // view's root. Compared in their own coordinates, the rectangles would say nothing about
        // overlap.
        const auto label = level.winningsObject()->view()->getBounds(root.get());
        const auto score = level.scoreObject()->view()->getBounds(root.get());
        EXPECT_FALSE(label.intersects(score))
            << "label " << label.x << "," << label.y << " " << label.width << "x" << label.height << " score "
            << score.x << "," << score.y << " " << score.width << "x" << score.height;
        // The top edge of the stage is y 0, so a negative value would mean the tilted label is cut
        // off above.
        EXPECT_GE(label.y, 0);
        std::vector<platform::DisplayObjectPtr> podium;
        for (const auto& character : level.characters()) {
            podium.push_back(character->view());
        }
        for (const auto& flag : level.flags()) {
            podium.push_back(flag->view());
        }
        podium.push_back(level.placeBadge()->view());
        // Each part is tested by itself and not as one joined rectangle, which would also cover
        // the gaps where the label may stand.
        for (const auto& part : podium) {
            const auto b = part->getBounds(root.get());
            EXPECT_FALSE(label.intersects(b))
                << "label " << label.x << "," << label.y << " " << label.width << "x" << label.height
                << " part " << b.x << "," << b.y << " " << b.width << "x" << b.height;
        }
        engine->setState(nullptr);
        step(1);
        scene.reset();
    }
}

} // namespace
