/*
 * Checks how a physics object is tied to its body: built when the object joins a state with a
 * physics space, followed after each step and removed when the object is destroyed. A Probe
 * chooses the body type and counts its contact callbacks; the tests put probes into a World, run
 * it by frames and read the counts and positions. The y axis points down, so a falling body's y
 * grows.
 */
#include "veske/physics/PhysicsObject.hpp"
#include "veske/WorldTestSupport.hpp"

#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

namespace {

using worldtest::World;

// Records its contacts; pre-contacts answer `accept`.
class Probe : public veske::PhysicsObject {
public:
    using PhysicsObject::PhysicsObject;
    bool accept = true;
    int begins = 0, ends = 0, preContacts = 0;
    // Set it before the probe is added: defineBody copies it into _bodyType when the body is
    // built.
    platform::BodyType type = platform::BodyType::Dynamic;

protected:
    void defineBody() override { _bodyType = type; }
    bool handlePreContact(const platform::PreContact&) override {
        ++preContacts;
        return accept;
    }
    void handleBeginContact(const platform::ContactEvent&) override { ++begins; }
    void handleEndContact(const platform::ContactEvent&) override { ++ends; }
};

// Makes a box that the caller still has to add, which leaves time to set its type and switches. x
// and y are its centre: a floor at y 100 with height 20 has its top at 90.
std::shared_ptr<Probe> probe(const char* name, double x, double y, platform::BodyType type, double w = 40,
                             double h = 40) {
    auto p = std::make_shared<Probe>(name,
                                     platform::makeParams({{"x", x}, {"y", y}, {"width", w}, {"height", h}}));
    p->type = type;
    return p;
}

TEST(PhysicsObject, IsBuiltWhenAddedAndFollowsItsBody) {
    World world;
    // A radius in place of a width and height gives the body a single circle shape.
    auto ball = world.add(
        std::make_shared<Probe>("ball", platform::makeParams({{"x", 100}, {"y", 50}, {"radius", 10}})));
    ASSERT_NE(ball->body(), nullptr);
    ASSERT_EQ(ball->body()->shapes().size(), 1u);
    EXPECT_EQ(ball->body()->shapes()[0].kind, platform::ShapeDef::Kind::Circle);
    EXPECT_EQ(veske::PhysicsObject::objectOf(ball->body()), ball.get());

    world.frames(10);
    EXPECT_GT(ball->y(), 50.0) << "falls, and the object takes the body's place after each step";
    // The body's position is a float, so the object's y is narrowed before the two are compared.
    EXPECT_FLOAT_EQ(static_cast<float>(ball->y()), ball->body()->position().y);

    ball->setX(300);
    EXPECT_FLOAT_EQ(ball->body()->position().x, 300.0f);
}

TEST(PhysicsObject, AStateWithoutPhysicsSpaceRefusesIt) {
    platform::State state;
    auto lonely = std::make_shared<Probe>("lonely");
    // A refused add must leave nothing behind: no body, no link to the state and no entry in its
    // list.
    EXPECT_THROW(state.add(lonely), platform::IllegalOperationError);
    EXPECT_EQ(lonely->body(), nullptr);
    EXPECT_EQ(lonely->state(), nullptr);
    EXPECT_TRUE(state.objects().empty());
}

TEST(PhysicsObject, ContactHooksRunOnlyWhileSwitchedOn) {
    World world;
    auto floor = world.add(probe("floor", 0, 100, platform::BodyType::Static, 400, 20));
    // Both rest on the floor from the start (its top is at 90).
    auto quiet = world.add(probe("quiet", -100, 70, platform::BodyType::Dynamic));
    auto heard = probe("heard", 100, 70, platform::BodyType::Dynamic);
    // Switched on before the add, because the box touches the floor from the start and the contact
    // begins within the first frames.
    heard->setBeginContactCallEnabled(true);
    heard->setEndContactCallEnabled(true);
    world.add(heard);
    world.frames(10);
    EXPECT_EQ(quiet->begins, 0) << "off by default";
    EXPECT_EQ(heard->begins, 1);
    heard->setY(-300);
    world.frames(2);
    EXPECT_EQ(heard->ends, 1);
    EXPECT_EQ(quiet->ends, 0);
}

TEST(PhysicsObject, PreContactHookCanLetBodiesPassThrough) {
    World world;
    auto floor = world.add(probe("floor", 0, 100, platform::BodyType::Static, 400, 20));
    auto ghost = world.add(probe("ghost", 0, 60, platform::BodyType::Dynamic));
    ghost->accept = false;
    ghost->setPreContactCallEnabled(true);
    ghost->setBeginContactCallEnabled(true);
    world.frames(60);
    EXPECT_GT(ghost->preContacts, 0);
    // The floor's underside is at 110, so a box 40 high is clear of it once its centre is past
    // 130.
    EXPECT_GT(ghost->y(), 140.0) << "fell through the floor";
    EXPECT_EQ(ghost->begins, 0) << "a contact the hook refused never begins";
}

TEST(PhysicsObject, DestroyRemovesTheBodyAndTellsTheOtherSide) {
    World world;
    auto floor = world.add(probe("floor", 0, 100, platform::BodyType::Static, 400, 20));
    floor->setEndContactCallEnabled(true);
    // The underside is at 89, one unit above the floor, so the box drops and the contact begins
    // during the frames that follow.
    auto box = world.add(probe("box", 0, 69, platform::BodyType::Dynamic));
    world.frames(20);
    // Counted just before the kill, so the check does not depend on how many bodies the world
    // holds.
    const std::size_t bodies = world.physics->space().bodyCount();
    box->setKill(true);
    world.frame();
    EXPECT_TRUE(box->destroyed());
    EXPECT_EQ(box->body(), nullptr);
    EXPECT_EQ(world.physics->space().bodyCount(), bodies - 1);
    EXPECT_EQ(floor->ends, 1);
}

} // namespace
