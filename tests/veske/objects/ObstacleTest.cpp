/*
 * Checks the three obstacle forms: the square each one uses for its intersection test, the shapes
 * and collision filter of its body, and its picture. Sizes come from an empty texture of known
 * dimensions, while position and rotation come from parameters. The intersection square and the
 * physical shapes are separate things, so a rectangle or capsule can report a hit on a spot its
 * body does not cover.
 */
#include "veske/objects/obstacles/Obstacle.hpp"
#include "veske/WorldTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using worldtest::World;

platform::Value at(double x, double y) {
    return platform::makeParams({{"x", x}, {"y", y}});
}

// Holds a factory instead of an object, so that each case builds its obstacle inside the test and
// adds it to that test's own World.
struct IntersectCase {
    const char* name;
    std::function<std::shared_ptr<veske::Obstacle>()> make;
    platform::Rectangle rect;
    bool hits;
};

std::ostream& operator<<(std::ostream& os, const IntersectCase& c) {
    return os << c.name;
}

class Intersects : public ::testing::TestWithParam<IntersectCase> {};

// A rectangle that merely touches the square counts as a hit.
TEST_P(Intersects, TheTestSquareCountsItsEdges) {
    World world;
    auto obstacle = world.add(GetParam().make());
    EXPECT_EQ(obstacle->intersects(GetParam().rect), GetParam().hits);
}

auto round60 = [] {
    return std::make_shared<veske::RoundObstacle>("o", platform::Texture::empty(60, 60), at(100, 100));
};
auto rect80x20 = [] {
    return std::make_shared<veske::RectangleObstacle>("o", platform::Texture::empty(80, 20), at(200, 100));
};
auto capsule100x40 = [] {
    return std::make_shared<veske::RoundedObstacle>("o", platform::Texture::empty(100, 40), at(0, 0));
};

// Neighbouring cases differ by one pixel to pin the border. For the round obstacle the top edge is
// at 100 - 30 = 70: a rectangle from y 30 with height 40 ends at 70 and hits, and one from y 29
// ends at 69 and misses.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, Intersects,
    ::testing::Values(
        // Round, 60 wide at (100, 100): half-side 30.
        IntersectCase{"RoundLeftEdgeTouches", round60, {130, 80, 40, 40}, true},
        IntersectCase{"RoundOnePixelRight", round60, {131, 80, 40, 40}, false},
        IntersectCase{"RoundBottomTouchesTop", round60, {90, 30, 20, 40}, true},
        IntersectCase{"RoundAbove", round60, {90, 29, 20, 40}, false},
        // Rectangle 80 x 20 at (200, 100): the full width on both axes, 120..280 x 20..180.
        IntersectCase{"RectangleRightEdge", rect80x20, {280, 100, 10, 10}, true},
        IntersectCase{"RectanglePastRight", rect80x20, {281, 100, 10, 10}, false},
        IntersectCase{"RectangleLeftEdge", rect80x20, {110, 100, 10, 10}, true},
        IntersectCase{"RectangleTopOfSquare", rect80x20, {200, 10, 10, 10}, true},
        IntersectCase{"RectangleAboveSquare", rect80x20, {200, 9, 10, 10}, false},
        IntersectCase{"RectangleBottomOfSquare", rect80x20, {200, 180, 10, 10}, true},
        IntersectCase{"RectangleBelowSquare", rect80x20, {200, 181, 10, 10}, false},
        // Capsule 100 x 40: half-side 50 on both axes, not the height.
        IntersectCase{"CapsuleBelowItsPictureInsideSquare", capsule100x40, {-5, 45, 10, 10}, true},
        IntersectCase{"CapsuleOutsideSquare", capsule100x40, {-5, 51, 10, 10}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Obstacles, CapsuleIsTwoCirclesAndABox) {
    World world;
    auto capsule = world.add(capsule100x40());
    const auto& s = capsule->body()->shapes();
    ASSERT_EQ(s.size(), 3u);
    // The circles take half the height, 40 / 2 = 20, as radius. Their centres sit at 50 - 20 = 30
    // on either side of the middle, and the box fills the 100 - 40 = 60 between them.
    EXPECT_EQ(s[0].kind, platform::ShapeDef::Kind::Circle);
    EXPECT_EQ(s[0].radius, 20.0f);
    EXPECT_EQ(s[0].offset, (platform::PhysVec2{30, 0}));
    EXPECT_EQ(s[1].offset, (platform::PhysVec2{-30, 0}));
    EXPECT_EQ(s[2].kind, platform::ShapeDef::Kind::Box);
    EXPECT_EQ(s[2].width, 60.0f);
    EXPECT_EQ(s[2].height, 40.0f);
    EXPECT_EQ(s[2].offset, (platform::PhysVec2{0, 0}));
    // Filters belong to shapes, not to the body, so each of the three must carry the same one.
    for (const auto& shape : s) {
        EXPECT_EQ(shape.filter, platform::Filter::of(32, 4));
    }
    EXPECT_EQ(capsule->body()->type(), platform::BodyType::Static);
}

TEST(Obstacles, ACapsuleNoWiderThanTallIsACircle) {
    World world;
    // At width 40 nothing is left for a box between the circles, and at 30 the length would be
    // negative.
    for (double w : {40.0, 30.0}) {
        auto c = world.add(
            std::make_shared<veske::RoundedObstacle>("o", platform::Texture::empty(w, 40), at(0, 0)));
        const auto& s = c->body()->shapes();
        ASSERT_EQ(s.size(), 1u) << w;
        EXPECT_EQ(s[0].kind, platform::ShapeDef::Kind::Circle);
        // The radius follows the width, halved as an integer: 40 gives 20 and 30 gives 15,
        // although the height is 40 both times.
        EXPECT_EQ(s[0].radius, static_cast<float>(static_cast<int>(w) >> 1));
    }
}

TEST(Obstacles, RotationTurnsTheBodyAndThePictureIsTheArt) {
    World world;
    auto o = world.add(std::make_shared<veske::RectangleObstacle>(
        "o", platform::Texture::empty(80, 20),
        platform::makeParams({{"x", 10}, {"y", 20}, {"rotation", 30}})));
    EXPECT_FLOAT_EQ(o->body()->angle(), 30.0f);
    // Compares pointers: the view is the image object itself, not a container around it.
    EXPECT_EQ(o->view(), o->image());
    EXPECT_EQ(o->width(), 80);
}

} // namespace
