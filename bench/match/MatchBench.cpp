// A whole 60-second match, the computer against the computer, simulated headless as fast as the
// machine allows: the app's manual clock, no drawing between frames (the null path of the loop).
#include "game/level/Level.hpp"
#include "platform/app/App.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/assets/AAssets.hpp"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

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

void BM_ComputerVsComputerMatch(benchmark::State& state) {
    platform::AppOptions options;
    options.headless = true;
    options.width = 854;
    options.height = 480;
    platform::App app(options);
    app.setRenderFrames(false);
    BenchAssets assets;
    platform::Engine engine;
    auto frame = app.onFrame.add([&](double dt) { engine.update(dt); });
    std::int64_t frames = 0;
    int goals = 0;
    for (auto _ : state) {
        auto settings = rinkmash::LevelSettings::getLevelSettings(0, 2, 2);
        auto level = std::make_shared<rinkmash::Level>(nullptr, settings, "DEFAULT", "DEFAULT");
        engine.setState(level);
        app.step(1);
        int n = 1;
        while (!level->matchEnded() && n < 60 * 70) {
            app.step(1);
            ++n;
        }
        frames += n;
        goals += level->player_1Score() + level->player_2Score();
        engine.setState(nullptr);
        app.step(1);
    }
    frame.disconnect();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames_per_match"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["goals_per_match"] = benchmark::Counter(static_cast<double>(goals) / state.iterations());
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.counters["peak_rss_MiB"] = benchmark::Counter(usage.ru_maxrss / 1024.0);
}
BENCHMARK(BM_ComputerVsComputerMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
