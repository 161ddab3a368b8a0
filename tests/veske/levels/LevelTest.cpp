/*
 * Checks a level as the framework runs it: the windows opened over it, the events it handles or
 * passes up, its clocks and tweens, and how its art is drawn. Most tests use an environment that
 * makes the level current and then steps whole frames, since state changes take effect during a
 * frame. The framework's playing flag links many of them: windows and pause events switch it, and
 * the level's updates stop with it. The last test renders into an SDL surface and compares pixels.
 */
#include "veske/ShellTestFixture.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/levels/ALevel.hpp"
#include "veske/levels/GrayscaleFilter.hpp"
#include "veske/levels/StaticSprite.hpp"

#include "platform/app/App.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/ArtObject.hpp"
#include "platform/framework/Engine.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

using shelltest::Log;
using shelltest::RecordingWindow;
using shelltest::ShellEnv;

// Records what the base class calls: level exits, updates and each change of the playing flag. The
// update is passed on to the base after it is counted, because the level's own work happens there.
class Level : public veske::ALevel {
public:
    Level() : ALevel(nullptr) {}
    int exits = 0;
    int updates = 0;
    std::vector<bool> playingChanges;
    void update(double dt) override {
        ++updates;
        ALevel::update(dt);
    }

protected:
    void onLevelExit() override { ++exits; }
    void onPlayingChange(bool playing) override { playingChanges.push_back(playing); }
};

// A level made current by the framework, as its host screen does it.
struct LevelEnv : ShellEnv {
    std::shared_ptr<Level> level = std::make_shared<Level>();
    LevelEnv() {
        // Setting the state only requests the change. One frame has to pass before the level is
        // current, and only then is it started.
        framework->setState(level);
        frames(1);
        level->startLevel();
    }
    std::shared_ptr<RecordingWindow> window(const std::string& name, bool stops = true, bool closes = true) {
        // The window keeps a pointer to this environment's log, so the environment has to outlive
        // it. Tests get this by declaring the environment first.
        auto w = std::make_shared<RecordingWindow>(name, &log);
        w->stopSimulation = stops;
        w->allowClose = closes;
        return w;
    }
};

TEST(LevelWindows, QueuedWindowsOpenInTurnAndPlayResumesAfterTheLast) {
    LevelEnv env;
    ASSERT_TRUE(env.framework->playing());
    auto a = env.window("a"), b = env.window("b"), c = env.window("c");
    env.level->openExternalWindow(a);
    env.level->openExternalWindow(b);
    env.level->openExternalWindow(c);
    EXPECT_EQ(env.level->openedExtWindow(), a);
    // The first window opens at once and the other two wait in the queue, in the order in which
    // they were requested.
    EXPECT_EQ(env.level->numQueuedWindows(), 2u);
    EXPECT_EQ(a->parent(), env.manager->windowLayer().get());
    EXPECT_FALSE(env.framework->playing());
    const int updates = env.level->updates;
    env.frames(3);
    EXPECT_EQ(env.level->updates, updates) << "nothing of the level runs while a window stops it";

    // Cleared so that only the changes caused by closing the first window are recorded.
    env.level->playingChanges.clear();
    a->requestCloseWithoutAnimation(); // the window asks; the level frees it inside that signal
    EXPECT_TRUE(a->disposed());
    EXPECT_EQ(env.level->openedExtWindow(), b);
    EXPECT_EQ(env.level->playingChanges, (std::vector<bool>{true, false}))
        << "restored, then at once stopped again";
    EXPECT_EQ(env.level->updates, updates) << "no frame in between";

    b->requestCloseWithoutAnimation();
    EXPECT_EQ(env.level->openedExtWindow(), c);
    EXPECT_FALSE(env.framework->playing());
    c->requestCloseWithoutAnimation();
    EXPECT_EQ(env.level->openedExtWindow(), nullptr);
    EXPECT_TRUE(env.framework->playing());
    // One frame raises the count by exactly one: the frames that passed under the windows are not
    // made up for.
    env.frames(1);
    EXPECT_EQ(env.level->updates, updates + 1);
}

