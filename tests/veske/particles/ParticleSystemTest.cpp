/*
 * Checks the base particle system: when particles are born, how long emission lasts, how its
 * storage grows and what it hands to the renderer. Most tests use a subclass with still, white,
 * long-lived particles, so numParticles counts births and the vertex positions can be worked out
 * by hand. The tests drive time themselves through advanceTime in steps of a sixtieth of a second,
 * which makes a rate of 60 give one birth per step.
 */
#include "veske/particles/ParticleSystemExt.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/error/Error.hpp"
#include "support/SeededRandom.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using veske::ParticleSystemExt;

constexpr double FRAME = 1.0 / 60.0;

// The base system with a long life, fixed colour and still particles, to count births.
class StillSystem : public ParticleSystemExt {
public:
    using ParticleSystemExt::ParticleSystemExt;
    // Longer than the test runs, the longest of which is under 9 seconds, so no particle dies
    // unless a test shortens this.
    double life = 100;
    double scale = 1;
    double rotation = 0;

protected:
    void initParticle(veske::Particle& p) override {
        // The base runs first because it also places the particle at the emitter; the fields below
        // then replace what it chose for them.
        ParticleSystemExt::initParticle(p);
        p.totalTime = life;
        p.scale = scale;
        p.rotation = rotation;
        p.color = 0xFFFFFF;
    }
    // Ages the particle without moving it. The age still has to grow, since that is what ends a
    // particle's life.
    void advanceParticle(veske::Particle& p, double passed) override { p.currentTime += passed; }
};

// Births draw their start time and colour from the system source.
class ParticleSystem : public ::testing::Test {
protected:
    // Built anew for each test with the same seed, so the random draws repeat from run to run.
    testsupport::SeededRandom random{4711};
};

platform::TexturePtr texture16() {
    return platform::Texture::empty(16, 16);
}

TEST_F(ParticleSystem, RateThirtyAtSixtyStepsBornOnEveryOtherStep) {
    StillSystem system(texture16(), 30);
    system.start();
    std::vector<int> birthsAt;
    int count = 0;
    for (int step = 1; step <= 9; ++step) {
        system.advanceTime(FRAME);
        if (system.numParticles() > count) {
            birthsAt.push_back(step);
        }
        count = system.numParticles();
    }
    // At 30 per second a birth is due every 2 steps, and the first one comes on the first step
    // instead of after a full interval.
    EXPECT_EQ(birthsAt, (std::vector<int>{1, 3, 5, 7, 9}));
}

