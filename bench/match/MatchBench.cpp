// A whole 60-second match, the computer against the computer, simulated headless as fast as the
// machine allows: the app's manual clock, no drawing between frames (the null path of the loop).
// Every random source is seeded, so a run plays the same matches every time.
#include "AllocationCounter.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/level/Level.hpp"
#include "platform/app/App.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/services/UniformRandom.hpp"
#include "veske/assets/AAssets.hpp"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <random>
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
        baseutils::Utils::setSystemRandomSource([this] { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); });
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

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maximum(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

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
    state.counters["goals_per_match"] = benchmark::Counter(static_cast<double>(goals) / (iterations * kMatchesPerRun));
    state.counters["frames_per_match"] = benchmark::Counter(timedFrames / (iterations * kMatchesPerRun));
    state.counters["us_per_frame"] =
        benchmark::Counter(timedFrames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_x"] = benchmark::Counter(timedFrames / kFramesPerSecond, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / timedFrames);
    state.counters["peak_rss_MiB"] = benchmark::Counter(usage.ru_maxrss / 1024.0);
}
BENCHMARK(BM_ComputerVsComputerMatch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimum)
    ->ComputeStatistics("max", maximum);

} // namespace