TEST(LevelWindows, AWindowThatLetsPlayGoOnGivesBackTheFlagItFound) {
    LevelEnv env;
    auto w = env.window("free", false);
    env.level->openExternalWindow(w);
    EXPECT_TRUE(env.framework->playing());
    // The window was opened while play was on. Pausing underneath it does not alter that record,
    // so closing the window switches play back on.
    env.level->processGameEvent(veske::GameEvent::PAUSE_GAME);
    EXPECT_FALSE(env.framework->playing());
    EXPECT_TRUE(env.level->closeExternalWindow());
    EXPECT_TRUE(env.framework->playing());

    EXPECT_TRUE(env.level->closeExternalWindow()) << "none open: true";
    EXPECT_TRUE(env.framework->playing()) << "and the flag is left alone";
}

TEST(LevelWindows, DestroyDisposesQueuedWindowsAndOpensNone) {
    LevelEnv env;
    auto a = env.window("a"), b = env.window("b"), c = env.window("c");
    for (const auto& w : {a, b, c}) {
        env.level->openExternalWindow(w);
    }
    // Clearing the state destroys the level in the next frame. Only the first window was ever
    // open; the two still in the queue must be disposed as well, without being opened on the way.
    env.framework->setState(nullptr);
    env.frames(1);
    EXPECT_TRUE(env.level->destroyed());
    for (const auto& w : {a, b, c}) {
        EXPECT_TRUE(w->disposed()) << w->name();
        EXPECT_EQ(w->parent(), nullptr);
    }
    // After destruction the signal pointer is null, so code that may run later has to test it
    // before use.
    EXPECT_EQ(env.level->onGameEvent_Sig(), nullptr);
}

// What lies over the level in a case: no window, one that closes when asked, or one that refuses
// to close.
enum class Win { None, Open, Refusing };

// One row of the routing table: the event id, the window state, and what must follow. The
// follow-ups are whether the id is passed up, how many exits are counted, whether a restart is
// signalled and whether the window is still open.
struct RouteCase {
    const char* id;
    Win window;
    bool goesUp;
    int exits;
    bool restarts;
    bool windowStaysOpen;
};

// GoogleTest prints parameters with this operator; without it a failing case would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const RouteCase& c) {
    return os << c.id << "/" << int(c.window);
}

class LevelRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(LevelRouting, BaseIdsAgainstTheWindowOverTheLevel) {
    const RouteCase& c = GetParam();
    LevelEnv env;
    std::shared_ptr<RecordingWindow> w;
    if (c.window != Win::None) {
        // The window does not stop play, so any change of the flag measured below comes from the
        // event alone.
        w = env.window("w", false, c.window == Win::Open);
        env.level->openExternalWindow(w);
    }
    std::vector<std::string> up;
    env.level->onGameEvent_Sig()->add(
        [&](const std::string& id, bool, const platform::Value&) { up.push_back(id); });
    int restarts = 0;
    env.level->onLevelRestart_Sig()->add([&] { ++restarts; });
    // Read after the window is open and before the event is sent, so the comparison covers nothing
    // but the event.
    const bool playing = env.framework->playing();

    env.level->processGameEvent(c.id);
    EXPECT_EQ(!up.empty(), c.goesUp);
    EXPECT_EQ(env.level->exits, c.exits);
    EXPECT_EQ(restarts > 0, c.restarts);
    EXPECT_EQ(env.level->openedExtWindow() != nullptr, c.windowStaysOpen);
    // Wrapping the id in a std::string makes this a comparison of text rather than of pointers.
    // The pause event flips the flag; the other ids leave it as it was.
    EXPECT_EQ(env.framework->playing(),
              std::string(c.id) == veske::GameEvent::PAUSE_GAME ? !playing : playing);
}

