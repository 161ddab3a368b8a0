// One drawn 1280x720 frame of the main menu, of a cup match and of the two-player (split-screen) match, on
// each renderer SDL can create here without a display (software; GL and GLES2 over EGL, where Mesa's llvmpipe
// stands in for a GPU). A frame is one turn of the loop: the update, drawing the display list, the present,
// and for GL the wait until the pixels are done (llvmpipe fills them on threads of its own). Reported per
// frame: wall time, CPU time summed over all threads of the process, CPU time of the game's own
// thread and the display list's draw calls.
#include "e2e/support/TempDir.hpp"
#include "support/HeadlessRun.hpp"
#include "support/RangeStatistics.hpp"

#include "baseutils/utils/Utils.hpp"
#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/services/UniformRandom.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerRun = 120;
constexpr std::uint64_t kSeed = 20261227;

// How the match is reached: the cup's first match, its controls window answered, a second in.
const std::string kToMatch = "cupmatch; wait 100; tapname okBtn; wait 60; expect screen scr_level";
// The two-player match, a second after its start: the world drawn once for each player.
const std::string kToTwoPlayerMatch = "twoplayermatch; wait 100; expect level SplitScreenLevel";

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game on a headless app with the given SDL renderer, seeded, over a fresh data folder.
class FrameRun {
public:
    explicit FrameRun(const std::string& renderer) : _data("rinkmash-bench-frame") {
        _random.seed(kSeed);
        baseutils::Utils::fastrandomseed = static_cast<std::uint32_t>(kSeed % 4294967295ULL) + 1;
        baseutils::Utils::setSystemRandomSource(
            [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(_random); });
        platform::services::UniformRandom::seed(kSeed);
        benchsupport::prepareRun(_data.path, RINKMASH_BUILD_DATA);
        platform::AppOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        options.renderDriver = renderer;
        app = std::make_unique<platform::App>(options);
        app->setRenderFrames(false);
        if (app->rendererName() != renderer) {
            error = "SDL cannot create the " + renderer + " renderer here";
            return;
        }
        rinkmash::DelayForResolution::Options preload;
        preload.waitMs = 0;
        _game = rinkmash::startGame(*app, preload);
        if (renderer != "software") {
            _glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        }
    }
    ~FrameRun() { benchsupport::endRun(_game, app); }
    FrameRun(const FrameRun&) = delete;
    FrameRun& operator=(const FrameRun&) = delete;

    veske::VeskEngine* engine() const { return _game ? _game->engine() : nullptr; }

    bool reachMenu() {
        for (int i = 0; i < 2000; ++i) {
            auto* e = engine();
            if (e && e->screenManager() &&
                e->screenManager()->activeScreenName() == veske::ScreenNavID::SCREEN_MAIN_MENU) {
                app->step(30); // the menu's entrance tweens settle
                return true;
            }
            app->step(1);
        }
        error = "the menu did not open";
        return false;
    }

    bool runSteps(const std::string& steps) {
        std::ostringstream log;
        rinkmash::driver::ScriptRunner runner(*app, log, log);
        rinkmash::driver::registerGameSteps(runner, *app, log);
        if (runner.run(steps) != 0) {
            error = "the steps failed: " + log.str();
            return false;
        }
        return true;
    }

    // One drawn turn of the loop, finished on the device.
    void frame() {
        app->step(1);
        if (_glFinish) {
            _glFinish();
        }
    }

    const platform::Renderer* renderer() const {
        auto* e = engine();
        return e ? e->renderer() : nullptr;
    }

    std::unique_ptr<platform::App> app;
    std::string error;

private:
    std::mt19937_64 _random;
    e2e::TempDir _data;
    std::unique_ptr<rinkmash::DelayForResolution> _game;
    void (*_glFinish)() = nullptr;
};

enum class Scene { Menu, Match, TwoPlayer };

