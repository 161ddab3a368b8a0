/*
 * Sends one kind of body into another in a real Box2D world and checks whether it stops, bounces
 * or passes, and whether both bodies hear of the contact. Each table row names a mover, a target
 * and the expected result, and defOf builds the two bodies with the game's own filters, so a
 * changed collision mask shows up here as a failing row. The recorders are attached before the
 * first step, since they keep only what is fired after that, and the state is judged once, after 2
 * s of simulated time.
 */
#include "RinkBodies.hpp"

#include <gtest/gtest.h>

#include <ostream>

using namespace rinktest;

namespace {

enum class Outcome { Stops, Bounces, Passes };

struct MatrixCase {
    const char* name;
    Kind mover;
    Kind target;
    // Checked for sideways throws; a floor row is judged by its resting height and speed instead.
    Outcome outcome;
    bool noticed; // begins reach both bodies
};

// GoogleTest prints the parameter of a failing case through this operator; without it the output
// would be the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const MatrixCase& c) {
    return os << c.name;
}

class CollisionMatrix : public ::testing::TestWithParam<MatrixCase> {};

// The floor case drops the mover under gravity; every other case throws it sideways at the target
// in a weightless space.
TEST_P(CollisionMatrix, MoverMeetsTarget) {
    const MatrixCase& c = GetParam();
    const bool drop = c.target == Kind::Floor;
    Space space(SpaceDef{.gravity = drop ? PhysVec2{0, 300} : PhysVec2{0, 0}});
    auto target = space.createBody(defOf(c.target, drop ? PhysVec2{0, 100} : PhysVec2{150, 0}));
    BodyDef moverDef = defOf(c.mover, {0, 0});
    // At 300 px/s a free mover covers 12 px per step and 600 px in the 50 steps, well past the
    // target at 150.
    moverDef.linearVelocity = drop ? PhysVec2{0, 0} : PhysVec2{300, 0};
    auto mover = space.createBody(moverDef);
    target->setGravityScale(0);
    Recorder moverEvents(*mover);
    Recorder targetEvents(*target);

    run(space, 50);

    if (drop) {
        // Standing: at rest with its lowest point on the floor's top (y 55).
        const float bottom = c.mover == Kind::Player ? 28.8f + 8.8f : 6.0f;
        // With y growing downwards, the puck should rest near 55 - 6 = 49 and the player, measured
        // from the head's centre, near 55 - 37.6 = 17.4.
        EXPECT_NEAR(mover->position().y + bottom, 55.0f, 1.0f);
        EXPECT_NEAR(mover->linearVelocity().y, 0.0f, 1.0f);
    } else {
        // Positions are compared with where the target is now, because a dynamic target may have
        // been pushed along.
        switch (c.outcome) {
        case Outcome::Stops:
            EXPECT_LT(mover->position().x, target->position().x);
            break;
        case Outcome::Bounces:
            EXPECT_LT(mover->position().x, target->position().x);
            EXPECT_LT(mover->linearVelocity().x, -10.0f);
            break;
        case Outcome::Passes:
            EXPECT_GT(mover->position().x, target->position().x + 100.0f);
            // An unchanged speed rules out a contact that let the mover through but slowed it.
            EXPECT_NEAR(mover->linearVelocity().x, 300.0f, 1.0f);
            break;
        }
    }
    // Landing may bounce a few times before the mover settles: every bounce is a real end and begin.
    EXPECT_EQ(!moverEvents.begins.empty(), c.noticed);
    EXPECT_EQ(moverEvents.begins.size(), targetEvents.begins.size());
    // Without gravity nothing brings the mover back, so a second begin would mean one meeting was
    // reported twice.
    if (!drop && c.noticed) {
        EXPECT_EQ(moverEvents.begins.size(), 1u);
    }
}

// The lambda at the end makes each row's name part of the test's name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    GameBits, CollisionMatrix,
    ::testing::Values(MatrixCase{"PlayerStandsOnFloor", Kind::Player, Kind::Floor, Outcome::Stops, true},
                      MatrixCase{"PuckLiesOnFloor", Kind::Puck, Kind::Floor, Outcome::Stops, true},
                      MatrixCase{"PlayersPassEachOther", Kind::Player, Kind::Player, Outcome::Passes, false},
                      MatrixCase{"PlayerWallStopsPlayer", Kind::Player, Kind::PlayerWall, Outcome::Stops, true},
                      MatrixCase{"PuckPassesPlayerWall", Kind::Puck, Kind::PlayerWall, Outcome::Passes, false},
                      MatrixCase{"ObstacleBouncesPuck", Kind::Puck, Kind::Obstacle, Outcome::Bounces, true},
                      MatrixCase{"PlayerPassesObstacle", Kind::Player, Kind::Obstacle, Outcome::Passes, false},
                      MatrixCase{"PlayerStopsPuck", Kind::Puck, Kind::Player, Outcome::Bounces, true},
                      MatrixCase{"GoalSensorNoticesPuck", Kind::Puck, Kind::GoalSensor, Outcome::Passes, true},
                      MatrixCase{"GoalSensorIgnoresPlayer", Kind::Player, Kind::GoalSensor, Outcome::Passes, false},
                      MatrixCase{"PickUpNoticesPuck", Kind::Puck, Kind::PickUp, Outcome::Passes, true},
                      MatrixCase{"PickUpIgnoresPlayer", Kind::Player, Kind::PickUp, Outcome::Passes, false}),
    [](const ::testing::TestParamInfo<MatrixCase>& p) { return std::string(p.param.name); });

} // namespace
