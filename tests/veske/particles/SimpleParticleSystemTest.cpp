/*
 * Checks the particle system whose births come from a list of moving positions, and the level
 * object that owns one. Births go round the emitters in turn, and stop without owing anything when
 * there is no emitter or the graphics preset is not among the required ones. The tests fix the
 * random source and call advanceTime by hand, so positions and counts are exact. The last test
 * lets a level's juggler drive the system instead and checks that both end together.
 */
#include "veske/particles/SimpleParticleSystem.hpp"
#include "veske/events/ILevelClock.hpp"
#include "veske/particles/SimpleParticlesObject.hpp"

#include "platform/framework/Engine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using veske::SimpleParticleSystem;

constexpr double FRAME = 1.0 / 60.0;

// Starts with room for 16 particles, so longer runs also grow the storage. A test that needs
// another random source replaces it afterwards.
std::shared_ptr<SimpleParticleSystem> system(double rate, double life = 2) {
    auto s = std::make_shared<SimpleParticleSystem>(platform::Texture::empty(14, 14), rate, 16, 8192);
    s->setLifespan(life);
    s->random = [] { return 0.5; }; // variances at their centre
    return s;
}

// The caller has to keep the returned pointer: the system does not hold the point alive, and an
// emitter whose point is gone drops out.
std::shared_ptr<platform::Point> point(double x, double y) {
    return std::make_shared<platform::Point>(platform::Point{x, y});
}

TEST(SimpleParticleSystem, EmittersTakeTheBirthsInTurn) {
    auto s = system(60);
    auto a = point(0, 0), b = point(100, 0);
    s->addEmitter(a);
    s->addEmitter(b);
    s->start();
    for (int i = 0; i < 4; ++i) {
        s->advanceTime(FRAME);
    }
    ASSERT_EQ(s->numParticles(), 4);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        xs.push_back(s->particleAt(i).x);
    }
    EXPECT_EQ(xs, (std::vector<double>{100, 0, 100, 0})) << "B first: the cursor moves before each birth";

    // The four earlier particles live for 2 seconds and keep their indexes, so the births after
    // the removal are found from index 4 on.
    s->removeEmitter(b);
    for (int i = 0; i < 3; ++i) {
        s->advanceTime(FRAME);
    }
    for (int i = 4; i < 7; ++i) {
        EXPECT_EQ(s->particleAt(i).x, 0) << i;
    }
    // An empty handle is refused with false and leaves the list as it was.
    EXPECT_FALSE(s->addEmitter(veske::PositionHandle())) << "nothing with a position";
    EXPECT_EQ(s->activeEmitters(), 1);
}

TEST(SimpleParticleSystem, EmittersThatAreGoneLeaveTheList) {
    auto s = system(60);
    auto keep = point(5, 5);
    auto gone = point(9, 9);
    s->addEmitter(keep);
    s->addEmitter(gone);
    // Releases the last owner of the point. The system notices during the next advance, and the
    // birth goes to the emitter that remains.
    gone.reset();
    s->start();
    s->advanceTime(FRAME);
    EXPECT_EQ(s->activeEmitters(), 1);
    EXPECT_EQ(s->numParticles(), 1);
    EXPECT_EQ(s->particleAt(0).x, 5);
}

TEST(SimpleParticleSystem, NoBurstAfterTimeWithoutEmittersOrWhileGated) {
    std::string preset = "low";
    platform::Signal<const std::string&> changed;
    auto s = system(18);
    // The source offers the preset in two ways: a function that returns the current value and a
    // signal that announces a change. The test therefore updates the variable before each
    // dispatch.
    s->setGraphicSettingsRequirements(std::vector<std::string>{"medium", "high"},
                                      veske::GraphicSettingsSource{[&] { return preset; }, &changed});
    auto puck = point(0, 0);
    s->start();
    // At 18 per second these 10 seconds would add up to 180 births if the system saved them for
    // later.
    for (int i = 0; i < 600; ++i) {
        s->advanceTime(FRAME); // 10 s with no emitter
    }
    s->addEmitter(puck);
    for (int i = 0; i < 60; ++i) {
        s->advanceTime(FRAME);
    }
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->numParticles(), 0) << "\"low\": nothing is born";

    preset = "medium";
    changed.dispatch(preset);
    EXPECT_TRUE(s->enabled());
    for (int i = 0; i < 60; ++i) {
        s->advanceTime(FRAME);
    }
    EXPECT_NEAR(s->numParticles(), 18, 1) << "the normal rate, no burst";

    preset = "low";
    changed.dispatch(preset);
    // Three seconds are longer than the 2 second life, so particles born just before the change
    // have gone as well.
    for (int i = 0; i < 60 * 3; ++i) {
        s->advanceTime(FRAME);
    }
    EXPECT_EQ(s->numParticles(), 0) << "the live ones fade out";
}

