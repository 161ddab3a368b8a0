/*
 * Checks the rink's fixed bodies against a puck and a character. The goal tests cover its geometry
 * in both directions, the ball sensor it creates and keeps in step with itself, and the slope of
 * its roof. The parameterized throw test then sends each mover at one target after another and
 * sorts the result into an Outcome. Collision filters decide most of these results, and some are
 * class-wide static values read while an object is being built, so tests that change a mask put it
 * back afterwards.
 */
#include "RinkBodies.hpp"
#include "veske/WorldTestSupport.hpp"
#include "veske/objects/interactive/Collectible.hpp"
#include "veske/objects/obstacles/Obstacle.hpp"
#include "veske/objects/rink/BallSensor.hpp"
#include "veske/objects/rink/Branka.hpp"
#include "veske/objects/rink/PlayerBoundary.hpp"
#include "veske/objects/rink/Terrain.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using rinkbodies::Character;
using rinkbodies::Puck;
using worldtest::World;

// The goal is not yet in a level when it is returned, so a caller can still set its position
// before the sensor exists.
std::shared_ptr<veske::Branka> goal(bool mirrored, const platform::Value& params = {}) {
    return std::make_shared<veske::Branka>("goal", platform::Texture::empty(100, 110), 12, mirrored, params);
}

// Expected geometry for one direction. The tip, back wall and roof are offsets in the goal's own
// frame and do not change when the goal moves.
struct GoalCase {
    bool mirrored;
    double sensorCenterX; // relative to the goal's x
    platform::PhysVec2 tip;
    platform::PhysVec2 backWall;
    std::vector<platform::PhysVec2> roof;
};

std::ostream& operator<<(std::ostream& os, const GoalCase& c) {
    return os << (c.mirrored ? "mirrored" : "plain");
}

class GoalGeometry : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GoalGeometry, ShapesAndSensorFollowThePicture) {
    const GoalCase& c = GetParam();
    World world;
    auto g = world.add(goal(c.mirrored));
    // The position is set after the goal has joined the level, so the sensor already exists and
    // has to be moved along.
    g->setY(300);
    g->setX(200);

    const auto& shapes = g->body()->shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, platform::ShapeDef::Kind::Circle);
    EXPECT_EQ(shapes[0].radius, 3.0f);
    EXPECT_EQ(shapes[0].offset, c.tip);
    EXPECT_EQ(shapes[0].material.elasticity, 0.0f);
    // The wall is centred at x 110 and 20 wide, so it covers 100 to 120, directly behind the 100
    // wide picture. The mirrored one covers -20 to 0.
    EXPECT_EQ(shapes[1].width, 20.0f);
    EXPECT_EQ(shapes[1].height, 110.0f);
    EXPECT_EQ(shapes[1].offset, c.backWall);
    // Vector equality also compares the order of the points, so the outline has to start at the
    // expected corner.
    EXPECT_EQ(shapes[2].points, c.roof);
    EXPECT_EQ(g->body()->type(), platform::BodyType::Kinematic);

    auto sensor = g->sensor();
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->name(), "goalBallSens");
    EXPECT_EQ(sensor->width(), 76);
    EXPECT_EQ(sensor->height(), 104);
    EXPECT_EQ(sensor->body()->shapes()[0].width, 76.0f);
    EXPECT_TRUE(sensor->body()->shapes()[0].sensor);
    EXPECT_EQ(sensor->x(), 200 + c.sensorCenterX);
    // The sensor begins 6 below the goal's y and its centre lies half its height, 104 / 2 = 52,
    // further down. Its lower edge is then at 110, the height of the picture.
    EXPECT_EQ(sensor->y(), 300 + 6 + 52);

    g->setX(260);
    g->setY(280);
    EXPECT_EQ(sensor->x(), 260 + c.sensorCenterX) << "the sensor moves with the goal";
    EXPECT_EQ(sensor->y(), 280 + 58);
    // The physics body must follow as well; the object's own coordinates alone would not move the
    // contact area.
    EXPECT_FLOAT_EQ(sensor->body()->position().x, static_cast<float>(260 + c.sensorCenterX));

    // The kill is carried out during the next frame, so one has to run before the sensor is
    // checked.
    g->setKill(true);
    world.frame();
    EXPECT_TRUE(sensor->destroyed()) << "the sensor goes with its goal";
}

// Mirroring maps x to 100 - x: the tip goes from 3 to 97, the wall from 110 to -10 and the sensor
// from 62 to 38. The roof's corners are also listed in a new order, again starting at the upper
// left.
INSTANTIATE_TEST_SUITE_P(
    Rink, GoalGeometry,
    ::testing::Values(GoalCase{false, 62, {3, 3}, {110, 55}, {{1, 0}, {100, -80}, {100, 6}, {1, 6}}},
                      GoalCase{true, 38, {97, 3}, {-10, 55}, {{0, -80}, {99, 0}, {99, 6}, {0, 6}}}),
    [](const auto& param) { return std::string(param.param.mirrored ? "Mirrored" : "Plain"); });

