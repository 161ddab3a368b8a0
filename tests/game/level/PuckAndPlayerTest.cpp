/*
 * Plays a real match frame by frame and checks how the puck and the two characters act on each
 * other: gravity, touches, bounces, kicks and headers, and the keyboard control. The set-up starts
 * the match, brings it into play and waits for the characters to land, since the tests place the
 * puck relative to where they stand. A test then hangs the puck at a chosen spot, sends it off or
 * presses a key, and steps on while reading the result. `lastPlayerTouched` is the main evidence:
 * it stays empty until a contact counts as a touch.
 */
#include "MatchFixture.hpp"

#include "platform/input/InputController.hpp"
#include "veske/objects/art/OneShotEffect.hpp"

namespace {

using matchtest::MatchTest;
using rinkmash::LevelSettings;

class PuckAndPlayer : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start(LevelSettings::getLevelSettings(0, 0, 0));
        toPlay();
        seconds(0.5); // both characters have landed
        input = &engine->input();
    }
    platform::InputController* input = nullptr;
};

// One puck goes through the states in order: 0 while waiting, 1.4 once enlarged to 3.5, 0.45 after
// a touch. The end of the size change leaves 0.45 as it is, a new scale of 1 gives 0.5, and a
// reset returns it to 0.
TEST_F(PuckAndPlayer, GravityScaleFollowsSizeTouchAndTimer) {
    auto ball = level->ball();
    auto p1 = level->player1;
    hangPuck(float(p1->x()), float(p1->y() - 70));
    EXPECT_EQ(ball->gravityScale(), 0) << "waiting at a drop point";
    ball->scaleBall(3.5, 5);
    EXPECT_FLOAT_EQ(ball->gravityScale(), 1.4f);
    // The limit of 60 frames keeps a puck that never lands from looping forever; the assertion
    // after the loop then fails instead.
    for (int i = 0; i < 60 && !ball->lastPlayerTouched.lock(); ++i) {
        step(1);
    }
    ASSERT_EQ(ball->lastPlayerTouched.lock(), p1) << "the enlarged puck fell on the head";
    EXPECT_FLOAT_EQ(ball->gravityScale(), 0.45f);
    EXPECT_DOUBLE_EQ(ball->activeScale(), 3.5) << "still enlarged";
    seconds(5.1);
    EXPECT_DOUBLE_EQ(ball->activeScale(), ball->normalScale());
    EXPECT_FLOAT_EQ(ball->gravityScale(), 0.45f);
    ball->scaleBall(1, 5);
    EXPECT_FLOAT_EQ(ball->gravityScale(), 0.5f);
    // The reset comes while the second size change still has its 5 seconds to run, so the scale
    // can only be normal again because the reset ended it.
    ball->prepareForGame(level->ballResetPointMiddle);
    EXPECT_DOUBLE_EQ(ball->activeScale(), ball->normalScale()) << "a reset ends the size change";
    EXPECT_EQ(ball->gravityScale(), 0);
    EXPECT_FALSE(ball->lastPlayerTouched.lock());
}

TEST_F(PuckAndPlayer, PuckPassesThroughTheBackAndBouncesOffTheFront) {
    auto ball = level->ball();
    auto p1 = level->player1; // faces right
    // Player 2 is put at the right end of its range, so that it is not what the puck meets first.
    level->player2->setPosition(level->player2->maxX - 2, 350);
    step(20);
    const float x = float(p1->x());
    const float y = float(p1->y());
    // From x - 45 the puck has to get past x + 30, more than 75 units, which it cannot do if the
    // character's body stops it.
    hangPuck(x - 45, y + 5);
    ball->setVelocity({250, 0});
    seconds(0.5);
    EXPECT_GT(ball->x(), x + 30) << "from behind it passes";
    EXPECT_FALSE(ball->lastPlayerTouched.lock()) << "a passing contact is no touch";
    hangPuck(x + 45, y + 5);
    ball->setVelocity({-250, 0});
    seconds(0.5);
    EXPECT_GT(ball->x(), x) << "from the front it bounces";
    EXPECT_EQ(ball->lastPlayerTouched.lock(), p1);
}

TEST_F(PuckAndPlayer, HardLandingsPlayTheBounceSparksMadeWithTheMatch) {
    auto ball = level->ball();
    const auto sparks = [&] { return level->getObjectsByType<veske::BounceEffect>(); };
    // This list is compared with later ones by pointer, so a spark that was replaced or added
    // during play would show up as a difference.
    const auto made = sparks();
    ASSERT_FALSE(made.empty()) << "made with the match, hidden";
    for (const auto& s : made) {
        EXPECT_FALSE(s->playing());
        EXPECT_FALSE(s->visible());
    }
    const double midX = (level->player1->x() + level->player2->x()) / 2;
    for (int landing = 0; landing < 3; ++landing) {
        SCOPED_TRACE(landing);
        // Halfway between the characters the puck comes down on the rink and not on a head.
        hangPuck(float(midX), 150);
        ball->setVelocity({0, 400});
        bool played = false;
        for (int i = 0; i < 60 && !played; ++i) {
            step(1);
            for (const auto& s : sparks()) {
                played = played || s->playing();
            }
        }
        EXPECT_TRUE(played) << "a hard landing sparks";
        EXPECT_EQ(sparks(), made) << "the same sparks play again, none is made";
        // The pause lets the sparks finish. One still playing would otherwise count for the next
        // landing.
        seconds(1);
    }
}

