#include "RinkBodies.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

using namespace rinktest;

namespace {

// A puck-filtered body of two boxes side by side, so both touch whatever it meets.
BodyDef twoBoxBody(PhysVec2 at, PhysVec2 velocity) {
    Material dead;
    dead.elasticity = 0.0f;
    BodyDef d;
    d.type = BodyType::Dynamic;
    d.fixedRotation = true;
    d.position = at;
    d.linearVelocity = velocity;
    d.shapes = {ShapeDef::box(20, 20, {-10, 0}).withMaterial(dead).withFilter(PUCK).withTag(1),
                ShapeDef::box(20, 20, {10, 0}).withMaterial(dead).withFilter(PUCK).withTag(2)};
    return d;
}

struct TwoShapeCase {
    const char* name;
    Kind target;
};

std::ostream& operator<<(std::ostream& os, const TwoShapeCase& c) {
    return os << c.name;
}

class TwoShapes : public ::testing::TestWithParam<TwoShapeCase> {};

TEST_P(TwoShapes, OneBeginAndOneEndPerBodyPair) {
    const bool floor = GetParam().target == Kind::Floor;
    Space space(SpaceDef{.gravity = floor ? PhysVec2{0, 300} : PhysVec2{0, 0}});
    auto target = space.createBody(defOf(GetParam().target, {0, 100}));
    // Set down flat half a pixel above the floor (top y 55), too slowly for the ice to bounce it, or
    // resting inside the sensor: both boxes touch at once.
    auto body = space.createBody(twoBoxBody({0, floor ? 44.5f : 100.0f}, {0, 0}));
    Recorder bodyEvents(*body);
    Recorder targetEvents(*target);

    run(space, 25);
    ASSERT_EQ(bodyEvents.begins.size(), 1u);
    EXPECT_EQ(targetEvents.begins.size(), 1u);
    EXPECT_EQ(bodyEvents.begins[0].other, target.get());
    EXPECT_EQ(targetEvents.begins[0].other, body.get());
    EXPECT_TRUE(bodyEvents.ends.empty());

    body->setPosition({0, -300});
    run(space, 2);
    EXPECT_EQ(bodyEvents.ends.size(), 1u);
    EXPECT_EQ(targetEvents.ends.size(), 1u);
    EXPECT_EQ(bodyEvents.begins.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Contacts, TwoShapes,
                         ::testing::Values(TwoShapeCase{"Floor", Kind::Floor},
                                           TwoShapeCase{"GoalSensor", Kind::GoalSensor}),
                         [](const ::testing::TestParamInfo<TwoShapeCase>& p) { return std::string(p.param.name); });

// What a begin handler does to the puck and the pick-up it has just entered.
enum class Action { DestroyPickUp, DestroyPuck, DropPickUp, DestroyOtherFromPuck, ResizePuck };

struct HandlerCase {
    const char* name;
    Action action;
    bool pickUpHandles; // the pick-up's handler acts (else the puck's)
    int puckBegins;
    int puckEnds;
    int pickUpEnds;
};

std::ostream& operator<<(std::ostream& os, const HandlerCase& c) {
    return os << c.name;
}

class HandlerActs : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerActs, InsideBeginIsSafe) {
    const HandlerCase& c = GetParam();
    Space space;
    auto pickUp = space.createBody(defOf(Kind::PickUp, {100, 0}));
    BodyDef puckDef = defOf(Kind::Puck, {0, 0});
    puckDef.linearVelocity = {100, 0};
    auto puck = space.createBody(puckDef);
    Recorder puckEvents(*puck);
    Recorder pickUpEvents(*pickUp);

    Body& actor = c.pickUpHandles ? *pickUp : *puck;
    int calls = 0;
    ScopedConnection act = actor.onBeginContact.add([&](const ContactEvent& e) {
        ++calls;
        switch (c.action) {
        case Action::DestroyPickUp:
            pickUp->destroy();
            break;
        case Action::DestroyPuck:
            puck->destroy();
            break;
        case Action::DropPickUp:
            pickUp.reset();
            break;
        case Action::DestroyOtherFromPuck:
            e.other->destroy();
            break;
        case Action::ResizePuck:
            puck->setShapes({puck->shapes()[0].scaled(3.5f)});
            break;
        }
    });

