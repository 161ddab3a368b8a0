// What the built game costs a player's device: the package's size on disk and the game's peak
// memory (maximum resident set) in the menu, in a match and over a cup, on each renderer.
//
// Each memory run is a fresh process of the real game (rinkmash-driver over the built package at
// 1280x720, 60 frames a second of game time), because a peak can only be read once per process. GLES2 is asked for through SDL_RENDER_DRIVER, which SDL lets override the driver's
// software default; where no GL can be created SDL falls back and the run is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kData = RINKMASH_BUILD_DATA;

bool packageBuilt() {
    return fs::exists(kData / "textureAtlas") && fs::exists(kData / "sounds");
}

double megabytes(std::uintmax_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

std::uintmax_t bytesBelow(const fs::path& folder) {
    std::uintmax_t total = 0;
    if (!fs::exists(folder)) {
        return 0;
    }
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) {
            total += e.file_size();
        }
    }
    return total;
}

void BM_PackageSize(benchmark::State& state) {
    if (!packageBuilt()) {
        state.SkipWithError("the package is not built");
        return;
    }
    std::map<std::string, std::uintmax_t> parts;
    for (auto _ : state) {
        parts.clear();
        for (const auto& e : fs::directory_iterator(kData)) {
            parts[e.path().filename().string()] = e.is_directory() ? bytesBelow(e.path()) : e.file_size();
        }
    }
    std::uintmax_t total = 0;
    for (const auto& [name, bytes] : parts) {
        state.counters[name + "_MB"] = megabytes(bytes);
        total += bytes;
    }
    state.counters["total_MB"] = megabytes(total);
}
BENCHMARK(BM_PackageSize)->Iterations(1)->Unit(benchmark::kMillisecond);

// The steps of one run. Menu and match draw every frame; the cup (seven matches) draws a frame every
// ten seconds of game time, through a screenshot, so that a run takes seconds rather than minutes.
const std::string kToMenu = "wait 150; expect screen scr_menu";
// The first cup match opens its controls window; it is closed so that the match plays.
const std::string kFirstMatch = "cupmatch; wait 70; tapname okBtn";
constexpr int kMatchFrames = 3700;
constexpr int kCupMatches = 7;

struct Run {
    std::string steps;
    bool everyFrame = true;
};

std::string drawnNowAndThen(int frames, const std::string& shot) {
    std::string s;
    for (int f = 0; f < frames; f += 600) {
        s += "; wait 600; shot " + shot;
    }
    return s;
}

Run script(int scene, const std::string& shot) {
    switch (scene) {
    case 0: return {kToMenu + "; wait 120"};
    case 1: return {kToMenu + "; " + kFirstMatch + "; wait 1800"};
    default: {
        std::string s = kToMenu + "; " + kFirstMatch + drawnNowAndThen(kMatchFrames, shot);
        for (int i = 1; i < kCupMatches; ++i) {
            s += "; wait 200; tapname nextBtn; wait 100; cupmatch" + drawnNowAndThen(kMatchFrames, shot);
        }
        return {s + "; wait 200; tapname nextBtn; wait 100; expect cupState ENDED_STATE", false};
    }
    }
}

// Runs the driver once; its peak resident set in MiB, or a negative number when the run failed.
double peakOfRun(const Run& run, const std::string& renderer, const fs::path& saves) {
    fs::remove_all(saves);
    fs::create_directories(saves);
    pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("RINKMASH_LANGUAGES", "en-US", 1);
        if (!renderer.empty()) {
            setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
        }
        std::string dataDir = saves.string();
        std::string packageDir = kData.string();
        std::vector<const char*> args = {RINKMASH_DRIVER, "--data-dir", dataDir.c_str(), "--package-dir",
                                         packageDir.c_str(), "--seed", "1", "--size", "1280x720"};
        if (run.everyFrame) {
            args.push_back("--every-frame");
        }
        args.push_back(run.steps.c_str());
        args.push_back(nullptr);
        execv(RINKMASH_DRIVER, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_PeakMemory(benchmark::State& state, int scene, std::string renderer) {
    if (!packageBuilt()) {
        state.SkipWithError("the package is not built");
        return;
    }
    const fs::path saves = fs::temp_directory_path() / ("rinkmash-bench-memory-" + std::to_string(getpid()));
    const fs::path shots = fs::temp_directory_path() / ("rinkmash-bench-memory-" + std::to_string(getpid()) + ".png");
    const Run run = script(scene, shots.string());
    double peak = 0;
    for (auto _ : state) {
        peak = peakOfRun(run, renderer, saves);
        if (peak < 0) {
            const std::string why = "the game's run failed (no " + renderer + " renderer, or a step did not pass)";
            state.SkipWithError(why.c_str());
            break;
        }
    }
    fs::remove_all(saves);
    fs::remove(shots);
    state.counters["peakRSS_MB"] = peak;
}

constexpr int kMenu = 0, kMatch = 1, kCup = 2;

BENCHMARK_CAPTURE(BM_PeakMemory, menu_software, kMenu, "software")->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemory, menu_gles2, kMenu, "opengles2")->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemory, match_software, kMatch, "software")->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemory, match_gles2, kMatch, "opengles2")->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemory, cup_software, kCup, "software")->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PeakMemory, cup_gles2, kCup, "opengles2")->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond);

} // namespace
