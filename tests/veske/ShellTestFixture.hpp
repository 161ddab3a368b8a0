/*
 * Connects the parts so that a test can step frames and then read what happened. ShellEnv owns the
 * app, engine, stage and screen manager; each app frame updates the engine. The recording classes
 * write "name:action" lines to a shared log and then mostly hand the call to their base class, so
 * the order of the entries shows the path an action took. Game events the manager signals go to a
 * second log, manager_out.
 */
#pragma once

// What the shell's unit tests run on: a headless app (animation clock, timers, main queue), the
// framework's engine, a 720 x 480 stage with the screen manager's layers, and recording screens,
// levels and windows.

#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace shelltest {

using Log = std::vector<std::string>;

// A control that raises "triggered" like the engine's touch button.
class FakeButton : public platform::Sprite, public veske::IGameButton {
public:
    explicit FakeButton(std::string id, platform::Value params = platform::Value::object())
        : _id(std::move(id)), _params(std::move(params)) {}
    const std::string& buttonID() const override { return _id; }
    platform::Value params() const override { return _params; }
    void release() { dispatchEventWith(platform::Event::TRIGGERED, true); }

private:
    std::string _id;
    platform::Value _params;
};

// A window that logs the actions and close requests it receives, and lets the test decide whether
// it may close.
class RecordingWindow : public veske::ExternalWindow {
public:
    RecordingWindow(std::string name, Log* log) : _log(log) {
        setName(std::move(name));
        animationIn = 0;
        animationOut = 0;
        button = std::make_shared<FakeButton>(veske::GameEvent::CLOSE_WINDOW);
    }
    bool doGameAction(const std::string& id, const platform::Value& params) override {
        // Logged before the base class handles it, so anything the handling sets off appears later
        // in the log.
        _log->push_back(name() + ":" + id);
        return ExternalWindow::doGameAction(id, params);
    }
    bool canClose() override {
        _log->push_back(name() + ":canClose");
        // The hook runs before allowClose is read, so it can still change the answer of this very
        // call.
        if (onCanClose) {
            onCanClose();
        }
        return allowClose;
    }
    // A button inside the window's content.
    std::shared_ptr<FakeButton> button;
    bool allowClose = true;
    std::function<void()> onCanClose;

protected:
    // The button already exists from the constructor, so the test can hold it before the window is
    // initialized.
    void initialize() override { graphics->addChild(button); }

private:
    Log* _log;
};

// A level that logs its actions as "level:id", without a name of its own, and counts its exits.
class RecordingLevel : public veske::ALevel {
public:
    RecordingLevel(veske::ALevelScreen* screen, Log* log) : ALevel(screen), _log(log) {}
    bool doGameAction(const std::string& id, const platform::Value& params) override {
        _log->push_back("level:" + id);
        return ALevel::doGameAction(id, params);
    }
    int exits = 0;

protected:
    void onLevelExit() override { ++exits; }

private:
    Log* _log;
};

// A screen that logs actions, activation, deactivation and readiness, and keeps the parameters of
// each activation in order.
class RecordingScreen : public veske::Screen {
public:
    RecordingScreen(std::string name, Log* log) : _log(log) {
        setName(std::move(name));
        // Inside the constructor this calls the override below, so the log of a new screen starts
        // with "name:deactivate"; the name has to be set first.
        deactivateScreen();
        hideScreen();
    }
    bool doGameAction(const std::string& id, const platform::Value& params) override {
        _log->push_back(name() + ":" + id);
        return Screen::doGameAction(id, params);
    }
    platform::Signal<>* activateScreen(const platform::Value& params) override {
        _log->push_back(name() + ":activate");
        activations.push_back(params);
        return Screen::activateScreen(params);
    }
    void deactivateScreen() override {
        _log->push_back(name() + ":deactivate");
        Screen::deactivateScreen();
    }
    void onScreenReady() override { _log->push_back(name() + ":ready"); }
    std::vector<platform::Value> activations;
    using Screen::registerActiveObject;

private:
    Log* _log;
};

// A level screen that builds RecordingLevels sharing its log. Unlike RecordingScreen it does not
// override deactivateScreen, so building one logs nothing.
class RecordingLevelScreen : public veske::ALevelScreen {
public:
    RecordingLevelScreen(std::string name, Log* log) : _log(log) {
        setName(std::move(name));
        deactivateScreen();
        hideScreen();
    }
    bool doGameAction(const std::string& id, const platform::Value& params) override {
        _log->push_back(name() + ":" + id);
        return ALevelScreen::doGameAction(id, params);
    }
    void onScreenReady() override {
        _log->push_back(name() + ":ready");
        // The base class must run here too, whereas RecordingScreen replaces this step entirely.
        ALevelScreen::onScreenReady();
    }
    std::shared_ptr<RecordingLevel> level() const {
        // Null when there is no current level or it is of another type.
        return std::dynamic_pointer_cast<RecordingLevel>(currentLevel());
    }
    bool makeLevels = true;

protected:
    veske::ALevelPtr createLevel(const platform::Value&) override {
        // With makeLevels off the screen gets a null level, which lets a test try that case.
        return makeLevels ? std::make_shared<RecordingLevel>(this, _log) : nullptr;
    }

private:
    Log* _log;
};

struct ShellEnv {
    std::filesystem::path data;
    std::unique_ptr<platform::App> app;
    std::unique_ptr<platform::Engine> framework;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<veske::ScreenManager> manager;
    platform::ScopedConnection frameConnection;
    // Screens from addScreen write here through a plain pointer, so they must not log once this
    // object is gone.
    Log log;
    Log manager_out; // what reached the engine

    ShellEnv() {
        // The process id and a running number keep folders apart: the first two in process 4321
        // end in "4321-0" and "4321-1".
        static int n = 0;
        data = std::filesystem::temp_directory_path() /
               ("rinkmash-shell-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(data);
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data);
        platform::AppOptions o;
        o.headless = true;
        o.width = 720;
        o.height = 480;
        app = std::make_unique<platform::App>(o);
        app->setRenderFrames(false);
        framework = std::make_unique<platform::Engine>();
        // The engine has no clock of its own here: it moves when frames() steps the app.
        frameConnection = app->onFrame.add([this](double dt) { framework->update(dt); });
        stage = platform::Stage::create(720, 480);
        stage->addChild(framework->stateLayer());
        manager = std::make_shared<veske::ScreenManager>(stage);
        manager->onGameEvent_Sig().add([this](const std::string& id, bool, const platform::Value&) {
            manager_out.push_back("engine:" + id);
        });
        veske::Game::setScreenManager(manager);
    }
    ~ShellEnv() {
        // The order matters: the global Game lets go of the manager first, and the frame
        // connection is cut before the engine its callback uses is destroyed.
        veske::Game::reset();
        manager.reset();
        frameConnection.disconnect();
        framework.reset();
        stage.reset();
        app.reset();
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void frames(int n = 1) { app->step(n); }

    // S needs a constructor taking a name and a Log pointer. The id serves as both screen name and
    // registration key, so log entries start with the same text the manager knows.
    template <class S> std::shared_ptr<S> addScreen(const std::string& id) {
        auto s = std::make_shared<S>(id, &log);
        manager->registerPersistentScreen(id, s);
        return s;
    }
    // Answers an empty string when no screen is active.
    std::string active() const { return manager->activeScreenName().value_or(""); }
};

} // namespace shelltest
