// Matches of the computer against the computer, simulated headless as fast as the machine allows,
// no drawing between frames (the null path of the loop, as the driver runs). Every random source is
// seeded, so a run plays the same matches every time. Rates are of the wall clock.
//
// - BM_CupMatchRealGame: the game as a player starts it, at 1280x720 with the atlas it picks for that
//   size, through its screens to the cup's first match; the timed part is the whole frame the game
//   runs there (the engine's frame, the stage's per-frame broadcast, the screen host, the level).
// - BM_ComputerVsComputerMatch: the match level alone on the framework's engine (854x480, 1.0x
//   atlas, no screen): the simulation's own share of a frame.
#include "AllocationCounter.hpp"
#include "e2e/support/TempDir.hpp"
#include "support/HeadlessRun.hpp"
#include "support/ProcessClock.hpp"

#include "baseutils/utils/Utils.hpp"
#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "game/debug/GameStateReport.hpp"
#include "game/level/Level.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/services/UniformRandom.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kFirstSeed = 20261227;
constexpr int kMatchesPerRun = 5;
constexpr int kFramesPerSecond = 60;
// A match stops at its end; this only guards against one that never ends.
constexpr int kFrameLimit = kFramesPerSecond * 70;

class BenchAssets : public veske::AAssets {
public:
    BenchAssets() {
        platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
        init(1.0, true);
        for (int i = 0; i < 10000 && !loaded(); ++i) {
            platform::MainQueue::drain();
        }
    }
    ~BenchAssets() override { veske::AAssets::resetInstance(); }

protected:
    void enqueueAssets(double) override { assetManager()->enqueueFolder("textureAtlas/1.0x"); }
};

