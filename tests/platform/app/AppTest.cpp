/*
 * Drives a headless App by its manual clock and checks what the loop keeps to: how many updates a
 * stretch of time gives, when a frame is drawn and counted, and how timers, input, focus and stop
 * signals reach their listeners. step(n) takes n turns, each a sixtieth of a second at the default
 * rate, while advance() makes one pass over a given number of nanoseconds and returns its updates.
 * Injected input waits for the next turn. A second App is refused while one lives, so tests that
 * need one build it in their own scope, before whatever listens to it. The package folder and GPU
 * tests need no App and work on temporary folders.
 */
#include "platform/app/App.hpp"
#include "platform/app/ErrorBoundary.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/app/Timer.hpp"
#include "platform/error/Error.hpp"

#include <SDL_events.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using platform::App;
using platform::AppOptions;

namespace {
// The size matters to the touch test, whose points must lie within 320 by 200.
AppOptions headless() {
    AppOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 200;
    return o;
}

// Collects what the error boundary reports while it lives. The handler is global and holds a
// pointer to this object, so the destructor takes it away before the list is destroyed, and a
// catcher must not be copied or moved.
struct ReportCatcher {
    std::vector<platform::ErrorReport> reports;
    ReportCatcher() {
        platform::ErrorBoundary::setHandler([this](const platform::ErrorReport& r) {
            reports.push_back(r);
            return false;
        });
    }
    ~ReportCatcher() { platform::ErrorBoundary::setHandler({}); }
};
} // namespace

TEST(App, ManualClockRunsOneUpdatePerStep) {
    App app(headless());
    int updates = 0;
    double gameTime = 0;
    auto c = app.onFrame.add([&](double dt) {
        ++updates;
        gameTime += dt;
    });
    app.step(120);
    EXPECT_EQ(updates, 120);
    // 120 turns of 1/60 make two seconds. The sum of rounded steps needs a tolerance, while
    // getTimer() gives whole milliseconds.
    EXPECT_NEAR(gameTime, 2.0, 1e-9);
    EXPECT_EQ(app.getTimer(), 2000);
}

// A rate changed by an update holds from the next turn on, also inside one long step() call.
TEST(App, ARateChangedDuringPlayHoldsFromTheNextUpdate) {
    App app(headless());
    std::vector<double> steps;
    auto c = app.onFrame.add([&](double dt) {
        steps.push_back(dt);
        // The change comes from inside the 60th update, in the middle of the single step(90) call
        // below.
        if (steps.size() == 60) {
            app.setFrameRate(30);
        }
    });
    app.step(90);
    ASSERT_EQ(steps.size(), 90u);
    // Index 59 is the update that made the change; its length was settled before the handler ran,
    // so it is still a sixtieth. Index 60 is the first at the new rate.
    EXPECT_NEAR(steps[59], 1.0 / 60, 1e-12);
    EXPECT_NEAR(steps[60], 1.0 / 30, 1e-12);
    EXPECT_NEAR(steps[89], 1.0 / 30, 1e-12);
    // Turns lengthen with the rate: 60 of 1/60 and 30 of 1/30 make 2000 ms.
    EXPECT_NEAR(app.timeMs(), 1000.0 + 30 * 1000.0 / 30, 1e-6) << "one second at 60, one at 30";
}

