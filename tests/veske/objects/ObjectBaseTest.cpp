/*
 * Checks how physics objects turn their construction parameters into body shapes, what a size
 * change does once the body exists, and how a game object plays sounds and takes over a
 * projectile's picture. Each test makes its own World and hands the object to world.add, which
 * builds the body; parameters therefore have to be set before that call. The sound test replaces
 * the engine's sound manager with one on a hand-moved clock, so the end of a sound is decided by
 * the test.
 */
#include "veske/WorldTestSupport.hpp"
#include "veske/objects/GamePhysicsObject.hpp"
#include "veske/objects/PhysInvisibleObject.hpp"

#include "platform/display/Sprite.hpp"
#include "platform/error/Error.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/sound/SoundManager.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>

namespace {

using platform::PhysVec2;
using platform::ShapeDef;
using worldtest::World;

// Keeps the corners in the order given, which matters because the order decides whether the
// outline crosses itself.
platform::Value pointList(std::initializer_list<PhysVec2> pts) {
    auto list = platform::Value::array();
    for (const auto& p : pts) {
        list.push(platform::makeParams({{"x", p.x}, {"y", p.y}}));
    }
    return list;
}

// One parameter set with the shapes it must produce, in order. Cases whose first shape is not a
// box leave boxWidth at 0, since it is not read for them.
struct ShapeCase {
    const char* name;
    platform::Value params;
    std::vector<ShapeDef::Kind> kinds;
    float boxWidth; // of the first shape when it is a box
};

// GoogleTest prints the parameter through this operator when a case fails; without it the report
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << c.name;
}

class InvisibleShape : public ::testing::TestWithParam<ShapeCase> {};

