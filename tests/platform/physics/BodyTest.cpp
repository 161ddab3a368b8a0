#include "RinkBodies.hpp"

#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

#include <box2d/b2_timer.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace rinktest;

namespace {

BodyDef dynamicBox(PhysVec2 at, float w = 20, float h = 20) {
    BodyDef d;
    d.type = BodyType::Dynamic;
    d.position = at;
    d.shapes = {ShapeDef::box(w, h)};
    return d;
}

// Pixels, degrees and seconds in and out; Box2D's metres never show.
TEST(Units, GravityScaleVelocityAndAngleInPixelsAndDegrees) {
    for (float scale : {0.0f, 0.45f, 1.4f}) {
        SCOPED_TRACE(scale);
        Space space(SpaceDef{.gravity = {0, 300}});
        BodyDef d = dynamicBox({100, 50});
        d.gravityScale = scale;
        d.angle = 90;
        d.angularVelocity = 45;
        auto body = space.createBody(d);
        run(space, 25); // 1 s
        EXPECT_NEAR(body->linearVelocity().y, 300.0f * scale, 0.01f);
        EXPECT_NEAR(body->position().y, 50.0f + 150.0f * scale, 300.0f * scale * 0.04f);
        EXPECT_NEAR(body->angle(), 135.0f, 0.01f);
        EXPECT_NEAR(body->localToWorld({10, 0}).y, body->position().y + 10.0f * std::sin(135.0f * 3.14159265f / 180.0f),
                    1e-3f);
    }
}

// Mass is density x area in px^2; an impulse of mass x px/s changes the velocity by impulse / mass.
TEST(Units, MassAndImpulseFollowThePixelConvention) {
    Space space;
    BodyDef d = dynamicBox({0, 0}, 20, 10);
    d.shapes[0].material.density = 0.8f;
    auto body = space.createBody(d);
    EXPECT_NEAR(body->mass(), 0.8f * 200.0f, 0.01f);

    body->applyLinearImpulseToCenter({160.0f * 25.0f, -160.0f * 5.0f});
    EXPECT_NEAR(body->linearVelocity().x, 25.0f, 1e-3f);
    EXPECT_NEAR(body->linearVelocity().y, -5.0f, 1e-3f);

    // Moment of inertia of a w x h box: m (w^2 + h^2) / 12.
    const float inertia = 160.0f * (400.0f + 100.0f) / 12.0f;
    body->applyAngularImpulse(inertia * 90.0f);
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 0.01f);
}

TEST(Shapes, BadShapesAreRefusedBeforeBox2DMendsThem) {
    struct Case {
        const char* name;
        ShapeDef shape;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {"square", ShapeDef::polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), nullptr},
        {"square, other winding", ShapeDef::polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), nullptr},
        {"roof quad", ShapeDef::polygon({{0, 0}, {100, -80}, {100, 0}, {0, 6}}), nullptr},
        {"two points", ShapeDef::polygon({{0, 0}, {10, 0}}), "Invalid polygon/polyline"},
        {"repeated point", ShapeDef::polygon({{0, 0}, {10, 0}, {10, 0}, {0, 10}}), "Invalid polygon/polyline"},
        {"on a line", ShapeDef::polygon({{0, 0}, {10, 0}, {20, 0}}), "Invalid polygon/polyline"},
        {"concave", ShapeDef::polygon({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}), "Invalid polygon/polyline"},
        {"crossed", ShapeDef::polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), "Invalid polygon/polyline"},
        {"nine points",
         ShapeDef::polygon({{10, 0}, {8, 6}, {3, 9}, {-3, 9}, {-8, 6}, {-10, 0}, {-8, -6}, {0, -10}, {8, -6}}),
         "Invalid polygon/polyline"},
        {"zero radius", ShapeDef::circle(0), "Invalid shape size"},
        {"flat box", ShapeDef::box(10, 0), "Invalid shape size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Space space;
        BodyDef d;
        d.shapes = {c.shape};
        if (!c.message) {
            EXPECT_NO_THROW(space.createBody(d));
            continue;
        }
        try {
            space.createBody(d);
            ADD_FAILURE() << "accepted";
        } catch (const platform::ArgumentError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(space.bodyCount(), 0u);
        // Reshaping checks the same way and leaves the body as it was.
        d.shapes = {ShapeDef::box(10, 10)};
        auto body = space.createBody(d);
        EXPECT_THROW(body->setShapes({c.shape}), platform::ArgumentError);
        EXPECT_EQ(body->shapes()[0].kind, ShapeDef::Kind::Box);
    }
}