// The nearly stopped loop of an inactive app: turns of the app clock without updates, so timers,
// the animation clock and game time all stand still while the app clock runs on; the one update
// that finally comes stands for no more than maxUpdateSeconds.
TEST(App, WhileTheLoopNearlyStopsTimersAndAnimationsStandStill) {
    App app(headless());
    int fired = 0;
    // Two waits on different mechanisms, an app timer at 500 ms and an animation call at one
    // second, both of which must freeze together.
    app.setTimeout(500, [&] { ++fired; });
    double animated = 0;
    auto d = app.juggler().delayedCall([&] { animated = app.gameTimeMs(); }, 1.0);
    std::vector<double> steps;
    auto c = app.onFrame.add([&](double dt) { steps.push_back(dt); });
    // Ten turns are about 167 ms, so neither wait is due when the loop slows down.
    app.step(10);
    const double gameMs = app.gameTimeMs();
    const double wallMs = app.timeMs();
    app.setFrameRate(0.001);
    // 3600 turns move the app clock by a minute, but at 0.001 updates a second the next update is
    // 1000 seconds away, so the list stays at ten.
    app.step(60 * 60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(animated, 0);
    EXPECT_EQ(app.gameTimeMs(), gameMs);
    EXPECT_NEAR(app.timeMs() - wallMs, 60000, 1) << "the app clock ran a minute";
    EXPECT_EQ(steps.size(), 10u);
    app.setFrameRate(60);
    // One more second brings game time to about 1167 ms, past both waits. Had the idle minute
    // counted, they would have fired during it.
    app.step(60);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(animated, 0);
    EXPECT_NEAR(app.gameTimeMs(), gameMs + 1000, 1e-6);

    app.setFrameRate(0.001);
    steps.clear();
    // 1000 seconds are 60,000 turns; the extra one makes sure that rounding does not leave the
    // update just short of due.
    app.step(1000 * 60 + 1);
    ASSERT_EQ(steps.size(), 1u) << "one update in 1000 s";
    // The update is capped instead of standing for the 1000 seconds that passed, so game code
    // never gets a step of that length.
    EXPECT_EQ(steps[0], App::maxUpdateSeconds);
}

TEST(App, ExceptionInATimerReachesTheBoundaryAndTheLoopGoesOn) {
    App app(headless());
    ReportCatcher catcher;
    std::vector<int> fired;
    // Due in the first turn, which ends at about 16.7 ms. The timer at 20 ms is due in the second,
    // so it shows that the loop outlived the exception.
    app.setTimeout(10, [] { throw platform::ArgumentError("bad argument", 2004); });
    app.setTimeout(20, [&] { fired.push_back(20); });
    auto cleared = app.setTimeout(15, [&] { fired.push_back(15); });
    // Would have been due in the same turn as the throwing timer; once cleared it must not run at
    // all.
    app.clearTimeout(cleared);
    int frames = 0;
    auto c = app.onFrame.add([&](double) { ++frames; });
    app.step(5);
    ASSERT_EQ(catcher.reports.size(), 1u);
    EXPECT_EQ(catcher.reports[0].name, "ArgumentError");
    EXPECT_EQ(catcher.reports[0].errorID, 2004);
    EXPECT_EQ(catcher.reports[0].message, "bad argument");
    EXPECT_FALSE(catcher.reports[0].stackTrace.empty());
    EXPECT_EQ(fired, std::vector<int>{20});
    // Five turns give five updates: the exception does not cost the turn in which it was thrown.
    EXPECT_EQ(frames, 5);
}

TEST(App, RepeatingTimerCountsAndCompletes) {
    App app(headless());
    // The timer is not handed the app, yet it runs on the turns of its manual clock.
    platform::Timer timer(100, 3);
    std::vector<int> counts;
    bool complete = false;
    auto a = timer.onTimer.add([&](int n) { counts.push_back(n); });
    auto b = timer.onTimerComplete.add([&] { complete = true; });
    timer.start();
    // Time enough for about ten ticks, so a list of three shows that the timer stops itself at its
    // repeat count.
    app.step(60); // one second
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(complete);
    EXPECT_FALSE(timer.running());
    // Reaching the end leaves the count in place; reset() is what sets it back to zero.
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
}

TEST(App, KeysMapToRuntimeCodesAndRunByPriority) {
    // The desktop's own keys stand for the phone's: Escape is back, F10 menu, Home home.
    EXPECT_EQ(App::keyCodeFor(SDLK_HOME), platform::KeyCode::HOME);
    EXPECT_EQ(App::keyCodeFor(SDLK_AC_HOME), platform::KeyCode::HOME);
    App app(headless());
    std::vector<std::string> order;
    auto low = app.addKeyDownListener([&](const platform::KeyInput& k) {
        order.push_back("default:" + std::to_string(k.keyCode));
    });
    // Added second but with priority 10, so it runs before the listener with the default priority.
    auto high = app.addKeyDownListener(
        [&](const platform::KeyInput& k) {
            order.push_back("first:" + std::to_string(k.keyCode));
            if (k.keyCode == platform::KeyCode::MENU) {
                // Keeps MENU from the listeners after this one. The key comes as a const
                // reference, so the flag has to be a mutable field.
                k.propagationStopped = true;
            }
        },
        10);
    app.injectKey(SDLK_ESCAPE, true);
    app.injectKey(SDLK_F10, true);
    app.step(1);
    // BACK reaches both listeners and MENU only the first, which makes three entries for two keys.
    EXPECT_EQ(order, (std::vector<std::string>{"first:" + std::to_string(platform::KeyCode::BACK),
                                               "default:" + std::to_string(platform::KeyCode::BACK),
                                               "first:" + std::to_string(platform::KeyCode::MENU)}));
    low.disconnect();
    order.clear();
    // The phone's own back key. With the low listener gone, the single entry comes from the one
    // that stays connected.
    app.injectKey(SDLK_AC_BACK, true);
    app.step(1);
    EXPECT_EQ(order.size(), 1u);
}

TEST(App, InjectedTouchesArriveInStagePixels) {
    App app(headless());
    std::vector<platform::TouchInput> seen;
    auto c = app.onTouch.add([&](const platform::TouchInput& t) { seen.push_back(t); });
    app.injectTouch({0, platform::TouchInput::Phase::Down, 100, 50});
    app.injectTouch({3, platform::TouchInput::Phase::Down, 200, 150});
    // A hover goes through the same signal as the touches, told apart only by its phase, and
    // reuses id 0 without a release before it.
    app.injectTouch({0, platform::TouchInput::Phase::Hover, 10, 10});
    app.step(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, 0);
    // Positions may be a pixel off, which leaves room for rounding when they are converted on the
    // way.
    EXPECT_NEAR(seen[0].x, 100, 1);
    EXPECT_EQ(seen[1].id, 3);
    EXPECT_NEAR(seen[1].y, 150, 1);
    EXPECT_EQ(seen[2].phase, platform::TouchInput::Phase::Hover);
}

TEST(App, FocusChangesFireActivateAndDeactivateOnce) {
    App app(headless());
    std::vector<std::string> log;
    auto a = app.onActivate.add([&] { log.push_back("activate"); });
    auto d = app.onDeactivate.add([&] { log.push_back("deactivate"); });
    // The first loss of focus already fires, so the app starts out active. The second changes
    // nothing and stays silent.
    app.injectFocus(false);
    app.injectFocus(false);
    app.injectFocus(true);
    app.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(App, ScreenshotReadsBackTheFrame) {
    App app(headless());
    app.setBackgroundColor(0x3A9CF0);
    int w = 0;
    int h = 0;
    // Needs no step before it: the capture draws by itself and writes the picture's size into w
    // and h.
    auto px = app.capture(w, h);
    // Four bytes to a pixel, red first, so 0x3A9CF0 reads back as 3A, 9C and F0.
    ASSERT_EQ(px.size(), static_cast<std::size_t>(w) * h * 4);
    EXPECT_EQ(px[0], 0x3A);
    EXPECT_EQ(px[1], 0x9C);
    EXPECT_EQ(px[2], 0xF0);
}

TEST(App, SecondInstanceIsRefused) {
    App app(headless());
    EXPECT_THROW(App second(headless()), platform::IllegalOperationError);
}

TEST(PackageFiles, ListsReadsAndStaysInsideTheRoot) {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's folders; the removal after it
    // clears what a broken run with the same id may have left.
    fs::path root = fs::temp_directory_path() / ("rinkmash-package-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "locale" / "en-US");
    fs::create_directories(root / "locale" / "cs-CZ");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(root / "locale" / "en-US" / "locale.txt") << "PLAY = Play\n";
    // Lies beside the root, not in it, so a path that climbs out would find a real file. A refusal
    // is then not just a file that is missing.
    std::ofstream(root / "secret.txt") << "no";
    platform::PackageFiles::setRoot(root / "locale");

    // Sorted by name: cs-CZ comes first although it was created second.
    EXPECT_EQ(platform::PackageFiles::listDirectories("."), (std::vector<std::string>{"cs-CZ", "en-US"}));
    EXPECT_FALSE(platform::PackageFiles::resolve("../secret.txt"));
    EXPECT_FALSE(platform::PackageFiles::resolve("/etc/passwd"));
    // Starts in a folder of the root and leaves it only on the way, so looking at the start of the
    // path would not catch it.
    EXPECT_FALSE(platform::PackageFiles::readFile("en-US/../../secret.txt").ok);

    bool done = false;
    platform::PackageFiles::readFileAsync("en-US/locale.txt", [&](const platform::PackageFiles::ReadResult& r) {
        done = true;
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.bytes, "PLAY = Play\n");
    });
    EXPECT_FALSE(done) << "completion must wait for a later turn";
    // Runs the waiting callback. It holds references to locals of this test, so the queue has to
    // be drained before they go out of scope.
    platform::MainQueue::drain();
    EXPECT_TRUE(done);

    platform::PackageFiles::ReadResult missing;
    platform::PackageFiles::readFileAsync("fr-FR/locale.txt",
                                          [&](const platform::PackageFiles::ReadResult& r) { missing = r; });
    platform::MainQueue::drain();
    // A missing file is reported through the callback too, with ok false and a text that names the
    // failed opening, not by an exception.
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("open"), std::string::npos);

    // The root is global, so it is cleared for later tests before the folder goes.
    platform::PackageFiles::setRoot({});
    fs::remove_all(root);
}

TEST(App, DefaultJugglerAdvancesWithEveryUpdate) {
    App app(headless());
    int fired = 0;
    app.juggler().delayedCall([&] { ++fired; }, 0.5);
    // 29 turns are about 0.483 seconds, just short of the call; the 30th reaches 0.5, and the sum
    // of rounded steps must not miss it.
    app.step(29);
    EXPECT_EQ(fired, 0);
    app.step(1);
    EXPECT_EQ(fired, 1);
}

TEST(App, AStoppedDisplayDrawsNothingButUpdatesGoOn) {
    App app(headless());
    int renders = 0;
    int updates = 0;
    auto r = app.onRender.add([&] { ++renders; });
    auto u = app.onFrame.add([&](double) { ++updates; });
    app.stopDisplay();
    app.step(3);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(updates, 3);
    app.startDisplay();
    // One turn after the restart gives one picture: those skipped while stopped are not made up
    // for.
    app.step(1);
    EXPECT_EQ(renders, 1);
}

// The loop draws a pass only when an update ran in it or the window asked for a redraw; the same
// rule holds at 30 updates a second, where every other pass of a 60 Hz display has no update.
TEST(App, APassDrawsOnlyAfterAnUpdateOrARedrawRequest) {
    App app(headless());
    int renders = 0;
    auto r = app.onRender.add([&] { ++renders; });
    constexpr std::int64_t ms = 1'000'000;
    struct Pass {
        std::int64_t elapsedNs;
        bool redraw;
        int updates;
        bool draws;
    };
    // An update is due each 16.67 ms and what is left of the time carries over. 5, 5 and 7 ms make
    // 17, so the third pass updates and keeps 0.33. The next three bring that to 2.33, and 40 more
    // make 42.33, enough for two updates but still one picture.
    const Pass passes[] = {
        {5 * ms, false, 0, true},                                                      // the first picture
        {5 * ms, false, 0, false},                                                     // nothing new to show
        {7 * ms, false, 1, true},  {1 * ms, false, 0, false}, {1 * ms, true, 0, true}, // uncovered or resized
        {0, false, 0, false},      {40 * ms, false, 2, true}, // catching up draws once
    };
    for (std::size_t i = 0; i < std::size(passes); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        if (passes[i].redraw) {
            app.requestRedraw();
        }
        int before = renders;
        EXPECT_EQ(app.advance(passes[i].elapsedNs), passes[i].updates);
        EXPECT_EQ(renders - before, passes[i].draws ? 1 : 0);
    }
    EXPECT_EQ(app.presentedFrames(), static_cast<std::uint64_t>(renders));

    // The window system asks for the picture again: drawn in that pass, without an update.
    for (auto event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESIZED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        // SDL copies the event into its queue, where the next advance() finds it.
        SDL_PushEvent(&e);
        int before = renders;
        EXPECT_EQ(app.advance(0), 0);
        EXPECT_EQ(renders - before, 1) << "window event " << event;
        // The request is used up by one picture, so a second pass with no time and no event draws
        // nothing.
        EXPECT_EQ(app.advance(0), 0);
        EXPECT_EQ(renders - before, 1);
    }

    app.setFrameRate(30);
    renders = 0;
    int updates = 0;
    for (int pass = 0; pass < 60; ++pass) {
        // The division rounds down to 16,666,666 ns. The added one makes sixty passes
        // 1,000,000,020 ns, so they are no shorter than the second they stand for.
        updates += app.advance(1'000'000'000 / 60 + 1);
    }
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(renders, 30);
}

TEST(App, UndrawnFramesStillCountAsShownAndAShotStillDraws) {
    App app(headless());
    app.setRenderFrames(false);
    app.setBackgroundColor(0x102030);
    int renders = 0;
    auto r = app.onRender.add([&] { ++renders; });
    app.step(120);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(app.presentedFrames(), 0u);
    // The rate counts frames that were due, drawn or not, so it stays near 60 while nothing is
    // presented.
    EXPECT_NEAR(app.measuredFrameRate(), 60.0, 0.5);
    int w = 0;
    int h = 0;
    auto px = app.capture(w, h);
    // The capture draws one frame even with rendering off, and runs the render listeners for it.
    EXPECT_EQ(renders, 1);
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(px[0], 0x10);
}

TEST(App, ACallAfterTheNextPresentRunsOnceWithThatPresentsMoment) {
    App app(headless());
    app.setRenderFrames(false);
    std::vector<App::Moment> calls;
    std::uint64_t presentedBefore = 0;
    app.callAfterNextPresent([&](App::Moment at) {
        calls.push_back(at);
        // Read inside the call, to show that the present which caused it is already counted.
        presentedBefore = app.presentedFrames();
    });
    app.step(5); // frames that are not drawn are not presented
    EXPECT_TRUE(calls.empty());
    int w = 0, h = 0;
    app.capture(w, h); // a capture reads the frame back and presents nothing of its own count
    EXPECT_TRUE(calls.empty());
    app.setRenderFrames(true);
    // Taken from the real steady clock, which the manual clock does not move, because the moment
    // handed to the call is compared with it.
    const App::Moment before = std::chrono::steady_clock::now();
    app.step(3);
    // Three frames are presented but the call runs for the first alone, so it is dropped once
    // used.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(presentedBefore, 1u) << "right after the first present";
    EXPECT_GE(calls[0], before);
    EXPECT_GE(calls[0], app.createdAt());
}

TEST(App, AGpuDeviceIsANodeOfTheDriFolderOrOfNvidiasDriver) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("rinkmash-devices-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        // Paths below the root to create. A slash at the end makes a folder, anything else a file,
        // and no entry may be empty because its last character is read.
        std::vector<std::string> nodes;
        bool gpu;
    };
    const std::vector<Case> cases = {
        {"no device folder at all", {}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"a render node", {"dri/renderD128"}, true},
        {"a card node only", {"dri/card0"}, true},
        {"other nodes of the dri folder", {"dri/by-path/"}, false},
        {"NVIDIA's own driver", {"nvidiactl", "nvidia0"}, true},
        {"unrelated devices", {"null", "tty0", "snd/"}, false},
    };
    for (const auto& c : cases) {
        // Starts each case from an empty folder, so nodes of the one before cannot decide the
        // answer.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& node : c.nodes) {
            if (node.back() == '/') {
                fs::create_directories(root / node);
            } else {
                fs::create_directories((root / node).parent_path());
                // Plain files stand in for device nodes, so gpuDeviceIn() has to go by place and
                // name, not by the type of the node.
                std::ofstream(root / node).put('\0');
            }
        }
        // The first case needs a folder that does not exist, as opposed to an empty one. The name
        // is turned into a string so that the text is compared and not the pointer.
        EXPECT_EQ(App::gpuDeviceIn(c.name == std::string("no device folder at all") ? root / "missing" : root), c.gpu)
            << c.name;
    }
    fs::remove_all(root);
}

