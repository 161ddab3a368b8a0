/*
 * Plays matches frame by frame on the fixture's clock and checks the rules of play: rink geometry,
 * goals, the end of the match, overtime, pausing, power-ups and touch zones. A typical test starts
 * a level, passes the face-off with toPlay() and then raises a goal sensor's signal by hand, so
 * scoring does not depend on where the puck flies. The waits are chosen around the flow's own
 * delays: a goal is followed by the reset 1 s later, and the reset by the face-off another second
 * later. Scores, flags and the clock are then read straight from the level. Tests that need
 * several levels drop the old one before they build the next.
 */
#include "MatchFixture.hpp"

#include "game/level/controls/ControlButtonSprite.hpp"
#include "platform/display/Quad.hpp"
#include "platform/tween/Tween.hpp"

#include <functional>

namespace {

using matchtest::MatchTest;
using rinkmash::Level;
using rinkmash::LevelSettings;

// Controls value 0 on both sides leaves both characters without an AI. Preset 0 allows a draw, so
// a tied match ends when the time is up.
std::shared_ptr<LevelSettings> people(int preset = 0) {
    return LevelSettings::getLevelSettings(preset, 0, 0);
}

TEST_F(MatchTest, RinkGeometryKeepsItsWidthAtEveryScreenWidth) {
    for (int W : {720, 854}) {
        rinkmash::Level::Options o;
        o.requestedLvlSize = platform::Rectangle{0, 0, double(W), 480};
        start(people(), o);
        // All horizontal positions hang on the middle of the screen. At width 720 the middle is
        // 360 and the goals' outer edges are at -25 and 745; at 854 it is 427 and they are at 42
        // and 812. The rink is 770 wide both times, so on the narrow screen it reaches past the
        // edges.
        const int C = W / 2;
        const int F = 390;
        EXPECT_EQ(level->floorY(), F);
        EXPECT_EQ(level->branka1->x(), C - 385) << W;
        EXPECT_EQ(level->branka2->x() + level->branka2->brankaWidth, C + 385) << W;
        EXPECT_EQ(level->ballResetPointMiddle, (platform::PhysVec2{float(C), float(F - 90)}));
        EXPECT_EQ(level->ballResetPoint2P1, (platform::PhysVec2{float(C - 154), float(F - 70)}));
        EXPECT_EQ(level->ballResetPoint2P2, (platform::PhysVec2{float(C + 154), float(F - 70)}));
        // The limits are not symmetric: a character may go 370 to the left of the middle but only
        // 365 to the right.
        EXPECT_EQ(level->player1->minX, C - 370);
        EXPECT_EQ(level->player1->maxX, C + 365);
        EXPECT_EQ(level->powerUpRect, (platform::Rectangle{double(C - 345), 250, 690, 100}));
        // Opening face-off: the characters stand closer to the middle.
        EXPECT_EQ(level->player1->x(), C - 130);
        EXPECT_EQ(level->player2->x(), C + 130);
        EXPECT_EQ(level->timeShown(), 60);
        // A fresh engine for each width. The closing SetUp() also leaves the fixture in the state
        // that the framework's own TearDown() expects after the last pass.
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, GoalIsCreditedOnceDuringThePauseAndDropsOnTheConcedingHalf) {
    start(people());
    toPlay();
    struct Case {
        bool leftGoal;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        // The left goal is player 1's, so a puck in it scores for player 2 and makes player 1 cry.
        auto& goal = c.leftGoal ? level->branka1 : level->branka2;
        // The level is shared by both cases, so the expected scores are relative: the first case
        // goes from 0:0 to 0:1, the second from 0:1 to 1:1.
        const int p1 = level->player_1Score(), p2 = level->player_2Score();
        // The puck bounces in and out during the pause: the sensors are disarmed.
        goal->sensor()->onSensorTouched_Sig().dispatch();
        goal->sensor()->onSensorTouched_Sig().dispatch();
        // Half a second is still inside the 1 s pause; together with the 0.6 s further down it
        // passes the reset at 1.1 s.
        seconds(0.5);
        goal->sensor()->onSensorTouched_Sig().dispatch();
        EXPECT_EQ(level->player_1Score(), p1 + (c.leftGoal ? 0 : 1));
        EXPECT_EQ(level->player_2Score(), p2 + (c.leftGoal ? 1 : 0));
        EXPECT_TRUE((c.leftGoal ? level->player1 : level->player2)->cry());
        seconds(0.6); // the reset: the puck hangs at the conceding side's drop point
        const auto& drop = c.leftGoal ? level->ballResetPoint2P1 : level->ballResetPoint2P2;
        // The level keeps a pointer to one of its own drop points, so this compares which point
        // was chosen, not just equal coordinates.
        EXPECT_EQ(level->ballResetPoint, &drop);
        EXPECT_NEAR(level->ball()->x(), drop.x, 0.5);
        EXPECT_NEAR(level->ball()->y(), drop.y, 0.5);
        EXPECT_FALSE(level->player1->controlsEnabled());
        // The reset arms the sensors again while the controls are still locked; those come back
        // only with the face-off.
        EXPECT_TRUE(level->goalSensorsArmed());
        toPlay();
        EXPECT_TRUE(level->player1->controlsEnabled());
    }
}

TEST_F(MatchTest, TimeUpInTheGoalPauseEndsTheMatchAndCancelsTheReset) {
    start(people());
    seconds(59.5);
    EXPECT_FALSE(level->matchEnded());
    // The goal falls at 59.5 s, so its reset would be due at 60.5 s, after the match time has run
    // out at 60 s.
    level->branka2->sensor()->onSensorTouched_Sig().dispatch();
    seconds(0.6);
    EXPECT_TRUE(level->matchEnded());
    EXPECT_EQ(level->timeShown(), 0);
    // This runs to about 62 s, well past the moment of the cancelled reset. Had the reset still
    // come, it would have armed the sensors.
    seconds(2);
    EXPECT_FALSE(level->goalSensorsArmed()) << "no reset after the whistle";
    EXPECT_TRUE(level->player1->celebrate());
    EXPECT_TRUE(level->player2->cry());
    // Options after the whistle cannot end it again.
    level->doGameAction("exit_mp");
    EXPECT_EQ(level->matchesEnded(), 1);
}

TEST_F(MatchTest, KnockOutTieGoesToGoldenGoalAndRestartClearsIt) {
    start(people(LevelSettings::KO_STAGE));
    seconds(60.2);
    ASSERT_FALSE(level->matchEnded()) << "a 0:0 tie with drawNotAllowed plays on";
    EXPECT_TRUE(level->playingOverTime());
    EXPECT_EQ(level->timeShown(), 0);
    level->branka1->sensor()->onSensorTouched_Sig().dispatch();
    // No frame runs between the signal and this check: in overtime the goal handler itself ends
    // the match, without a goal pause.
    EXPECT_TRUE(level->matchEnded()) << "the golden goal ends it at once";
    EXPECT_EQ(level->player_2Score(), 1);
    EXPECT_EQ(level->afterLevelWindow->p2ScoreDisplay()->number(), 1);
    seconds(1.0);
    EXPECT_TRUE(level->afterLevelWindow->slidIn());
    // The restart reuses the same level object, so overtime, score and clock must all be cleared.
    // An overtime flag left standing would let the next goal end the new match at once.
    level->onRestartMatch();
    EXPECT_FALSE(level->playingOverTime());
    EXPECT_EQ(level->player_1Score() + level->player_2Score(), 0);
    EXPECT_EQ(level->timeShown(), 60);
    toPlay();
    level->branka1->sensor()->onSensorTouched_Sig().dispatch();
    EXPECT_FALSE(level->matchEnded()) << "after the restart a goal starts a goal pause again";
}

// The match level with its protected skip shortcut in reach.
class SkippableLevel : public Level {
public:
    using Level::Level;
    using Level::onMatchSkipped;
};

TEST_F(MatchTest, ThePointShortcutsScoreOnceAndEndTheMatchAtOnce) {
    struct Case {
        const char* name;
        std::function<void(SkippableLevel&)> shortcut;
        int p1;
        int p2;
    };
    const Case cases[] = {
        {"addP1Point", [](SkippableLevel& l) { l.addP1Point(); }, 1, 0},
        {"addP2Point", [](SkippableLevel& l) { l.addP2Point(); }, 0, 1},
        {"onMatchSkipped", [](SkippableLevel& l) { l.onMatchSkipped("skip", platform::Value()); }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // start() builds a plain Level, so its steps are repeated here for the derived class.
        // Storing the object in level as well lets the fixture's helpers and TearDown() work on
        // it.
        auto skippable =
            std::make_shared<SkippableLevel>(nullptr, people(), "DEFAULT", "DEFAULT", Level::Options());
        level = skippable;
        engine->setState(level);
        step(1);
        toPlay();
        c.shortcut(*skippable);
        // Checked before another frame runs: the shortcut ends the match within its own call. A
        // skip counts as a point for player 2.
        EXPECT_TRUE(level->matchEnded());
        EXPECT_EQ(level->matchesEnded(), 1);
        EXPECT_EQ(level->player_1Score(), c.p1);
        EXPECT_EQ(level->player_2Score(), c.p2);
        EXPECT_EQ(level->afterLevelWindow->p1ScoreDisplay()->number(), c.p1) << "no rolling count";
        seconds(2);
        EXPECT_FALSE(level->goalSensorsArmed()) << "no goal pause and no reset follow";
        EXPECT_EQ(level->player_1Score() + level->player_2Score(), 1);
        // As in TearDown(), the engine lets go of the old level before the next case sets its own.
        engine->setState(nullptr);
        engine->update(0);
    }
}

TEST_F(MatchTest, DrawAllowedTieEndsWithBothCelebrating) {
    start(people());
    // Nobody has scored, so the match ends 0:0; with a preset that forbids draws it would go on
    // into overtime.
    seconds(60.1);
    EXPECT_TRUE(level->matchEnded());
    EXPECT_TRUE(level->player1->celebrate());
    EXPECT_TRUE(level->player2->celebrate());
    EXPECT_FALSE(level->player1->cry());
}

TEST_F(MatchTest, PausingStopsTheClockAndTheNextTickComesAFullSecondLater) {
    start(people());
    seconds(10.5);
    EXPECT_EQ(level->timeShown(), 50);
    engine->setPlaying(false);
    // The app's frames go on during these 5 s; only the engine is paused.
    seconds(5);
    EXPECT_EQ(level->timeShown(), 50);
    engine->setPlaying(true);
    // The pause came half a second into a running second, and that half is dropped. Were it kept,
    // the tick would come 0.5 s after resuming; instead 0.9 s still shows 50 and 1.1 s shows 49.
    seconds(0.9);
    EXPECT_EQ(level->timeShown(), 50);
    seconds(0.2);
    EXPECT_EQ(level->timeShown(), 49);
}

// An inactive app nearly stops its loop (the engine sets 0.001 updates a second): the picture stands
// still, and so does everything in the match. Nothing runs on while no update runs.
TEST_F(MatchTest, NothingInTheMatchMovesWhileTheAppIsInactive) {
    start(people());
    toPlay();
    hangPuck(float(level->ballResetPointMiddle.x), float(level->powerUpRect.y - 120));
    seconds(3.5);
    // A goal: the reset follows as a delayed step of the flow 1 s later.
    level->branka1->sensor()->onSensorTouched_Sig().dispatch();
    step(1);
    ASSERT_FALSE(level->goalSensorsArmed());
    auto moving = std::make_shared<platform::Quad>(10, 10);
    matchtest::app().juggler().tween(moving, 2.0)->moveTo(100, 0);
    bool called = false;
    matchtest::app().juggler().delayedCall([&] { called = true; }, 0.5);
    // One frame sets the tween going, so the position stored below lies on its way and a later
    // change would show.
    step(1);
    const int clock = level->timeShown();
    const int spawned = level->powerUpsIngame;
    const double x = moving->x();
    const double puckY = level->ball()->y();

    matchtest::app().setFrameRate(0.001);
    // At 0.001 updates a second one falls due only every 1000 s, so these 15 s hold none. If time
    // ran on, they would be enough for the tween, the delayed call and the reset.
    seconds(15);
    EXPECT_EQ(level->timeShown(), clock) << "the match clock";
    EXPECT_EQ(level->powerUpsIngame, spawned) << "the spawner";
    EXPECT_EQ(moving->x(), x) << "a tween";
    EXPECT_FALSE(called) << "a delayed call";
    EXPECT_FALSE(level->goalSensorsArmed()) << "the goal pause";
    EXPECT_EQ(level->ball()->y(), puckY) << "the puck";

    // Active again, the match goes on from where it stood.
    matchtest::app().setFrameRate(60);
    seconds(1);
    // Just one second is gone from the clock: the 15 s are not caught up in one jump.
    EXPECT_EQ(level->timeShown(), clock - 1);
    EXPECT_TRUE(called);
    EXPECT_GT(moving->x(), x);
    seconds(1.5);
    EXPECT_TRUE(level->goalSensorsArmed()) << "reset and face-off came 2 s of play after the goal";
}

// The crowd fills the stands from end to end: both rows start at the rink's left edge, reach past
// its right edge, and stay together.
TEST_F(MatchTest, TheCrowdSpansTheStands) {
    for (int width : {720, 854, 1138}) {
        SCOPED_TRACE(width);
        // The view shows the whole rink, as the game's engine sizes it to the stage.
        engine->setViewSize(width, 480);
        rinkmash::Level::Options o;
        o.requestedLvlSize = platform::Rectangle{0, 0, double(width), 480};
        start(people(), o);
        step(2);
        const auto& root = level->view()->root();
        auto stands = level->getObjectByName("tribuna");
        auto crowd = level->getObjectByName("spectators");
        ASSERT_TRUE(stands && crowd);
        ASSERT_TRUE(stands->view() && crowd->view());
        // Both bounds are taken in the root's coordinates, so the edges can be compared with each
        // other and with the screen width.
        const auto s = stands->view()->getBounds(root.get());
        const auto c = crowd->view()->getBounds(root.get());
        EXPECT_LE(s.x, 0);
        EXPECT_LE(c.x, 0);
        EXPECT_EQ(c.x, s.x);
        EXPECT_GE(c.right(), width);
        EXPECT_GE(s.right(), width);
        EXPECT_NEAR(c.bottom(), s.bottom(), 4) << "both rows stand on the floor line";
        TearDown();
        SetUp();
    }
}

TEST_F(MatchTest, SpawnerKeepsAtMostTwoApartAndRefillsAfterACollection) {
    start(people());
    toPlay();
    // The puck hangs above the spawn band: a pick-up drawn onto its resting place on the ice would be
    // collected at once, and the count would say nothing about the spawner.
    hangPuck(float(level->ballResetPointMiddle.x), float(level->powerUpRect.y - 120));
    // Six waits of 5 s take 30 s, so the whole test stays within the 60 s of a match.
    for (int tick = 0; tick < 6; ++tick) {
        seconds(5);
        EXPECT_LE(level->powerUpsIngame, 2);
        if (level->powerUp1 && level->powerUp2) {
            // A distance of 100 along one axis is enough. Pick-ups at x 200 and x 260 are only 60
            // apart and pass only if their y differs by at least 100.
            const bool apart = std::abs(level->powerUp1->x() - level->powerUp2->x()) >= 100 ||
                               std::abs(level->powerUp1->y() - level->powerUp2->y()) >= 100;
            EXPECT_TRUE(apart);
        }
    }
    ASSERT_EQ(level->powerUpsIngame, 2);
    ASSERT_TRUE(level->powerUp1);
    // Collecting is triggered directly, without a collector, so no character has to reach the
    // pick-up.
    level->powerUp1->onCollected(nullptr);
    EXPECT_EQ(level->powerUpsIngame, 1);
    EXPECT_FALSE(level->powerUp1) << "a collected power-up leaves its slot at once";
    seconds(5.1);
    EXPECT_EQ(level->powerUpsIngame, 2);
    // y grows downwards, so a smaller value means that the puck is above the spawn band.
    EXPECT_LT(level->ball()->y(), level->powerUpRect.y) << "the puck stayed out of the way";
}

TEST_F(MatchTest, SpawnerGivesUpATickWhenNoSpotIsFree) {
    // An obstacle that reports a hit for whatever rectangle it is asked about, which leaves the
    // spawner no free spot.
    struct Everywhere : veske::IObstacle {
        bool intersects(const platform::Rectangle&) const override { return true; }
    };
    start(people());
    level->obstacles.push_back(std::make_shared<Everywhere>());
    seconds(5.1);
    // Reaching this line also shows that the search for a spot ends by itself instead of trying
    // forever.
    EXPECT_EQ(level->powerUpsIngame, 0);
    EXPECT_FALSE(level->matchEnded());
}

TEST_F(MatchTest, TouchZonesHoldTheirLeftAndTopEdgesOnly) {
    rinkmash::ControlButtonSprite zone(platform::Rectangle{0, 0, 130, 304});
    EXPECT_EQ(zone.hitTest({0, 0}), &zone);
    EXPECT_EQ(zone.hitTest({129.9, 303.9}), &zone);
    // The right and bottom edges are outside. Zones lying side by side, such as 0 to 130 and 130
    // to 260, therefore never both claim a touch at x = 130.
    EXPECT_EQ(zone.hitTest({130, 10}), nullptr);
    EXPECT_EQ(zone.hitTest({10, 304}), nullptr);
    zone.setVisible(false);
    EXPECT_EQ(zone.hitTest({10, 10}), nullptr);
    start(people());
    level->doGameAction("layout_3");
    EXPECT_DOUBLE_EQ(level->jumpBtn->bkg()->alpha(), 0.5);
    level->doGameAction("layout_1");
    EXPECT_DOUBLE_EQ(level->jumpBtn->bkg()->alpha(), 0.999);
    EXPECT_EQ(level->currentLayout(), "layout_1");
    // An unknown layout id is ignored and the current layout stays.
    level->doGameAction("layout_9");
    EXPECT_EQ(level->currentLayout(), "layout_1");
}

TEST_F(MatchTest, TwoComputersGetChannelsThreeAndFour) {
    start(LevelSettings::getLevelSettings(0, 2, 2));
    ASSERT_TRUE(level->player1AI);
    ASSERT_TRUE(level->player2AI);
    // Controls value 2 means a computer player. Each side has a channel of its own, 3 on the left
    // and 4 on the right, so the two do not drive each other's character.
    EXPECT_EQ(level->player1->inputChannel, 3);
    EXPECT_EQ(level->player2->inputChannel, 4);
    EXPECT_EQ(level->player1AI->defaultChannel, 3);
    EXPECT_EQ(level->player2AI->defaultChannel, 4);
    EXPECT_EQ(level->player1AI->side, rinkmash::PlayerAI::LEFT_SIDE);
    EXPECT_EQ(level->player2AI->side, rinkmash::PlayerAI::RIGHT_SIDE);
}

} // namespace