TEST(Goal, APositionGivenBeforeItJoinsTheLevelPlacesTheSensor) {
    World world;
    // The x comes from the parameters and the y from a setter; both must reach the sensor when add
    // creates it.
    auto g = goal(false, platform::makeParams({{"x", 40}}));
    g->setY(100); // no sensor yet: only stored
    world.add(g);
    EXPECT_FLOAT_EQ(g->body()->position().y, 100.0f);
    EXPECT_EQ(g->sensor()->x(), 40 + 62);
    EXPECT_EQ(g->sensor()->y(), 100 + 58);
}

TEST(Goal, SensorFiresOncePerEntryOfThePuckOnly) {
    World world(0.04, 0); // no gravity: bodies are placed by hand
    auto g = world.add(goal(false));
    g->setPosition(0, 0);
    int touched = 0;
    g->sensor()->onSensorTouched_Sig().add([&] { ++touched; });

    // The goal stands at the origin, so its sensor covers x 24 to 100 and y 6 to 110, and (60, 60)
    // is well inside. The character goes first, while the count is still zero.
    auto player = world.add(std::make_shared<Character>(60, 60));
    world.frames(3);
    EXPECT_EQ(touched, 0) << "a character inside the goal is not noticed";

    auto puck = world.add(std::make_shared<Puck>(60, 60));
    world.frames(3);
    EXPECT_EQ(touched, 1);
    world.frames(3);
    EXPECT_EQ(touched, 1) << "staying inside is one entry";
    // Moves the puck clear of the sensor and lets frames run so that the contact ends. Without
    // that gap the return would not count as a new entry.
    puck->setPosition(-200, 60);
    world.frames(2);
    puck->setPosition(60, 60);
    world.frames(2);
    EXPECT_EQ(touched, 2);
}

TEST(Goal, APuckOnTheRoofSlidesTowardsTheMouth) {
    World world;
    auto g = world.add(goal(false));
    g->setPosition(0, 200);
    // Above the middle of the roof (which runs from y 200 at the mouth to 120 at the back).
    auto puck = world.add(std::make_shared<Puck>(50, 120));
    int frames = 0;
    // The frame limit ends the loop if the puck gets stuck, and the check after the loop turns
    // that into a failure. At x 50 the roof is near y 160, so the puck first drops a short way.
    while (puck->x() > 5 && frames < 120) {
        world.frame();
        ++frames;
        ASSERT_LT(puck->y(), 200.0) << "it rides the roof down to the mouth";
        ASSERT_LE(puck->x(), 50.0 + 1e-3) << "never towards the back";
    }
    EXPECT_LT(frames, 120);
}

// What the rink's fixed bodies do to a puck and a character thrown at them.
enum class Outcome { Collide, PassThrough, Noticed, NotNoticed };

// The factory adds the target to the world itself. Targets that report a touch connect the notice
// callback, and solid ones ignore it.
struct MeetCase {
    const char* name;
    std::function<std::shared_ptr<platform::GameObject>(World&, std::function<void()> notice)> make;
    Outcome forPuck;
    Outcome forPlayer;
};

std::ostream& operator<<(std::ostream& os, const MeetCase& c) {
    return os << c.name;
}

class WhatMeetsWhat : public ::testing::TestWithParam<MeetCase> {};

// Each throw gets its own world, so the puck and the character never meet each other or a target
// moved by an earlier throw.
Outcome throwAt(const MeetCase& c, bool puck) {
    World world(0.04, 0);
    bool noticed = false;
    auto target = c.make(world, [&] { noticed = true; });
    std::shared_ptr<veske::PhysicsObject> mover;
    if (puck) {
        mover = world.add(std::make_shared<Puck>(0, 0));
    } else {
        mover = world.add(std::make_shared<Character>(0, 0));
    }
    mover->setVelocity({0, 300});
    world.frames(30); // 0.04 s steps: 360 px of free flight
    if (noticed) {
        return Outcome::Noticed;
    }
    // A mover passes through a sensor, so its position would read as PassThrough. The target's
    // type is checked first to tell an unnoticed sensor from a body that simply let the mover by.
    const bool sensor =
        dynamic_cast<veske::BallSensor*>(target.get()) || dynamic_cast<veske::Collectible*>(target.get());
    if (sensor) {
        return Outcome::NotNoticed;
    }
    // The deepest target, the 60 wide round obstacle, ends at y 130. A character of radius 20 is
    // clear of it at 150, while a free flight reaches 360.
    return mover->y() > 150 ? Outcome::PassThrough : Outcome::Collide;
}