// A refusing window holds back a screen change completely: nothing goes up and no exit is counted.
// A restart goes ahead regardless and leaves such a window open. Closing a window is used up by
// the level even when none is open. A pause is passed up without touching the window, and an
// unknown id goes up unchanged.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelRouting,
    ::testing::Values(RouteCase{veske::GameEvent::CLOSE_WINDOW, Win::None, false, 0, false, false},
                      RouteCase{veske::GameEvent::CLOSE_WINDOW, Win::Open, false, 0, false, false},
                      RouteCase{veske::GameEvent::CLOSE_WINDOW, Win::Refusing, false, 0, false, true},
                      RouteCase{veske::ScreenNavID::CHANGE_SCREEN, Win::None, true, 1, false, false},
                      RouteCase{veske::ScreenNavID::CHANGE_SCREEN, Win::Open, true, 1, false, false},
                      RouteCase{veske::ScreenNavID::CHANGE_SCREEN, Win::Refusing, false, 0, false, true},
                      RouteCase{veske::GameEvent::RESTART_LEVEL, Win::None, false, 1, true, false},
                      RouteCase{veske::GameEvent::RESTART_LEVEL, Win::Open, false, 1, true, false},
                      RouteCase{veske::GameEvent::RESTART_LEVEL, Win::Refusing, false, 1, true, true},
                      RouteCase{veske::GameEvent::PAUSE_GAME, Win::None, true, 0, false, false},
                      RouteCase{veske::GameEvent::PAUSE_GAME, Win::Open, true, 0, false, true},
                      RouteCase{"someone_elses", Win::None, true, 0, false, false}));

TEST(LevelEvents, ButtonsAndGameEventsInsideTheLevelBecomeGameEvents) {
    LevelEnv env;
    std::vector<std::string> up;
    env.level->onGameEvent_Sig()->add([&](const std::string& id, bool, const platform::Value& p) {
        up.push_back(id + ":" + p.get("extra").asString());
    });
    auto button = std::make_shared<shelltest::FakeButton>("btn_play", platform::makeParams({{"extra", "b"}}));
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(button);
    env.level->display()->addChild(holder);
    // The button sits inside a holder, not directly under the level's display, so its event has to
    // travel up to be noticed. Its name becomes the event id and its parameters go along.
    button->release();
    // Here the id is taken from the parameters, under the type key, and the other entries stay
    // readable for the listener.
    holder->dispatchEventWith(
        veske::GameEvent::GAME_EVENT, true,
        platform::makeParams({{veske::GameEvent::TYPE_KEY, "show_ctrls"}, {"extra", "g"}}));
    // "triggered" from anything but a button is left alone.
    holder->dispatchEventWith(platform::Event::TRIGGERED, true);
    EXPECT_EQ(up, (std::vector<std::string>{"btn_play:b", "show_ctrls:g"}));
}

TEST(LevelTime, SpeedScalesTheClockAndTheStep) {
    LevelEnv env;
    EXPECT_DOUBLE_EQ(env.level->defaultTimeStep(), 0.025);
    EXPECT_EQ(env.level->physics()->gravity(), veske::ALevel::GRAVITY);
    const double t0 = env.level->currentSimulationTime();
    env.frames(2);
    // At normal speed the clock advances by 1 per frame, not by seconds.
    EXPECT_DOUBLE_EQ(env.level->currentSimulationTime(), t0 + 2);

    env.level->setSimulationSpeed(1.6);
    env.frames(1);
    // Two frames at speed 1 and one at 1.6 add up to 3.6; a new speed does not rescale the time
    // already counted.
    EXPECT_DOUBLE_EQ(env.level->currentSimulationTime(), t0 + 3.6);
    EXPECT_DOUBLE_EQ(env.level->physics()->timeStep(), 0.025 * 1.6);

    // A negative speed is ignored, and both the clock scale and the physics step keep the values
    // for 1.6.
    env.level->setSimulationSpeed(-1);
    EXPECT_DOUBLE_EQ(env.level->currentSimTimeScale(), 1.6);
    EXPECT_DOUBLE_EQ(env.level->physics()->timeStep(), 0.025 * 1.6);

    env.level->setSimulationSpeed(0.8);
    // The step is derived from the default each time: 0.025 * 0.8 = 0.02. Scaling the current 0.04
    // instead would give 0.032.
    EXPECT_DOUBLE_EQ(env.level->physics()->timeStep(), 0.02);
}

