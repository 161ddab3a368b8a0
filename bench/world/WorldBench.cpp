// The physics world's per-frame costs: a full particle system's step and draw data, and one step of
// a rink with its goals, walls and a bouncing puck.

#include "veske/objects/rink/Branka.hpp"
#include "veske/objects/rink/Terrain.hpp"
#include "veske/particles/SimpleParticleSystem.hpp"
#include "veske/physics/FRIMPhysics.hpp"
#include "veske/physics/PhysicsObject.hpp"

#include "platform/framework/Engine.hpp"

#include <benchmark/benchmark.h>

namespace {

// Particles alive at once, at the rate and life that keep that many (8192 is the most a system holds).
void BM_ParticleStep(benchmark::State& state) {
    const int live = static_cast<int>(state.range(0));
    // Half the wanted count is emitted per second and a particle lives two seconds, so 1024 asks
    // for 512 a second. The divisor and the lifespan set below must change together.
    auto system = std::make_shared<veske::SimpleParticleSystem>(platform::Texture::empty(14, 14), live / 2.0,
                                                                256, 8192);
    system->setLifespan(2);
    system->setSpeed(110);
    system->setSpeedVariance(30);
    system->setEmitAngleVariance(0.7);
    system->setGravityY(50);
    system->setEndScale(1.5);
    system->setStartRotationVariance(1); // the turned-quad path
    // A xorshift generator with a fixed seed. Its state starts nonzero and so never becomes zero,
    // and dividing by 2^32 keeps the result in [0, 1). The state is static: a later run carries on
    // the sequence instead of restarting it.
    system->random = [] {
        static std::uint32_t s = 12345;
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s / 4294967296.0;
    };
    auto emitter = std::make_shared<platform::Point>(platform::Point{100, 100});
    system->addEmitter(emitter);
    system->start();
    // 180 steps of 1/60 s make 3 s, longer than the 2 s life, so timing starts on a settled
    // population and not while it is still filling up.
    for (int i = 0; i < 180; ++i) {
        system->advanceTime(1.0 / 60);
    }
    for (auto _ : state) {
        system->advanceTime(1.0 / 60);
        benchmark::DoNotOptimize(system->vertexData().data());
    }
    state.counters["live"] = system->numParticles();
}
BENCHMARK(BM_ParticleStep)->Arg(36)->Arg(1024)->Arg(8192);

class Puck : public veske::PhysicsObject {
public:
    Puck() : PhysicsObject("puck", platform::makeParams({{"x", 360}, {"y", 100}, {"radius", 12}})) {}

protected:
    void createMaterial() override {
        _material = platform::Material{};
        _material.elasticity = 0.9f;
    }
    void createFilter() override { applyFilter(4, 59, false); }
};

void BM_RinkStep(benchmark::State& state) {
    platform::Engine engine;
    auto level = std::make_shared<platform::State>();
    auto physics = level->add(std::make_shared<veske::FRIMPhysics>("physics", 60, 1, 1));
    physics->setGravity(0, 300);
    physics->setTimeStep(0.04);
    engine.setState(level);
    engine.update(0);
    level->add(std::make_shared<veske::Terrain>(
        "floor", platform::makeParams({{"x", 360}, {"y", 455}, {"width", 720}, {"height", 50}})));
    for (bool mirrored : {true, false}) {
        auto g = level->add(
            std::make_shared<veske::Branka>("goal", platform::Texture::empty(100, 110), 12, mirrored));
        // 620 plus the texture's width of 100 is 720, the floor's width, so the two goals stand at
        // opposite ends.
        g->setPosition(mirrored ? 0 : 620, 320);
    }
    auto puck = level->add(std::make_shared<Puck>());
    puck->setVelocity({700, -200});
    for (auto _ : state) {
        // Nothing puts the puck back between iterations, so the average covers its whole motion,
        // not one repeated step.
        engine.update(1.0 / 60);
    }
    // The level is let go after the timed loop, while the engine is still alive, so teardown is
    // not measured.
    engine.setState(nullptr);
    engine.update(0);
}
BENCHMARK(BM_RinkStep);

} // namespace
