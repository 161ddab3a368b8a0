#pragma once

// A level-like state for the physics world's tests: the framework's engine, a state with a physics
// space object, a simulation clock and an animation clock, stepped frame by frame; and the real
// atlases of the package, loaded into the asset registry.

#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/framework/State.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/events/ILevelClock.hpp"
#include "veske/physics/FRIMPhysics.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace worldtest {

constexpr double FRAME = 1.0 / 60.0;

class TestLevel : public platform::State, public veske::ILevelClock {
public:
    double currentSimulationTime() const override { return simulationTime; }
    const std::shared_ptr<platform::Juggler>& juggler() const override { return clock; }

    double simulationTime = 0;
    double speedScale = 1;
    std::shared_ptr<platform::Juggler> clock = std::make_shared<platform::Juggler>();
};

// Engine + level + physics (fixed step `step`, gravity (0, 300)). frame() runs one level update,
// then the level's clock grows by its speed scale and the animation clock advances 1/60 s.
struct World {
    explicit World(double step = 0.04, double gravityY = 300) {
        level = std::make_shared<TestLevel>();
        physics = std::make_shared<veske::FRIMPhysics>("physics", 60, 1, 1);
        physics->setTimeStep(step);
        physics->setGravity(0, gravityY);
        level->add(physics);
        engine.setState(level);
        engine.update(0); // makes the level current (its first update steps nothing)
    }
    ~World() { engine.setState(nullptr), engine.update(0); }

    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> object) {
        return level->add(std::move(object));
    }

    void frame() {
        engine.update(FRAME);
        level->simulationTime += level->speedScale;
        level->clock->advanceTime(FRAME);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }

    platform::Engine engine;
    std::shared_ptr<TestLevel> level;
    std::shared_ptr<veske::FRIMPhysics> physics;
};

// The package's atlases (built by `ninja assets`) in the asset registry, for as long as it lives.
class PackageAssets : public veske::AAssets {
public:
    explicit PackageAssets(std::string scaleFolder = "textureAtlas/1.0x") : _folder(std::move(scaleFolder)) {
        platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
        init(1.0, true);
        for (int i = 0; i < 10000 && !loaded(); ++i) {
            platform::MainQueue::drain();
        }
    }
    ~PackageAssets() override {
        veske::AAssets::resetInstance();
        platform::PackageFiles::setRoot({});
    }

protected:
    void enqueueAssets(double) override { assetManager()->enqueueFolder(_folder); }

private:
    std::string _folder;
};

} // namespace worldtest
