/*
 * Checks how an effect receiver turns impulse and explosion effects into pushes on a physics body,
 * and when those pushes happen. Each test applies effects to a lone dynamic circle and reads the
 * result from its velocity, stepping the world frame by frame where timing matters. An effect
 * without a cool-down acts inside applyEffect(); one with a cool-down makes the receiver watch
 * frames until its pushes are used up or the receiver is destroyed.
 */
#include "veske/effects/EffectReceiver.hpp"
#include "veske/WorldTestSupport.hpp"
#include "veske/effects/EffectPool.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using veske::Effect;
using worldtest::World;

// One circle of radius 10 at (100, 100) with its receiver. The signal handler captures this, so
// the object has to stay where it was built.
struct Pushed {
    World world{0.04, 0};
    std::shared_ptr<platform::Body> body;
    std::unique_ptr<veske::EffectReceiver> receiver;
    std::vector<std::pair<unsigned, bool>> reports;

    Pushed() {
        platform::BodyDef def;
        def.type = platform::BodyType::Dynamic;
        def.position = {100, 100};
        def.shapes = {platform::ShapeDef::circle(10)};
        body = world.physics->space().createBody(def);
        receiver = std::make_unique<veske::EffectReceiver>("receiver", body);
        receiver->onEffectStateChangeOnObject_Sig().add(
            [this](unsigned type, bool on, int) { reports.emplace_back(type, on); });
    }
    // Velocity gained from impulses (no gravity, nothing to hit).
    float vx() const { return body->linearVelocity().x; }
    // An impulse changes velocity by impulse / mass, so expected values hold whatever mass the
    // circle gets.
    float dv(float impulse) const { return impulse / body->mass(); }
};

TEST(EffectReceiver, AnImpulseWithoutCoolDownPushesOnceAtOnce) {
    Pushed p;
    p.receiver->applyEffect(Effect(Effect::IMPULSE, 0, 5, 0, Effect::vector(1000, 0)));
    EXPECT_NEAR(p.vx(), p.dv(1000), 1e-3);
    EXPECT_FALSE(p.receiver->watchingFrames());
    p.world.frames(20);
    EXPECT_NEAR(p.vx(), p.dv(1000), 1e-3);
}

TEST(EffectReceiver, ARepeatedImpulseFiresAtArrivalPlusEachCoolDown) {
    Pushed p;
    // Three pushes with a cool-down of 10. Time must pass 10, 20 and 30, so they land on frames
    // 11, 21 and 31; counting each wait from the previous push would give 22 and 33 instead.
    p.receiver->applyEffect(Effect(Effect::IMPULSE, 0, 3, 10, Effect::vector(1000, 0)));
    EXPECT_TRUE(p.receiver->watchingFrames());
    ASSERT_EQ(p.reports.size(), 1u);
    std::vector<int> pushedAt;
    float last = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        p.world.frame();
        if (p.vx() > last + 1e-4f) {
            pushedAt.push_back(frame);
        }
        last = p.vx();
        // One of the three pushes is done by now, so the 2 in the update equals what was left and
        // the total stays three.
        if (frame == 15) {
            // The same type again updates the running one: no second entry, no report, same timing.
            p.receiver->applyEffect(Effect(Effect::IMPULSE, 0, 2, 10, Effect::vector(1000, 0)));
        }
    }
    EXPECT_EQ(pushedAt, (std::vector<int>{11, 21, 31}));
    EXPECT_EQ(p.reports,
              (std::vector<std::pair<unsigned, bool>>{{Effect::IMPULSE, true}, {Effect::IMPULSE, false}}));
    EXPECT_TRUE(p.receiver->appliedEffects().empty());
    EXPECT_FALSE(p.receiver->watchingFrames());
}

TEST(EffectReceiver, ReceiverTimeIsTheLevelsSimulationTicks) {
    Pushed p;
    p.world.level->speedScale = 2.5;
    p.receiver->applyEffect(Effect(Effect::IMPULSE, 0, 2, 10, Effect::vector(500, 0)));
    p.world.frames(4); // 10 ticks: not yet above 10
    EXPECT_EQ(p.vx(), 0);
    // The fifth frame brings the time to 12.5 ticks, past the cool-down of 10.
    p.world.frame();
    EXPECT_GT(p.vx(), 0);

    // A level that stands still adds nothing.
    const float before = p.vx();
    p.world.level->speedScale = 0;
    p.world.frames(50);
    EXPECT_EQ(p.vx(), before);
}

TEST(EffectReceiver, AnExplosionPushesAwayButNotFromItsOwnCentre) {
    Pushed p;
    // The centre is the body's own position, which leaves no direction to push in. The finite
    // check catches a division by the zero distance.
    p.receiver->applyEffect(Effect(Effect::EXPLOSION, 800, 1, 0, Effect::vector(100, 100)));
    EXPECT_EQ(p.body->linearVelocity(), (platform::PhysVec2{0, 0}));
    EXPECT_TRUE(std::isfinite(p.body->position().x));

    p.receiver->applyEffect(Effect(Effect::EXPLOSION, 800, 1, 0, Effect::vector(100, 200)));
    EXPECT_NEAR(p.body->linearVelocity().y, -p.dv(800), 1e-3) << "away from a centre below";
    EXPECT_NEAR(p.body->linearVelocity().x, 0, 1e-6);
}

TEST(EffectReceiver, DestroyDropsTheRunningEffects) {
    Pushed p;
    p.receiver->applyEffect(Effect(Effect::IMPULSE, 0, 3, 10, Effect::vector(1000, 0)));
    // Comes before the first push, which would have landed on frame 11.
    p.receiver->destroy();
    p.world.frames(40);
    EXPECT_EQ(p.vx(), 0);
    EXPECT_FALSE(p.receiver->watchingFrames());
}

} // namespace