// The cases pin the precedence. Triangle passes points and a radius of 12 and still becomes a
// polygon, so points win over radius. A single point does not count, and that case falls through
// to the box.
TEST_P(InvisibleShape, PointsThenRadiusThenBox) {
    World world;
    auto o = world.add(std::make_shared<veske::PhysInvisibleObject>("o", GetParam().params));
    std::vector<ShapeDef::Kind> kinds;
    for (const auto& s : o->body()->shapes()) {
        kinds.push_back(s.kind);
    }
    EXPECT_EQ(kinds, GetParam().kinds);
    if (kinds.front() == ShapeDef::Kind::Box) {
        EXPECT_EQ(o->body()->shapes()[0].width, GetParam().boxWidth);
        // No case passes a height, so both boxes are expected to have the default of 30.
        EXPECT_EQ(o->body()->shapes()[0].height, 30.0f);
    }
    EXPECT_EQ(o->body()->type(), platform::BodyType::Dynamic);
    EXPECT_EQ(o->body()->shapes()[0].filter, platform::Filter::of(1, 0xFFFFFFFFu));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, InvisibleShape,
    ::testing::Values(
        ShapeCase{"Nothing", platform::makeParams({}), {ShapeDef::Kind::Box}, 30},
        ShapeCase{"OnePointIsIgnored",
                  platform::makeParams({{"points", pointList({{0, 0}})}, {"width", 50}}),
                  {ShapeDef::Kind::Box},
                  50},
        ShapeCase{"Radius", platform::makeParams({{"radius", 12}}), {ShapeDef::Kind::Circle}, 0},
        ShapeCase{"Triangle",
                  platform::makeParams({{"points", pointList({{0, 0}, {40, 0}, {0, 40}})}, {"radius", 12}}),
                  {ShapeDef::Kind::Polygon},
                  0},
        // An L of six corners: cut into convex pieces.
        ShapeCase{"ConcaveL",
                  platform::makeParams(
                      {{"points", pointList({{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}})}}),
                  {ShapeDef::Kind::Polygon, ShapeDef::Kind::Polygon, ShapeDef::Kind::Polygon,
                   ShapeDef::Kind::Polygon},
                  0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(InvisibleObject, ASelfCrossingPolygonIsRefused) {
    World world;
    // The edges (0,0)-(40,40) and (40,0)-(0,40) cross at (20,20). The same four corners listed
    // around the square would be a valid outline.
    auto bowtie = std::make_shared<veske::PhysInvisibleObject>(
        "bowtie", platform::makeParams({{"points", pointList({{0, 0}, {40, 40}, {40, 0}, {0, 40}})}}));
    try {
        world.add(bowtie);
        // Reached only when add returns normally, so a missing exception cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid polygon/polyline");
    }
    EXPECT_EQ(bowtie->body(), nullptr);
}

TEST(InvisibleObject, SizeSetAfterTheBodyExistsOnlyWarns) {
    std::vector<std::string> traces;
    // The hook is static and captures a local vector by reference. It has to be cleared before the
    // test ends, or a later warning would write to a vector that no longer exists.
    veske::PhysInvisibleObject::trace = [&](const std::string& t) { traces.push_back(t); };
    World world;
    auto o = std::make_shared<veske::PhysInvisibleObject>("wall");
    o->setWidth(80); // before: counts, no warning
    world.add(o);
    o->setWidth(10);
    // The flag silences the height warning but not the radius one. Of the three late calls, width
    // and radius therefore leave the two expected traces.
    veske::PhysInvisibleObject::hideParamWarnings = true;
    o->setHeight(10);
    o->setRadius(5);
    veske::PhysInvisibleObject::hideParamWarnings = false;
    veske::PhysInvisibleObject::trace = nullptr;

    EXPECT_EQ(o->body()->shapes()[0].width, 80.0f);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(
        traces[0],
        "Warning: You cannot set wall width after it has been created. Please set it in the constructor.");
    EXPECT_EQ(
        traces[1],
        "Warning: You cannot set wall radius after it has been created. Please set it in the constructor.");
}

// Overrides nothing, so the tests see the behaviour of the base class itself.
class Thing : public veske::GamePhysicsObject {
public:
    using GamePhysicsObject::GamePhysicsObject;
};

TEST(GamePhysicsObject, AVolumeOtherThanOneSticksToTheSoundAndOnceMeansNotWhilePlaying) {
    World world;
    // The backend reads this variable through the lambda. Moving it more than the sound's 1.0 s
    // forward ends the voice that is playing.
    double now = 0;
    auto backend = std::make_unique<platform::NullSoundBackend>([&] { return now; });
    // Taken before the move, because the sound manager owns the backend afterwards.
    auto* recorder = backend.get();
    world.engine.setSound(std::make_unique<platform::SoundManager>(std::move(backend)));
    platform::SoundSource source;
    source.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
    source.duration = 1.0;
    ASSERT_TRUE(world.engine.sound().addSound("Kick", source, "SFX"));
    auto thing = world.add(
        std::make_shared<Thing>("thing", platform::makeParams({{"x", 10}, {"width", 10}, {"height", 10}})));
    EXPECT_EQ(thing->stateReference(), world.level);

    thing->playSound("Kick");
    // Later gains are compared with this one, so the test does not depend on what the base gain
    // is.
    const float full = recorder->lastVoice("Kick")->request.gain;
    now = 2.0;
    thing->playSound("Kick", 0.5f);
    EXPECT_FLOAT_EQ(recorder->lastVoice("Kick")->request.gain, full / 2);
    EXPECT_FLOAT_EQ(world.engine.sound().getSound("Kick")->volume(), 0.5f);
    // The second voice started at 2.0 and runs until 3.0, while the clock still stands at 2.0. The
    // call is dropped and the count stays at 2.
    thing->playSoundOnce("Kick"); // still playing
    EXPECT_EQ(recorder->playCount("Kick"), 2);
    now = 4.0;
    thing->playSoundOnce("Kick"); // volume 1 writes nothing: the 0.5 stays
    EXPECT_EQ(recorder->playCount("Kick"), 3);
    EXPECT_FLOAT_EQ(recorder->lastVoice("Kick")->request.gain, full / 2);
    now = 6.0;
    // A volume above 1 is not clamped: the gain becomes twice the full one.
    thing->playSound("Kick", 2.0f);
    EXPECT_FLOAT_EQ(recorder->lastVoice("Kick")->request.gain, full * 2);
    thing->playSound("Nothing"); // no such sound: nothing
    // Four voices were started, at 0, 2, 4 and 6 seconds; the unknown name added none.
    EXPECT_EQ(recorder->voices().size(), 4u);
}

// A projectile whose picture, angle and position are set directly by the test. The remaining
// overrides return constants or do nothing.
class Dart : public veske::IProjectile {
public:
    platform::DisplayObjectPtr graphic = std::make_shared<platform::Sprite>();
    double rotation = 0;
    PhysVec2 at{};
    platform::DisplayObjectPtr getStickyGraphic() override { return graphic; }
    double getRotation() const override { return rotation; }
    PhysVec2 getPosition() const override { return at; }
    PhysVec2 getVelocity() const override { return {}; }
    bool isStuckToBody() const override { return false; }
    void setStuckToBody(bool) override {}
    bool isSticky() const override { return true; }
    void setSticky(bool) override {}
    double stickyTreshold() const override { return 0; }
    void remove() override {}
};

TEST(GamePhysicsObject, WeldingMovesOnlyThePictureIntoTheObjectsFrame) {
    World world(0.04, 0);
    auto thing = world.add(std::make_shared<Thing>(
        "thing",
        platform::makeParams({{"x", 100}, {"y", 50}, {"rotation", 30}, {"width", 10}, {"height", 10}})));
    Dart dart;
    // The point is given in the object's own frame and converted to world coordinates, so the weld
    // must get back to (5, 0) whatever the object's position and 30 degree turn are.
    dart.at = thing->body()->localToWorld({5, 0});
    dart.rotation = 30;
    thing->weldInProjectile(dart);
    platform::Matrix m = dart.graphic->transformationMatrix();
    EXPECT_NEAR(m.a, 1, 1e-6) << "same rotation: a pure translation";
    EXPECT_NEAR(m.b, 0, 1e-6);
    EXPECT_NEAR(m.tx, 5, 1e-4);
    EXPECT_NEAR(m.ty, 0, 1e-4);

    // 120 degrees in the world less the object's 30 leaves 90. Object angles are in degrees, while
    // the picture's rotation is in radians, hence pi / 2.
    dart.rotation = 120;
    thing->weldInProjectile(dart);
    EXPECT_NEAR(dart.graphic->rotation(), std::numbers::pi / 2, 1e-6);
}

} // namespace
