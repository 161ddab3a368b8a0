// From the app's creation (SDL, window, renderer) to the first drawn frame of "scr_menu", headless,
// without the preloader's fixed 2000 ms: the cost of start-up itself.
#include "e2e/shell/FixturePackage.hpp"
#include "support/ProcessClock.hpp"

#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

double msSinceProcessStart() {
    return benchsupport::secondsSinceProcessStart() * 1000.0;
}

void runStartup(benchmark::State& state, const std::filesystem::path& package,
                const std::string& renderDriver = {}) {
    shelltest::TempDir data("rinkmash-bench-data");
    setenv("RINKMASH_LANGUAGES", "en-US", 1);
    platform::PackageFiles::setRoot(package);
    double frames = 0;
    for (auto _ : state) {
        platform::Storage::resetRunRegistry();
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directories(data.path);
        platform::Storage::setRoot(data.path);
        platform::AppOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        options.renderDriver = renderDriver;
        auto app = std::make_unique<platform::App>(options);
        app->setRenderFrames(false);
        rinkmash::DelayForResolution::Options preload;
        preload.waitMs = 0;
        auto game = rinkmash::startGame(*app, preload);
        int n = 0;
        auto onMenu = [&] {
            auto* e = game->engine();
            return e && e->screenManager() &&
                   e->screenManager()->activeScreenName() == veske::ScreenNavID::SCREEN_MAIN_MENU;
        };
        while (!onMenu() && n < 100000) {
            app->step(1);
            ++n;
        }
        // The first frame of the menu, drawn.
        app->setRenderFrames(true);
        app->step(1);
        frames += n + 1;
        static bool firstStartOfProcess = true;
        if (firstStartOfProcess) {
            // The first start of this process: from the process's own start to the menu's frame.
            state.counters["fromProcessStart_ms"] = msSinceProcessStart();
            firstStartOfProcess = false;
        }
        state.PauseTiming();
        game.reset();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames / double(state.iterations()));
    platform::PackageFiles::setRoot({});
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot({});
}

void BM_StartupFixturePackage(benchmark::State& state) {
    shelltest::TempDir package("rinkmash-bench-package");
    shelltest::writeFixturePackage(package.path);
    runStartup(state, package.path);
}
BENCHMARK(BM_StartupFixturePackage)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_StartupBuiltPackage(benchmark::State& state) {
    std::filesystem::path built = RINKMASH_BUILD_DATA;
    if (!std::filesystem::exists(built / "textureAtlas/1.5x/atlas.json")) {
        state.SkipWithError("the package is not built");
        return;
    }
    runStartup(state, built);
}
BENCHMARK(BM_StartupBuiltPackage)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same over SDL's OpenGL ES 2 renderer (Mesa's llvmpipe here), as a player's GPU draws it. Only
// the first start of a process is timed from the process's start: run it alone for that figure.
void BM_StartupBuiltPackageGles2(benchmark::State& state) {
    std::filesystem::path built = RINKMASH_BUILD_DATA;
    if (!std::filesystem::exists(built / "textureAtlas/1.5x/atlas.json")) {
        state.SkipWithError("the package is not built");
        return;
    }
    runStartup(state, built, "opengles2");
}
BENCHMARK(BM_StartupBuiltPackageGles2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