// plain: every primitive drawn as asked, blended as asked (the display list's savings off), to
// show what they save.
void runFrames(benchmark::State& state, const std::string& renderer, Scene scene, bool plain) {
    FrameRun run(renderer);
    if (run.error.empty() && run.reachMenu() && scene != Scene::Menu) {
        run.runSteps(scene == Scene::Match ? kToMatch : kToTwoPlayerMatch);
    }
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.engine()->renderer()->setSkipHidden(!plain);
    auto* sdl = dynamic_cast<platform::SdlRenderer*>(run.engine()->renderer());
    const int uploadsBefore = sdl ? sdl->uploads() : 0;
    run.app->setRenderFrames(true);
    for (int i = 0; i < 10; ++i) {
        run.frame(); // uploads and caches settle
    }
    double wall = 0;
    double process = 0;
    double thread = 0;
    std::int64_t frames = 0;
    std::int64_t drawCalls = 0;
    double filled = 0;
    double blended = 0;
    for (auto _ : state) {
        const double w0 = seconds(CLOCK_MONOTONIC);
        const double p0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double t0 = seconds(CLOCK_THREAD_CPUTIME_ID);
        run.frame();
        thread += seconds(CLOCK_THREAD_CPUTIME_ID) - t0;
        process += seconds(CLOCK_PROCESS_CPUTIME_ID) - p0;
        wall += seconds(CLOCK_MONOTONIC) - w0;
        if (const auto* r = run.renderer()) {
            drawCalls += r->lastFrameDrawCalls();
            filled += r->lastFrameFilledPixels();
            blended += r->lastFrameBlendedPixels();
        }
        ++frames;
    }
    const double n = double(std::max<std::int64_t>(frames, 1));
    // Textures uploaded again per frame: text fields redrawn, pictures changed.
    state.counters["uploads"] = double((sdl ? sdl->uploads() : 0) - uploadsBefore) / n;
    state.counters["wall_ms"] = wall * 1e3 / n;
    state.counters["cpu_all_threads_ms"] = process * 1e3 / n;
    state.counters["cpu_game_thread_ms"] = thread * 1e3 / n;
    state.counters["draw_calls"] = double(drawCalls) / n;
    // Pixels filled per pixel of the frame (1 = each pixel once), and the blended share of them.
    state.counters["overdraw"] = filled / n / (kWidth * kHeight);
    state.counters["blended_overdraw"] = blended / n / (kWidth * kHeight);
    state.SetLabel(renderer);
}

// The floor under any frame: the app's clear and one 1280x720 picture (opaque, one texel per pixel,
// the cheapest kind) per frame, through the same display list and present. Nothing else drawn.
void runFullScreenPicture(benchmark::State& state, const std::string& renderer) {
    platform::AppOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    options.renderDriver = renderer;
    platform::App app(options);
    if (app.rendererName() != renderer) {
        state.SkipWithError(("SDL cannot create the " + renderer + " renderer here").c_str());
        return;
    }
    platform::SdlRenderer display(app.sdlRenderer());
    auto stage = platform::Stage::create(kWidth, kHeight);
    platform::Bitmap pixels(kWidth, kHeight, 0xFF3070B0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 7) {
            pixels.setPixel(x, y, 0xFF000000u | std::uint32_t(x * 2654435761u >> 8));
        }
    }
    stage->addChild(std::make_shared<platform::Image>(platform::Texture::fromBitmap(std::move(pixels))));
    auto draw = app.onRender.add([&] { stage->renderFrame(display); });
    auto glFinish =
        renderer == "software" ? nullptr : reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    auto frame = [&] {
        app.step(1);
        if (glFinish) {
            glFinish();
        }
    };
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    double wall = 0;
    double process = 0;
    for (auto _ : state) {
        const double w0 = seconds(CLOCK_MONOTONIC);
        const double p0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
        frame();
        process += seconds(CLOCK_PROCESS_CPUTIME_ID) - p0;
        wall += seconds(CLOCK_MONOTONIC) - w0;
    }
    const double n = double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["wall_ms"] = wall * 1e3 / n;
    state.counters["cpu_all_threads_ms"] = process * 1e3 / n;
    state.counters["draw_calls"] = display.lastFrameDrawCalls();
    state.SetLabel(renderer);
}

// Every frame benchmark runs the same way: five runs of the same frames, wall and process CPU time.
void frameRuns(benchmark::internal::Benchmark* b) {
    benchsupport::withRange(b->Unit(benchmark::kMillisecond)
                                ->Iterations(kFramesPerRun)
                                ->Repetitions(5)
                                ->MeasureProcessCPUTime()
                                ->UseRealTime());
}

void registerAll() {
    for (const char* renderer : {"software", "opengl", "opengles2"}) {
        std::string name = std::string("BM_FullScreenPicture1280x720/") + renderer;
        frameRuns(benchmark::RegisterBenchmark(
            name.c_str(),
            [renderer = std::string(renderer)](benchmark::State& s) { runFullScreenPicture(s, renderer); }));
    }
    for (const char* renderer : {"software", "opengl", "opengles2"}) {
        for (Scene scene : {Scene::Menu, Scene::Match, Scene::TwoPlayer}) {
            for (bool plain : {false, true}) {
                if (plain && (std::string(renderer) != "opengles2" || scene == Scene::TwoPlayer)) {
                    continue;
                }
                std::string name = std::string("BM_Frame1280x720/") +
                                   (scene == Scene::Menu    ? "menu"
                                    : scene == Scene::Match ? "match"
                                                            : "twoplayer") +
                                   "/" + renderer + (plain ? "/plain" : "");
                frameRuns(benchmark::RegisterBenchmark(
                    name.c_str(), [renderer = std::string(renderer), scene, plain](benchmark::State& s) {
                        runFrames(s, renderer, scene, plain);
                    }));
            }
        }
    }
}

const int kRegistered = (registerAll(), 0);

} // namespace