TEST(App, AStopSignalEndsAHeadlessRunWithinAFrame) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        {
            App app(headless());
            int frames = 0;
            int exiting = 0;
            auto f = app.onFrame.add([&](double) {
                if (++frames == 3) {
                    // The signal handler runs before raise() returns, so the stop is noted in the
                    // middle of the third update, which still finishes.
                    std::raise(sig);
                }
            });
            auto e = app.onExiting.add([&] { ++exiting; });
            // Far more turns than could be waited for, so the call returns in good time only
            // because the signal ends it.
            app.step(1'000'000'000);
            EXPECT_EQ(frames, 3);
            EXPECT_TRUE(app.quitting());
            EXPECT_EQ(app.stopSignal(), sig);
            EXPECT_EQ(exiting, 1);
            // Once quitting, further steps give no updates.
            app.step(10);
            EXPECT_EQ(frames, 3);
        }
        struct sigaction now {};
        // With no new action given, this only reads the current one. The block above has ended by
        // now, so the app's destructor has run.
        sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "the handler is given back with the app";
    }
}

TEST(App, AScreenshotThatCannotBeWrittenFails) {
    App app(headless());
    namespace fs = std::filesystem;
    // Two stages of failure: /dev/full can be opened but refuses every write, while the second
    // path cannot be opened because its folder is missing.
    const std::vector<std::string> unwritable = {
        "/dev/full", (fs::temp_directory_path() / "no-such-folder-rinkmash/x.png").string()};
    for (const auto& path : unwritable) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(app.screenshot(path));
    }
    fs::path ok = fs::temp_directory_path() / ("rinkmash-shot-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(app.screenshot(ok.string()));
    // A PNG begins with a signature of 8 bytes, so a larger file holds more than its header mark.
    EXPECT_GT(fs::file_size(ok), 8u);
    fs::remove(ok);
}