TEST_P(WhatMeetsWhat, PuckAndCharacter) {
    EXPECT_EQ(throwAt(GetParam(), true), GetParam().forPuck) << "puck";
    EXPECT_EQ(throwAt(GetParam(), false), GetParam().forPlayer) << "character";
}

const platform::Value AT_100 = platform::makeParams({{"x", 0}, {"y", 100}, {"width", 200}, {"height", 20}});

INSTANTIATE_TEST_SUITE_P(
    Rink, WhatMeetsWhat,
    ::testing::Values(
        MeetCase{"Floor",
                 [](World& w, auto) { return w.add(std::make_shared<veske::Terrain>("floor", AT_100)); },
                 Outcome::Collide, Outcome::Collide},
        MeetCase{"MatchWall",
                 [](World& w, auto) {
                     veske::Boundary::COLLISION_GROUP = 1;
                     // The mask must be set before the wall is built. 6 is 2 + 4, two group bits.
                     // It goes back to all bits afterwards because the static value outlives this
                     // test.
                     veske::Boundary::COLLISION_MASK = 6;
                     auto wall = w.add(std::make_shared<veske::Boundary>("wall", AT_100));
                     veske::Boundary::COLLISION_MASK = 0xFFFFFFFFu;
                     return wall;
                 },
                 Outcome::Collide, Outcome::Collide},
        MeetCase{"PlayersOnlyWall",
                 [](World& w, auto) { return w.add(std::make_shared<veske::PlayerBoundary>("pb", AT_100)); },
                 Outcome::PassThrough, Outcome::Collide},
        MeetCase{"Obstacle",
                 [](World& w, auto) {
                     // The obstacle's mask is 4 alone, which lets the puck's group collide and
                     // leaves the character's out.
                     return w.add(std::make_shared<veske::RoundObstacle>(
                         "obstacle", platform::Texture::empty(60, 60),
                         platform::makeParams({{"x", 0}, {"y", 100}})));
                 },
                 Outcome::Collide, Outcome::PassThrough},
        MeetCase{"GoalSensor",
                 [](World& w, std::function<void()> notice) {
                     auto s = w.add(std::make_shared<veske::BallSensor>("sensor", AT_100));
                     s->onSensorTouched_Sig().add(notice);
                     return s;
                 },
                 Outcome::Noticed, Outcome::NotNoticed},
        MeetCase{"PickUp",
                 [](World& w, std::function<void()> notice) {
                     // These class-wide defaults have to be in place while the collectible is
                     // built and added; they return to 0 afterwards so that other collectibles are
                     // not affected.
                     veske::Collectible::defaultSensorGroup = veske::CollisionConstants::COLLECTIBLE_GROUP;
                     veske::Collectible::defaultSensorMask = veske::CollisionConstants::COLLECTIBLE_MASK;
                     auto c = std::make_shared<veske::Collectible>(
                         "collectible", platform::makeParams({{"x", 0}, {"y", 100}, {"radius", 30}}));
                     // Set before add, since that is where the body is created.
                     c->setInitBodyType(platform::BodyType::Static);
                     c->setCollectibleOnCollision(true);
                     c->onCollected_Sig().add(
                         [notice](veske::Collectible&, platform::GameObject*) { notice(); });
                     w.add(c);
                     veske::Collectible::defaultSensorGroup = 0;
                     veske::Collectible::defaultSensorMask = 0;
                     return c;
                 },
                 Outcome::Noticed, Outcome::NotNoticed}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Rink, TwoCharactersOverlapFreely) {
    World world(0.04, 0);
    auto a = world.add(std::make_shared<Character>(0, 0));
    auto b = world.add(std::make_shared<Character>(200, 0));
    a->setVelocity({300, 0});
    world.frames(30);
    // Two circles of radius 20 would touch when the first reaches x 160. Getting past 250 with the
    // second still at 200 shows that neither blocks nor pushes the other.
    EXPECT_GT(a->x(), 250.0);
    EXPECT_FLOAT_EQ(static_cast<float>(b->x()), 200.0f);
}

TEST(Boundary, ClassWideMaskCountsOnlyForBoundariesBuiltAfterwards) {
    World world;
    auto before = world.add(std::make_shared<veske::Boundary>("before", AT_100));
    veske::Boundary::COLLISION_MASK = 6;
    auto after = world.add(std::make_shared<veske::Boundary>("after", AT_100));
    veske::Boundary::COLLISION_MASK = 0xFFFFFFFFu;
    // The first boundary keeps the mask it was built with, although the static value has changed
    // twice since.
    EXPECT_EQ(before->body()->shapes()[0].filter, platform::Filter::of(1, 0xFFFFFFFFu));
    EXPECT_EQ(after->body()->shapes()[0].filter, platform::Filter::of(1, 6));
    EXPECT_EQ(after->body()->type(), platform::BodyType::Static);
}

} // namespace
