#pragma once

// A match level on a headless app: one app for the whole test program (SDL allows one), the
// package's atlases, and a fresh engine and level per test, advanced frame by frame on the app's
// manual clock (timers and tweens included).

#include "game/level/Level.hpp"
#include "platform/app/App.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/assets/AAssets.hpp"

#include "support/SeededRandom.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace matchtest {

class PackageAssets : public veske::AAssets {
public:
    PackageAssets() {
        platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
        init(1.0, true);
        for (int i = 0; i < 10000 && !loaded(); ++i) {
            platform::MainQueue::drain();
        }
    }

protected:
    void enqueueAssets(double) override { assetManager()->enqueueFolder("textureAtlas/1.0x"); }
};

inline platform::App& app() {
    static std::unique_ptr<platform::App> instance = [] {
        platform::AppOptions o;
        o.headless = true;
        o.width = 854;
        o.height = 480;
        auto a = std::make_unique<platform::App>(o);
        a->setRenderFrames(false);
        return a;
    }();
    return *instance;
}

inline void loadAssets() {
    static std::shared_ptr<PackageAssets> assets = std::make_shared<PackageAssets>();
    (void)assets;
}

class MatchTest : public ::testing::Test {
protected:
    // The seed of every match test: the spawner, the characters' looks and the power-up picks draw
    // from it.
    static constexpr std::uint32_t SEED = 20240611;

    void SetUp() override {
        random.emplace(SEED);
        app();
        loadAssets();
        engine = std::make_unique<platform::Engine>();
        frame = app().onFrame.add([this](double dt) { engine->update(dt); });
    }
    void TearDown() override {
        if (engine) {
            engine->setState(nullptr);
            engine->update(0);
        }
        frame.disconnect();
        level.reset();
        engine.reset();
        random.reset();
    }
    // Builds the level and lets the framework make it current.
    void start(std::shared_ptr<rinkmash::LevelSettings> settings,
               rinkmash::Level::Options options = rinkmash::Level::Options()) {
        level = std::make_shared<rinkmash::Level>(nullptr, settings, "DEFAULT", "DEFAULT", options);
        engine->setState(level);
        step(1);
    }
    void step(int frames) { app().step(frames); }
    void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }
    // Play: 1 s after the reset the face-off releases the puck.
    void toPlay() { seconds(1.05); }
    // The puck hanging still at a point, with contacts on.
    void hangPuck(float x, float y) {
        auto b = level->ball();
        b->prepareForGame({x, y});
        b->startGame();
    }

    std::optional<testsupport::SeededRandom> random;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<rinkmash::Level> level;
    platform::Connection frame;
};

} // namespace matchtest