    run(space, 60);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(static_cast<int>(puckEvents.begins.size()), c.puckBegins);
    EXPECT_EQ(static_cast<int>(puckEvents.ends.size()), c.puckEnds);
    EXPECT_EQ(static_cast<int>(pickUpEvents.ends.size()), c.pickUpEnds);
    if (c.puckEnds == 1 && c.action != Action::ResizePuck) {
        EXPECT_TRUE(puckEvents.ends[0].otherDestroyed);
    }
    if (c.pickUpEnds == 1 && c.action == Action::DestroyPuck) {
        EXPECT_TRUE(pickUpEvents.ends[0].otherDestroyed);
        EXPECT_EQ(pickUpEvents.ends[0].other, puck.get());
    }
    if (!puck->destroyed()) {
        // The puck went on moving through (or out of) the pick-up's place.
        EXPECT_GT(puck->position().x, 150.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, HandlerActs,
                         ::testing::Values(
                             // The pick-up was made first, so it hears the begin first. The survivor still hears the
                             // begin of the step and then one end; a destroyed body hears nothing more.
                             HandlerCase{"PickUpDestroysItself", Action::DestroyPickUp, true, 1, 1, 0},
                             HandlerCase{"PuckDestroysPickUp", Action::DestroyOtherFromPuck, false, 1, 1, 0},
                             HandlerCase{"PickUpDestroysPuck", Action::DestroyPuck, true, 0, 0, 1},
                             HandlerCase{"PuckDropsLastReferenceToPickUp", Action::DropPickUp, false, 1, 1, 0},
                             // Growing inside the sensor continues the contact; leaving it later ends it once.
                             HandlerCase{"PuckResizesItself", Action::ResizePuck, false, 1, 1, 1},
                             HandlerCase{"PickUpResizesPuck", Action::ResizePuck, true, 1, 1, 1}),
                         [](const ::testing::TestParamInfo<HandlerCase>& p) { return std::string(p.param.name); });

// The character's one-way rule: a puck touching it from behind (the normal from the character to the
// puck points backwards) and lower than 10 px above the head's centre passes through.
TEST(OneWayRule, ContactSwitchedOffInPreContactNeverBegins) {
    struct Case {
        float startX;
        float velocityX;
        bool passes;
    };
    for (const Case& c : {Case{-150, 400, true}, Case{150, -400, false}}) {
        SCOPED_TRACE(c.passes ? "from behind" : "from the front");
        Space space;
        auto player = space.createBody(defOf(Kind::Player, {0, 0})); // faces right
        BodyDef puckDef = defOf(Kind::Puck, {c.startX, 0});
        puckDef.linearVelocity = {c.velocityX, 0};
        auto puck = space.createBody(puckDef);
        int asked = 0;
        ScopedConnection rule = space.addPreContactRule(ONEWAY_TAG, BALL_TAG, [&](const PreContact& pc) {
            ++asked;
            EXPECT_EQ(&pc.self(), player.get());
            const bool behind = pc.normal().x < 0 && pc.other().position().y > pc.self().position().y - 10;
            return !behind;
        });
        Recorder playerEvents(*player);
        Recorder puckEvents(*puck);

        run(space, 25);

        EXPECT_GT(asked, 0);
        EXPECT_EQ(puckEvents.begins.empty(), c.passes);
        EXPECT_EQ(playerEvents.begins.empty(), c.passes);
        EXPECT_TRUE(puckEvents.ends.empty() || !c.passes);
        if (c.passes) {
            EXPECT_GT(puck->position().x, 100.0f);
            EXPECT_FLOAT_EQ(player->linearVelocity().x, 0.0f);
        } else {
            EXPECT_GT(puck->position().x, player->position().x);
        }
    }
}

TEST(Resize, PuckResizedInsideASensorOrOnTheFloorFiresNothing) {
    struct Case {
        Kind target;
        std::vector<float> scales; // on the floor a shrunk puck would really fall off for a moment
    };
    for (const Case& c : {Case{Kind::GoalSensor, {3.5f, 1.0f, 0.5f}}, Case{Kind::Floor, {3.5f}}}) {
        const Kind target = c.target;
        SCOPED_TRACE(target == Kind::Floor ? "floor" : "goal sensor");
        const bool floor = target == Kind::Floor;
        Space space(SpaceDef{.gravity = floor ? PhysVec2{0, 300} : PhysVec2{0, 0}});
        auto goal = space.createBody(defOf(target, {0, 100}));
        // On the floor: set down half a pixel above the ice (top y 55), too slowly to bounce.
        auto puck = space.createBody(defOf(Kind::Puck, {0, floor ? 48.5f : 100.0f}));
        Recorder puckEvents(*puck);
        Recorder goalEvents(*goal);
        run(space, 20);
        ASSERT_EQ(puckEvents.begins.size(), 1u);

        const ShapeDef normal = puck->shapes()[0];
        const float normalMass = puck->mass();
        for (float scale : c.scales) {
            puck->setShapes({normal.scaled(scale)});
            EXPECT_NEAR(puck->mass(), normalMass * scale * scale, normalMass * 0.01f);
            run(space, 20);
        }
        EXPECT_EQ(puckEvents.begins.size(), 1u);
        EXPECT_EQ(goalEvents.begins.size(), 1u);
        EXPECT_TRUE(puckEvents.ends.empty());
        EXPECT_TRUE(goalEvents.ends.empty());

        puck->setPosition({0, -400});
        run(space, 2);
        EXPECT_EQ(puckEvents.ends.size(), 1u);
        EXPECT_EQ(goalEvents.ends.size(), 1u);
    }
}

// Box2D's normal points from its body A to its body B, and A is whichever shape entered the broad
// phase first (circle against box: always the box). Events turn it to point from the receiver.
TEST(ContactNormal, PointsFromReceiverWhicheverBodyBox2DCallsA) {
    struct Case {
        const char* name;
        bool puckFirst;
        bool puckIsCircle;
        bool targetIsCircle;
    };
    for (const Case& c :
         {Case{"circles, puck first", true, true, true}, Case{"circles, head first", false, true, true},
          Case{"boxes, puck first", true, false, false}, Case{"boxes, floor first", false, false, false},
          Case{"box on circle", true, false, true}, Case{"circle on box", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Space space(SpaceDef{.gravity = {0, 300}});
        Material dead;
        dead.elasticity = 0.0f;
        BodyDef targetDef;
        targetDef.position = {0, 100};
        targetDef.shapes = {(c.targetIsCircle ? ShapeDef::circle(21.6f) : ShapeDef::box(200, 40)).withMaterial(dead)};
        BodyDef puckDef;
        puckDef.type = BodyType::Dynamic;
        puckDef.fixedRotation = true;
        puckDef.position = {0, 50};
        puckDef.shapes = {(c.puckIsCircle ? ShapeDef::circle(12) : ShapeDef::box(26, 12)).withMaterial(dead)};
        std::shared_ptr<Body> puck, target;
        if (c.puckFirst) {
            puck = space.createBody(puckDef);
            target = space.createBody(targetDef);
        } else {
            target = space.createBody(targetDef);
            puck = space.createBody(puckDef);
        }
        Recorder puckEvents(*puck);
        Recorder targetEvents(*target);
        run(space, 15);

        ASSERT_EQ(puckEvents.begins.size(), 1u);
        ASSERT_EQ(targetEvents.begins.size(), 1u);
        const ContactEvent& p = puckEvents.begins[0];
        const ContactEvent& t = targetEvents.begins[0];
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f); // down, towards what it landed on
        EXPECT_NEAR(t.normal.y, -1.0f, 1e-3f);
        // The touching point lies on the target's top, in pixels.
        const float top = 100.0f - (c.targetIsCircle ? 21.6f : 20.0f);
        ASSERT_GE(p.pointCount, 1);
        // Not a bullet, so no continuous collision: the puck may sink up to one step's travel into
        // the target before the contact begins.
        const float halfHeight = c.puckIsCircle ? 12.0f : 6.0f;
        const float landingSpeed = std::sqrt(2.0f * 300.0f * (top - halfHeight - 50.0f));
        EXPECT_NEAR(p.points[0].y, top, landingSpeed * 0.04f);
    }
}

} // namespace
