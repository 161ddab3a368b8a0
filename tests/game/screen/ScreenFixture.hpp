#pragma once

#include "game/ModelTestSupport.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/model/GameModel.hpp"
#include "platform/display/Stage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <memory>

namespace screentest {

// A screen's test bed: the game's model on a private saves folder, a 1280 x 720 stage with its
// screen manager and the game's window skins. A test makes its screen after SetUp and takes it
// down before this TearDown, which ends the match app, the engine's globals, the manager, the stage
// and the model in that order.
class ScreenTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        startModel();
        stage = platform::Stage::create(1280, 720);
        manager = std::make_shared<veske::ScreenManager>(stage);
        veske::Game::setScreenManager(manager);
        rinkmash::Rinkmash::registerSkins();
    }
    void TearDown() override {
        MatchTest::TearDown();
        resetServices();
        veske::Game::reset();
        manager.reset();
        stage.reset();
        model.reset();
    }
    // The model of a first start (installed as the engine's stats and user data).
    virtual void startModel() { model = testsupport::startInstalledModel(timers); }
    // Services a test replaced, put back after the match app ends and before the engine's globals.
    virtual void resetServices() {}

    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<rinkmash::GameModel> model;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<veske::ScreenManager> manager;
};

} // namespace screentest