// Seeds the game's three random streams the way the driver's --seed does.
class SeededRandom {
public:
    SeededRandom() {
        baseutils::Utils::setSystemRandomSource(
            [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); });
    }
    ~SeededRandom() { baseutils::Utils::setSystemRandomSource({}); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    void seed(std::uint64_t seed) {
        _engine.seed(seed);
        baseutils::Utils::fastrandomseed = static_cast<std::uint32_t>(seed % 4294967295ULL) + 1;
        platform::services::UniformRandom::seed(seed);
    }

private:
    std::mt19937_64 _engine;
};

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double maximum(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// The frames of a cup match timed after its controls window is answered: a 60-second match with its
// start and end, as the driver's "wait 3700" plays it.
constexpr int kCupMatchFrames = 3700;
// The seed of the driver's runs that the README quotes (--seed 1).
constexpr std::uint64_t kGameSeed = 1;
const std::string kToCupMatch = "cupmatch; wait 70; tapname okBtn";

// The whole game on a headless 1280x720 app, seeded, over a fresh data folder.
class GameRun {
public:
    GameRun() : _data("rinkmash-bench-match") {
        _random.seed(kGameSeed);
        baseutils::Utils::fastrandomseed = static_cast<std::uint32_t>(kGameSeed % 4294967295ULL) + 1;
        baseutils::Utils::setSystemRandomSource(
            [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(_random); });
        platform::services::UniformRandom::seed(kGameSeed);
        benchsupport::prepareRun(_data.path, RINKMASH_BUILD_DATA);
        platform::AppOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        app = std::make_unique<platform::App>(options);
        app->setRenderFrames(false);
        rinkmash::DelayForResolution::Options preload;
        preload.waitMs = 0;
        _game = rinkmash::startGame(*app, preload);
    }
    ~GameRun() { benchsupport::endRun(_game, app); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The menu, then the steps; the reason when either fails.
    std::string reach(const std::string& steps) {
        bool menu = false;
        for (int i = 0; i < 2000 && !menu; ++i) {
            auto* e = _game ? _game->engine() : nullptr;
            menu = e && e->screenManager() &&
                   e->screenManager()->activeScreenName() == veske::ScreenNavID::SCREEN_MAIN_MENU;
            app->step(1);
        }
        if (!menu) {
            return "the menu did not open";
        }
        std::ostringstream log;
        rinkmash::driver::ScriptRunner runner(*app, log, log);
        rinkmash::driver::registerGameSteps(runner, *app, log);
        return runner.run(steps) == 0 ? std::string() : "the steps failed: " + log.str();
    }

    // A player's road from the start to a match takes seconds, in which the sounds loaded at the
    // start are all decoded ahead; the headless road takes milliseconds, and a sound first played
    // before its decoding would be decoded inside the timed frames. The game stands still (no
    // frame is stepped) while the decoding ends. The seconds waited.
    double letStartUpDecodingEnd() {
        const double start = seconds(CLOCK_MONOTONIC);
        auto* engine = _game ? _game->engine() : nullptr;
        for (int i = 0; engine && i < 10000 && engine->sound().backend().decodingAhead(); ++i) {
            usleep(1000);
        }
        return seconds(CLOCK_MONOTONIC) - start;
    }

    std::unique_ptr<platform::App> app;

private:
    std::mt19937_64 _random;
    e2e::TempDir _data;
    std::unique_ptr<rinkmash::DelayForResolution> _game;
};

void BM_CupMatchRealGame(benchmark::State& state) {
    double wall = 0;
    double cpu = 0;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    double goals = 0;
    double clockLeft = 0;
    static bool firstOfProcess = true;
    for (auto _ : state) {
        GameRun run;
        const std::string failed = run.reach(kToCupMatch);
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            return;
        }
        const double waited = run.letStartUpDecodingEnd();
        const std::uint64_t allocationsBefore = AllocationCounter::count();
        const double w0 = seconds(CLOCK_MONOTONIC);
        const double c0 = seconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < kCupMatchFrames; ++i) {
            run.app->step(1);
        }
        const double w = seconds(CLOCK_MONOTONIC) - w0;
        cpu += seconds(CLOCK_THREAD_CPUTIME_ID) - c0;
        allocations += AllocationCounter::count() - allocationsBefore;
        if (firstOfProcess) {
            // The process's first run, from the process's start to the match's last frame: start-up,
            // the menu and the way into the match included, the wait for the decoding left out.
            state.counters["from_process_start_x"] = kCupMatchFrames / double(kFramesPerSecond) /
                                                     (benchsupport::secondsSinceProcessStart() - waited);
            firstOfProcess = false;
        }
        const auto match = rinkmash::gameStateReport(*run.app).get("match");
        if (match.isObject()) {
            goals += match.get("scoreLeft").asNumber() + match.get("scoreRight").asNumber();
            clockLeft += match.get("clock").asNumber();
        }
        state.SetIterationTime(w);
        wall += w;
        frames += kCupMatchFrames;
    }
    const double n = double(std::max<std::int64_t>(frames, 1));
    state.counters["realtime_x"] = n / kFramesPerSecond / wall;
    state.counters["realtime_x_cpu"] = n / kFramesPerSecond / cpu;
    state.counters["us_per_frame"] = wall * 1e6 / n;
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["goals_per_match"] = goals / double(state.iterations());
    // Seconds the match clock still shows after the timed frames (0: the whole match was played).
    state.counters["clock_left_s"] = clockLeft / double(state.iterations());
}
BENCHMARK(BM_CupMatchRealGame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->ComputeStatistics("min", minimum)
    ->ComputeStatistics("max", maximum);

void BM_ComputerVsComputerMatch(benchmark::State& state) {
    platform::AppOptions options;
    options.headless = true;
    options.width = 854;
    options.height = 480;
    platform::App app(options);
    app.setRenderFrames(false);
    BenchAssets assets;
    platform::Engine engine;
    SeededRandom random;
    auto frame = app.onFrame.add([&](double dt) { engine.update(dt); });
    std::int64_t frames = 0;
    std::int64_t goals = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Each iteration plays the same kMatchesPerRun matches; setting up and tearing down a
        // match is not part of the frame's cost.
        for (int m = 0; m < kMatchesPerRun; ++m) {
            state.PauseTiming();
            random.seed(kFirstSeed + static_cast<std::uint64_t>(m));
            auto settings = rinkmash::LevelSettings::getLevelSettings(0, 2, 2);
            auto level = std::make_shared<rinkmash::Level>(nullptr, settings, "DEFAULT", "DEFAULT");
            engine.setState(level);
            app.step(1);
            state.ResumeTiming();
            const std::uint64_t allocationsBefore = AllocationCounter::count();
            int n = 1;
            while (!level->matchEnded() && n < kFrameLimit) {
                app.step(1);
                ++n;
            }
            allocations += AllocationCounter::count() - allocationsBefore;
            state.PauseTiming();
            frames += n - 1;
            goals += level->player_1Score() + level->player_2Score();
            engine.setState(nullptr);
            app.step(1);
            level.reset();
            state.ResumeTiming();
        }
    }
    frame.disconnect();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto iterations = static_cast<double>(state.iterations());
    const auto timedFrames = static_cast<double>(frames);
    state.counters["goals_per_match"] =
        benchmark::Counter(static_cast<double>(goals) / (iterations * kMatchesPerRun));
    state.counters["frames_per_match"] = benchmark::Counter(timedFrames / (iterations * kMatchesPerRun));
    state.counters["us_per_frame"] =
        benchmark::Counter(timedFrames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_x"] =
        benchmark::Counter(timedFrames / kFramesPerSecond, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / timedFrames);
    state.counters["peak_rss_MiB"] = benchmark::Counter(usage.ru_maxrss / 1024.0);
}
BENCHMARK(BM_ComputerVsComputerMatch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime()
    ->ComputeStatistics("min", minimum)
    ->ComputeStatistics("max", maximum);

} // namespace
