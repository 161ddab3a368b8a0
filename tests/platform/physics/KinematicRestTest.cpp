#include "RinkBodies.hpp"

#include <gtest/gtest.h>

using namespace rinktest;

namespace {

// A kinematic body that stands still rests between steps; it must still stop what falls on it and
// move again as soon as it is given a velocity.
TEST(KinematicRest, AStillGoalBarStopsThePuckAndMovesWhenGivenAVelocity) {
    Space space(SpaceDef{.gravity = {0, 300}});
    BodyDef barDef = defOf(Kind::Floor, {0, 200});
    barDef.type = BodyType::Kinematic;
    barDef.shapes = {ShapeDef::box(200, 20).withFilter(TERRAIN)};
    // Made first, the bar ends the body list: the order in which a still body may rest.
    auto bar = space.createBody(barDef);
    run(space, 50); // long still before anything reaches it
    auto puck = space.createBody(defOf(Kind::Puck, {0, 0}));
    Recorder puckEvents(*puck);

    run(space, 200);
    ASSERT_FALSE(puckEvents.begins.empty()); // it may bounce first
    EXPECT_LT(puck->position().y, bar->position().y);
    EXPECT_GT(puck->position().y, bar->position().y - 20);
    EXPECT_NEAR(puck->linearVelocity().y, 0.0f, 1.0f);
    EXPECT_EQ(bar->position().y, 200.0f);

    bar->setLinearVelocity({50, 0});
    run(space, 10);
    EXPECT_NEAR(bar->position().x, 50 * 10 * 0.04f, 0.01f);

    bar->setLinearVelocity({0, 0});
    const PhysVec2 stopped = bar->position();
    run(space, 10);
    EXPECT_EQ(bar->position().x, stopped.x);
    EXPECT_EQ(bar->position().y, stopped.y);
}

// A goal sensor that never moves still reports the puck that enters it.
TEST(KinematicRest, AStillGoalSensorStillSeesThePuck) {
    Space space;
    auto sensor = space.createBody(defOf(Kind::GoalSensor, {300, 0}));
    Recorder sensorEvents(*sensor);
    run(space, 20);
    BodyDef puckDef = defOf(Kind::Puck, {0, 0});
    puckDef.linearVelocity = {400, 0};
    auto puck = space.createBody(puckDef);

    run(space, 20);
    EXPECT_EQ(sensorEvents.begins.size(), 1u);
}

} // namespace