// A rule runs inside the step: what it asks of the world waits for the step's end, and an error it
// raises comes out of step() once the world is consistent again.
TEST(Locking, WorkAskedForInsideAStepIsDoneWhenItEnds) {
    Space space;
    auto wall = space.createBody(defOf(Kind::PlayerWall, {100, 0}));
    wall->setCallbackTags(ONEWAY_TAG);
    BodyDef pd = defOf(Kind::Player, {60, 0});
    pd.callbackTags = BALL_TAG;
    pd.linearVelocity = {200, 0};
    auto player = space.createBody(pd);
    auto spare = space.createBody(dynamicBox({500, 500}));
    auto dropped = space.createBody(dynamicBox({-500, 500}));
    bool triedCreate = false;
    ScopedConnection rule = space.addPreContactRule(BALL_TAG, ONEWAY_TAG, [&](const PreContact& pc) {
        EXPECT_TRUE(space.locked());
        pc.self().setPosition({-300, 0});
        spare->destroy();
        dropped.reset(); // the last reference: Box2D lets go of it after the step
        if (!triedCreate) {
            triedCreate = true;
            space.createBody(dynamicBox({0, 0}));
        }
        return true;
    });
    Recorder playerEvents(*player);

    EXPECT_THROW(run(space, 10), platform::IllegalOperationError);
    EXPECT_FALSE(space.locked());
    EXPECT_NEAR(player->position().x, -300.0f, 10.0f);
    EXPECT_TRUE(spare->destroyed());
    EXPECT_EQ(space.bodyCount(), 2u);
    // The teleport parted the two; the step after it reports the end.
    run(space, 2);
    EXPECT_EQ(playerEvents.begins.size(), 1u);
    EXPECT_EQ(playerEvents.ends.size(), 1u);
}

// Friction is mixed when a contact starts; changing it must reach contacts that already touch.
TEST(Materials, FrictionChangeReachesTouchingContacts) {
    Space space(SpaceDef{.gravity = {0, 300}});
    auto floor = space.createBody(defOf(Kind::Floor, {0, 100}));
    BodyDef d = dynamicBox({0, 44});
    d.fixedRotation = true;
    d.shapes[0].filter = PUCK;
    auto box = space.createBody(d);
    run(space, 5);
    ASSERT_NEAR(box->position().y, 45.0f, 1.0f); // resting on the floor
    box->setLinearVelocity({200, 0});
    floor->setFriction(0.0f);
    run(space, 10);
    EXPECT_NEAR(box->linearVelocity().x, 200.0f, 0.5f);
}

struct RecordingSink : DebugDrawSink {
    std::vector<std::vector<PhysVec2>> polygons;
    std::vector<std::pair<PhysVec2, float>> circles;
    void drawPolygon(const std::vector<PhysVec2>& points, DebugColor, bool) override { polygons.push_back(points); }
    void drawCircle(PhysVec2 centre, float radius, DebugColor, bool) override { circles.emplace_back(centre, radius); }
    void drawSegment(PhysVec2, PhysVec2, DebugColor) override {}
};

TEST(DebugDraw, OutlinesArriveInPixels) {
    Space space;
    BodyDef d;
    d.position = {100, 200};
    d.shapes = {ShapeDef::box(40, 20), ShapeDef::circle(12, {50, 0})};
    auto body = space.createBody(d);
    RecordingSink sink;
    space.debugDraw(sink);
    ASSERT_EQ(sink.polygons.size(), 1u);
    ASSERT_EQ(sink.polygons[0].size(), 4u);
    float minX = 1e9f, maxY = -1e9f;
    for (PhysVec2 p : sink.polygons[0]) {
        minX = std::min(minX, p.x);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 80.0f, 1e-3f);
    EXPECT_NEAR(maxY, 210.0f, 1e-3f);
    ASSERT_EQ(sink.circles.size(), 1u);
    EXPECT_NEAR(sink.circles[0].first.x, 150.0f, 1e-3f);
    EXPECT_NEAR(sink.circles[0].second, 12.0f, 1e-3f);
}

TEST(Lifetime, BodyOutlivingItsSpaceIsInert) {
    std::shared_ptr<Body> body;
    {
        Space space;
        body = space.createBody(dynamicBox({10, 20}));
    }
    EXPECT_TRUE(body->destroyed());
    EXPECT_EQ(body->position(), (PhysVec2{10, 20}));
    body->setPosition({0, 0});
    body->setShapes({ShapeDef::circle(3)});
    body->destroy();
}

} // namespace

// Box2D's own step profiling is compiled out of our programs: its timer reads no clock.
TEST(Units, StepProfilingReadsNoClock) {
    Space space;
    run(space, 1);
    b2Timer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
}