TEST(SimpleParticleSystem, ParticlesRampToTheirEndValuesOverTheirLife) {
    auto s = system(1, 1);
    s->setSpeed(100);
    s->setEmitAngle(std::numbers::pi / 2); // straight down
    s->setGravityY(50);
    s->setStartScale(1);
    s->setEndScale(0); // held to a tenth
    s->setStartAlpha(1);
    s->setEndAlpha(0);
    auto at = point(0, 0); // emitters are not owned by the system
    s->addEmitter(at);
    s->start();
    // Gravity is added to the velocity before the particle moves: 100 + 50 * 0.5 = 125, then 125 *
    // 0.5 = 62.5 for y. Moving first would give 50.
    s->advanceTime(0.5); // born at once, then aged by the clock's present value
    ASSERT_EQ(s->numParticles(), 1);
    const auto& p = s->particleAt(0);
    EXPECT_NEAR(p.velocityY, 100 + 25, 1e-9);
    EXPECT_NEAR(p.y, 125 * 0.5, 1e-9);
    // The end scale of 0 is raised to 0.1, so the ramp covers 0.9 and is half done at half of the
    // life: 1 - 0.45 = 0.55.
    EXPECT_NEAR(p.scale, 1 - 0.9 * 0.5, 1e-9);
    EXPECT_NEAR(p.alpha, 0.5, 1e-9);
    // Stops births so that the next advance deals with the existing particle alone.
    s->stop();
    // The age goes from 0.5 to 1.0 and not to 1.25, which leaves the scale and alpha exactly at
    // their end values.
    s->advanceTime(0.75); // only the half second of life it has left counts
    EXPECT_NEAR(s->particleAt(0).scale, 0.1, 1e-9);
    EXPECT_NEAR(s->particleAt(0).alpha, 0, 1e-9);
}

TEST(SimpleParticleSystem, LifespanHasAFloorAndAWideVarianceMeansFewerBirths) {
    auto s = system(60);
    s->setLifespan(0);
    EXPECT_EQ(s->lifespan(), 0.01);
    s->setLifespan(-3);
    EXPECT_EQ(s->lifespan(), 0.01);

    auto wide = system(60, 1);
    wide->setLifespanVariance(3);
    double r = 0;
    // The variance is spread around the lifespan: 1 + 3 * (2 * 0.9 - 1) = 3.4 and 1 + 3 * (2 * 0.1
    // - 1) = -1.4.
    wide->random = [&] {
        r = r > 0.5 ? 0.1 : 0.9;
        return r;
    }; // lives -1.4 and 3.4 in turn
    auto at = point(0, 0);
    wide->addEmitter(at);
    wide->start();
    for (int i = 0; i < 10; ++i) {
        wide->advanceTime(FRAME);
    }
    // Ten births were due in ten steps. Those with a negative life produce no particle, which
    // leaves half of them.
    EXPECT_EQ(wide->numParticles(), 5);
}

TEST(SimpleParticleSystem, PausedFreezesEverything) {
    auto s = system(60);
    s->setSpeed(100);
    auto at = point(0, 0);
    s->addEmitter(at);
    s->start();
    s->advanceTime(FRAME);
    // A copy, not a reference, so the later comparison is with the values from before the pause.
    const auto before = s->particleAt(0);
    s->setPaused(true);
    for (int i = 0; i < 30; ++i) {
        s->advanceTime(FRAME);
    }
    EXPECT_EQ(s->numParticles(), 1);
    EXPECT_EQ(s->particleAt(0).x, before.x);
    EXPECT_EQ(s->particleAt(0).currentTime, before.currentTime);
    s->setPaused(false);
    s->advanceTime(FRAME);
    EXPECT_GT(s->particleAt(0).x, before.x);
}

// A level that is both a state and the owner of a clock. The juggler is exposed through a member,
// so the test can advance it separately from the engine.
class ClockLevel : public platform::State, public veske::ILevelClock {
public:
    double currentSimulationTime() const override { return 0; }
    const std::shared_ptr<platform::Juggler>& juggler() const override { return clock; }
    std::shared_ptr<platform::Juggler> clock = std::make_shared<platform::Juggler>();
};

TEST(SimpleParticlesObject, RunsOnItsLevelsClockAndEndsWithIt) {
    platform::Engine engine;
    auto level = std::make_shared<ClockLevel>();
    engine.setState(level);
    engine.update(0);
    auto trail = level->add(std::make_shared<veske::SimpleParticlesObject>(
        "particles", platform::Texture::empty(14, 14), 18, 256, 8192));
    auto sys = trail->particleSys();
    EXPECT_EQ(trail->view(), sys);
    auto at = point(10, 10);
    sys->addEmitter(at);
    sys->start();
    // The engine is not updated here, so particles can appear only if the object put its system on
    // this juggler.
    level->clock->advanceTime(0.5);
    EXPECT_GT(sys->numParticles(), 0) << "advanced by the level's clock";
    EXPECT_FALSE(trail->touchable());

    // The engine update carries out the kill. The system must then be disposed and off the
    // juggler, or the level's clock would go on advancing it.
    trail->setKill(true);
    engine.update(FRAME);
    EXPECT_TRUE(sys->disposed());
    EXPECT_FALSE(level->clock->contains(sys));
    engine.setState(nullptr);
    engine.update(0);
}

} // namespace