TEST(LevelTime, TimeRunningCountsWholeSeconds) {
    LevelEnv env;
    const int start = env.level->timeRunning();
    EXPECT_EQ(start, 0);
    env.frames(114); // 1.9 s of the app's clock
    // 114 frames at 60 per second make 1.9 s, and the fraction is dropped. The margin of six
    // frames to the full second keeps one extra frame from changing the result.
    EXPECT_EQ(env.level->timeRunning(), 1);
}

TEST(LevelTime, TearingDownALevelClearsOnlyItsOwnTweens) {
    LevelEnv env;
    auto mine = std::make_shared<platform::Quad>(10, 10);
    auto others = std::make_shared<platform::Quad>(10, 10);
    // One tween runs on the level's own juggler and one on the app's, with the same length and
    // target, so only their owner differs.
    env.level->juggler()->tween(mine, 10.0)->animate("x", 100);
    env.app->juggler().tween(others, 10.0)->animate("x", 100);
    env.frames(30);
    EXPECT_GT(mine->x(), 0) << "the level's clock runs on the app's";
    const double mineX = mine->x();
    env.framework->setState(nullptr);
    env.frames(30);
    // The position has not moved at all, so the teardown comes before the level's tweens could
    // advance in that frame.
    EXPECT_EQ(mine->x(), mineX);
    EXPECT_GT(others->x(), mineX) << "the app's tweens go on";
    // The level's juggler must leave the app's, or the clock of a destroyed level would go on
    // being advanced. The environment still holds the level, which is why it can be asked here.
    EXPECT_FALSE(env.app->juggler().contains(env.level->juggler()));
}

TEST(LevelView, StaticArtKeepsThePlaceItWasAddedAt) {
    LevelEnv env;
    auto floor = env.level->add(std::make_shared<veske::StaticSprite>(
        "floor", platform::makeParams({{"x", 40}, {"y", 300}, {"registration", "topLeft"}})));
    floor->setView(std::make_shared<platform::Quad>(100, 20));
    // An ordinary object goes through the same steps as a control: its art follows to 500, which
    // shows that the frames did update the art and that only the static one stayed put.
    auto plain =
        env.level->add(std::make_shared<platform::GameObject>("plain", platform::makeParams({{"x", 40}})));
    plain->setView(std::make_shared<platform::Quad>(100, 20));
    floor->setX(500);
    plain->setX(500);
    env.frames(2);
    EXPECT_EQ(floor->art()->x(), 40);
    EXPECT_FALSE(floor->art()->updateArtEnabled());
    EXPECT_EQ(plain->art()->x(), 500);
}

TEST(LevelKeys, TheBackKeyGoesToTheWindowFirst) {
    LevelEnv env;
    platform::KeyInput back;
    back.keyCode = platform::KeyCode::BACK;
    // True means that the key was not consumed and may travel on; false means that someone has
    // used it.
    EXPECT_TRUE(env.level->onMobileKeyPropagate(back)) << "the base does not consume it";
    env.level->openExternalWindow(env.window("w"));
    EXPECT_FALSE(env.level->onMobileKeyPropagate(back)) << "an open window consumes the back key";
}