TEST_F(ParticleSystem, EmitsForItsTimeThenCompletesOnce) {
    StillSystem system(texture16(), 10);
    system.life = 1;
    int completes = 0;
    system.onComplete.add([&] { ++completes; });
    system.start(2);
    // Two seconds are 120 steps. The check comes before each advance, so emission must still be on
    // ahead of the 120th step and off after it.
    for (int i = 0; i < 60 * 2; ++i) {
        EXPECT_TRUE(system.isEmitting());
        system.advanceTime(FRAME);
    }
    EXPECT_FALSE(system.isEmitting());
    const int born = system.numParticles();
    EXPECT_GT(born, 0);
    // Another two seconds outlast the one second of life, so the particles born last are gone too.
    for (int i = 0; i < 60 * 2; ++i) {
        system.advanceTime(FRAME);
    }
    EXPECT_EQ(system.numParticles(), 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(ParticleSystem, CapacityDoublesBeforeTheBirthThatNeedsItUpToTheMaximum) {
    // The last two arguments are the starting capacity and the maximum. 128 births fill the
    // storage exactly and must not make it grow yet.
    StillSystem system(texture16(), 60, 128, 300);
    system.start();
    for (int i = 0; i < 128; ++i) {
        system.advanceTime(FRAME);
    }
    EXPECT_EQ(system.numParticles(), 128);
    EXPECT_EQ(system.capacity(), 128);
    system.advanceTime(FRAME);
    EXPECT_EQ(system.capacity(), 256);
    EXPECT_EQ(system.numParticles(), 129);
    // Each particle is a quad of four vertices and two triangles, six indices. The buffers are
    // sized for the capacity, not for the 129 live particles.
    EXPECT_EQ(system.vertexData().size(), 256u * 4);
    EXPECT_EQ(system.indexData().size(), 256u * 6);
    for (int i = 0; i < 400; ++i) {
        system.advanceTime(FRAME);
    }
    // Doubling 256 would give 512, so the growth is cut to the maximum of 300.
    EXPECT_EQ(system.capacity(), 300) << "never past the maximum";
    EXPECT_EQ(system.numParticles(), 300) << "further births are dropped";

    ParticleSystemExt big(texture16(), 1, 1, 100000);
    EXPECT_EQ(big.maxCapacity(), ParticleSystemExt::MAX_CAPACITY);
}

TEST_F(ParticleSystem, QuadsAreCentredScaledAndTurned) {
    StillSystem system(texture16(), 60);
    system.scale = 0.5;
    system.setEmitterX(100);
    system.setEmitterY(50);
    system.start();
    system.advanceTime(FRAME);
    ASSERT_EQ(system.numParticles(), 1);
    const auto& v = system.vertexData();
    // A 16 pixel texture at scale 0.5 is 8 wide, 4 to each side of the emitter at (100, 50).
    // Vertex 0 is the top left corner and vertex 3 the bottom right.
    EXPECT_EQ(v[0].x, 96.0f);
    EXPECT_EQ(v[0].y, 46.0f);
    EXPECT_EQ(v[3].x, 104.0f);
    EXPECT_EQ(v[3].y, 54.0f);
    EXPECT_EQ(v[1].u, 1.0f);
    EXPECT_EQ(v[2].v, 1.0f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    // The second triangle of the quad runs top right, bottom right, bottom left.
    EXPECT_EQ(system.indexData()[3], 1);
    EXPECT_EQ(system.indexData()[4], 3);
    EXPECT_EQ(system.indexData()[5], 2);

    // Emptied first so that the next birth is the sole particle and takes the first four vertices.
    // Rotation is read at birth and would not turn one that is already alive.
    system.clear();
    system.rotation = std::numbers::pi / 2; // a quarter turn clockwise on screen
    system.advanceTime(FRAME);
    ASSERT_EQ(system.numParticles(), 1);
    const auto& turned = system.vertexData(); // the vertices follow the particles when read
    EXPECT_NEAR(turned[0].x, 104, 1e-4) << "the top-left corner swings to the top right";
    EXPECT_NEAR(turned[0].y, 46, 1e-4);
}

TEST_F(ParticleSystem, ClearDuringEmissionAndBirthsGoOn) {
    StillSystem system(texture16(), 60);
    system.start();
    for (int i = 0; i < 10; ++i) {
        system.advanceTime(FRAME);
    }
    // Removes the live particles but leaves the emission running, so the next step gives birth as
    // before.
    system.clear();
    EXPECT_EQ(system.numParticles(), 0);
    system.advanceTime(FRAME);
    EXPECT_EQ(system.numParticles(), 1);
}

TEST_F(ParticleSystem, OneAdditiveDrawCallForAllLiveParticles) {
    auto system = std::make_shared<StillSystem>(texture16(), 60);
    platform::DisplayObjectContainer root;
    root.addChild(system);
    system->start();
    for (int i = 0; i < 5; ++i) {
        system->advanceTime(FRAME);
    }
    platform::NullRenderer renderer;
    renderer.beginFrame({720, 480, {}, std::nullopt});
    root.render(renderer);
    renderer.endFrame();
    // One call holds the quads of the five particles born in five steps; a call for each particle
    // would show up here as five.
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_EQ(renderer.calls()[0].quadCount(), 5u);
    EXPECT_EQ(renderer.calls()[0].blend, platform::BlendMode::Add);
    EXPECT_EQ(system->getBounds(&root).width, 0) << "layout ignores the particles";
}

TEST_F(ParticleSystem, NeedsATexture) {
    try {
        ParticleSystemExt system(nullptr, 10);
        // Reached only if the constructor accepts the null texture.
        FAIL();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.message(), "texture must not be null");
    }
}

} // namespace