TEST_F(PuckAndPlayer, DelayedKickFiresWithinNineFramesOfThePress) {
    struct Case {
        int framesEarly;
        int kicks;
        bool armed;
    } cases[] = {{5, 1, false}, {10, 0, true}};
    for (const auto& c : cases) {
        auto p1 = level->player1;
        step(25); // past any earlier kick's delay
        // Both cases share one match and its running total, so kicks are counted from here.
        const int before = p1->kicksLanded();
        hangPuck(float(p1->x() + 200), float(p1->y() + 30));
        input->tap("kick", 2);
        step(1 + c.framesEarly);
        hangPuck(float(p1->x() + 50), float(p1->y() + 30));
        step(3);
        EXPECT_EQ(p1->kicksLanded() - before, c.kicks) << c.framesEarly;
        EXPECT_EQ(p1->useDelayedKick(), c.armed) << c.framesEarly;
        if (c.armed) {
            // The next press in range kicks at once, and the armed kick fires again right after.
            step(20);
            input->tap("kick", 2);
            step(3);
            EXPECT_EQ(p1->kicksLanded() - before, 2);
            EXPECT_FALSE(p1->useDelayedKick());
        }
    }
}

TEST_F(PuckAndPlayer, AHeaderSendsThePuckAwayFasterThan100) {
    auto ball = level->ball();
    auto p2 = level->player2;
    hangPuck(float(p2->x() - 6), float(p2->y() - 100));
    ball->enablePhysics();
    float fastest = 0;
    for (int i = 0; i < 40; ++i) {
        step(1);
        // Speeds count only from the first touch, so the speed of the fall cannot pass for that of
        // the header.
        if (ball->lastPlayerTouched.lock()) {
            fastest = std::max(fastest, ball->velocity().length());
        }
    }
    EXPECT_EQ(ball->lastPlayerTouched.lock(), p2);
    EXPECT_GT(fastest, 100.0f);
}

TEST_F(PuckAndPlayer, AJumpingHeaderSendsThePuckUpNoFasterThan300) {
    auto ball = level->ball();
    auto p2 = level->player2;
    // The puck drops onto the character as it takes off.
    hangPuck(float(p2->x() - 8), float(p2->y() - 110));
    ball->enablePhysics();
    input->press("jump", 2);
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        step(1);
        if (ball->lastPlayerTouched.lock()) {
            fastest = std::max(fastest, ball->velocity().length());
        }
    }
    input->release("jump", 2);
    EXPECT_EQ(ball->lastPlayerTouched.lock(), p2);
    EXPECT_GT(fastest, 60.0f);
    // The y axis points down, so a puck flying up has a negative velocity and the limit is a lower
    // bound.
    EXPECT_GE(ball->velocity().y, -300.0f) << "no faster than 300 upwards";
}

TEST_F(PuckAndPlayer, AStandingKickFromTheOwnHalfReachesTheOtherGoal) {
    auto p1 = level->player1;
    // At the left end of its range player 2 does not stand in front of the far goal.
    level->player2->setPosition(level->player2->minX + 5, 350);
    step(30);
    hangPuck(float(p1->x() + 40), float(p1->y() + 20));
    input->tap("kick", 2);
    step(2);
    ASSERT_EQ(p1->kicksLanded(), 1);
    const double mouth = level->branka2->x();
    double furthest = 0;
    for (int i = 0; i < 240 && level->player_1Score() == 0; ++i) {
        step(1);
        furthest = std::max(furthest, level->ball()->x());
    }
    // Either result will do. A goal ends the loop at once, perhaps before the puck was seen beyond
    // the mouth, and a puck that flies past without scoring has still gone far enough.
    EXPECT_TRUE(level->player_1Score() == 1 || furthest > mouth)
        << "the puck reached x " << furthest << ", the goal mouth is at " << mouth;
}

TEST_F(PuckAndPlayer, ArrowKeysOfTheDesktopDriveChannelTwo) {
    auto p2 = level->player2;
    const double x0 = p2->x();
    input->keyboard().keyDown(0x40000050); // SDLK_LEFT
    seconds(0.5);
    input->keyboard().keyUp(0x40000050);
    EXPECT_LT(p2->x(), x0 - 20);
    EXPECT_TRUE(p2->running() || p2->x() < x0);
}

} // namespace
