#pragma once

// The game's windows on a headless app: the package's pictures, the game model (user data, stats,
// achievements), a stage with the screen manager's window layer, and match levels to own them.

#include "game/ModelTestSupport.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/model/GameModel.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <memory>
#include <string>
#include <vector>

namespace windowtest {

// An owner that keeps what reaches it from its window.
class RecordingOwner : public veske::AWindowOwner {
public:
    void processGameEvent(const std::string& id, bool, const platform::Value& params) override {
        events.push_back(id);
        lastParams = params;
        if (onEvent) {
            onEvent(id);
        }
    }
    using AWindowOwner::forceCloseExternalWindow;
    std::vector<std::string> events;
    platform::Value lastParams;
    std::function<void(const std::string&)> onEvent;
};

class WindowTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        rinkmash::GameModel::Options options;
        options.timers = &timers;
        model = rinkmash::GameModel::start(options);
        veske::Game::setStats(model->stats);
        veske::Game::setUserData(model->userData);
        veske::Game::setAchievementsManager(model->achievements);
        stage = platform::Stage::create(854, 480);
        stage->addChild(engine->stateLayer());
        manager = std::make_shared<veske::ScreenManager>(stage);
        veske::Game::setScreenManager(manager);
        rinkmash::Rinkmash::registerSkins();
    }
    void TearDown() override {
        owner.reset();
        MatchTest::TearDown();
        veske::Game::reset();
        manager.reset();
        stage.reset();
        model.reset();
    }
    // Opens a window over the recording owner and lets its opening animation end.
    template <class W> std::shared_ptr<W> open(std::shared_ptr<W> window) {
        owner->openExternalWindow(window);
        step(60);
        return window;
    }
    void tap(double x, double y) {
        stage->touch(0, platform::TouchInput::Phase::Down, x, y);
        stage->touch(0, platform::TouchInput::Phase::Up, x, y);
    }
    void tap(const platform::DisplayObject& object) {
        const auto b = object.getBounds(stage.get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // A tap on the barrier, away from any panel.
    void tapOutside() { tap(5, 475); }

    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<rinkmash::GameModel> model;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<veske::ScreenManager> manager;
    std::unique_ptr<RecordingOwner> owner = std::make_unique<RecordingOwner>();
};

} // namespace windowtest