TEST(LevelLook, GreyLookPutsAndTakesTheFilter) {
    LevelEnv env;
    env.level->setGsFilter(true);
    EXPECT_TRUE(std::dynamic_pointer_cast<veske::GrayscaleFilter>(env.level->display()->filter()));
    EXPECT_TRUE(env.level->gsFilter());
    env.level->setGsFilter(false);
    EXPECT_FALSE(env.level->display()->filter());
    // Switching the look off takes any filter off the root.
    env.level->display()->setFilter(std::make_shared<platform::ColorMatrixFilter>());
    env.level->setGsFilter(false);
    EXPECT_FALSE(env.level->display()->filter());
}

TEST(LevelLook, TheGreyFilterWeighsTheColoursAndKeepsTheAlpha) {
    veske::GrayscaleFilter grey;
    // The three colour weights add up to 1, so white stays white and black stays black.
    EXPECT_EQ(grey.quantifiers(), (std::array<double, 4>{0.299, 0.587, 0.114, 0}));
    // Straight-alpha 0xAARRGGBB through the filter.
    EXPECT_EQ(grey.matrix().transform(0xFFFF0000u), 0xFF4C4C4Cu) << "red: 0.299 x 255 = 76";
    EXPECT_EQ(grey.matrix().transform(0x8000FF00u), 0x80969696u) << "green: 0.587 x 255 = 150, alpha kept";
    // With the whole weight on red, each colour channel takes the red value: 0x20 from 0x2050F0.
    EXPECT_EQ(veske::GrayscaleFilter(1, 0, 0).matrix().transform(0xFF2050F0u), 0xFF202020u);
}

TEST(LevelLook, TheGreyLookDrawsTheLevelGrey) {
    platform::AppOptions options;
    options.headless = true;
    options.width = 64;
    options.height = 32;
    platform::App app(options);
    // The app only advances time here; the drawing happens when the test captures the stage.
    app.setRenderFrames(false);
    // SDL's software renderer over a plain surface: exact pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner block makes the stage, the framework and this wrapper go away before the SDL
        // renderer they draw with is destroyed below.
        platform::SdlRenderer renderer(sdl);
        platform::Engine framework;
        framework.setViewSize(64, 32);
        auto stage = platform::Stage::create(64, 32, 0x000000);
        stage->addChild(framework.stateLayer());
        // The handler refers to the framework by reference. The connection is declared after it
        // and is therefore cut before the framework is destroyed, while the app lives on.
        platform::ScopedConnection frame = app.onFrame.add([&](double dt) { framework.update(dt); });
        auto level = std::make_shared<Level>();
        framework.setState(level);
        app.step(1);
        level->startLevel();
        auto red = std::make_shared<platform::Quad>(32, 32, 0xFF0000);
        auto blue = std::make_shared<platform::Quad>(32, 32, 0x0000FF);
        // Red fills x from 0 to 31 and blue from 32 to 63, so the samples at x 10 and x 50 lie
        // well inside one colour each.
        blue->setX(32);
        level->display()->addChild(red);
        level->display()->addChild(blue);
        app.step(1);
        // Each call captures the stage anew, so a filter change shows without another step. The
        // mask drops the alpha byte and leaves the colour for the comparison.
        auto pixelAt = [&](int x, int y) { return stage->capture(renderer).getPixel(x, y) & 0xFFFFFFu; };
        EXPECT_EQ(pixelAt(10, 10), 0xFF0000u);
        level->setGsFilter(true);
        EXPECT_EQ(pixelAt(10, 10), 0x4C4C4Cu) << "red becomes 0.299 grey";
        // 0.114 * 255 = 29.07, rounded to 29, which is 0x1D.
        EXPECT_EQ(pixelAt(50, 10), 0x1D1D1Du) << "blue becomes 0.114 grey";
        level->setGsFilter(false);
        EXPECT_EQ(pixelAt(50, 10), 0x0000FFu);
        // The extra step lets the framework tear the level down while the stage and the renderer
        // still exist.
        framework.setState(nullptr);
        app.step(1);
    }
    // The software renderer draws into the surface, so it has to be destroyed first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace
