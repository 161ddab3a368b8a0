// The real game started in a window, as a player starts it: from its exec to the presented first
// frame of the menu, the preloader's fixed wait left out (the game reports how long the wait took,
// and that is taken off). The window opens on a virtual X display of its own (Xvfb, display
// $RINKMASH_BENCH_XDISPLAY, :72 unless set); without Xvfb the benchmark is skipped.
//
// "first" starts each run over an empty saves folder, so the game finds out afresh what its GL
// draws with; "later" starts over the saves one start left, as every start after the first does.
#include "support/RangeStatistics.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kData = RINKMASH_BUILD_DATA;
constexpr auto kGiveUp = std::chrono::seconds(30);
constexpr const char* kReportTag = "[startup] menu presented:";

std::string display() {
    const char* d = std::getenv("RINKMASH_BENCH_XDISPLAY");
    return d != nullptr && *d != '\0' ? d : ":72";
}

// A virtual X display for the benchmark's runs, closed with it.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const std::string name = display();
        const std::string lock = "/tmp/.X" + name.substr(1) + "-lock";
        if (fs::exists(lock)) {
            _ready = true; // one is there already (started by hand): use it
            return;
        }
        _server = fork();
        if (_server == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + name.substr(1);
        for (auto until = Clock::now() + std::chrono::seconds(10); _server > 0 && Clock::now() < until;) {
            if (fs::exists(socket) && fs::exists(lock)) {
                _ready = true;
                break;
            }
            int status = 0;
            if (waitpid(_server, &status, WNOHANG) == _server) {
                _server = -1; // no Xvfb
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~VirtualDisplay() {
        if (_server > 0) {
            kill(_server, SIGTERM);
            waitpid(_server, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool ready() const { return _ready; }

private:
    pid_t _server = -1;
    bool _ready = false;
};

struct Start {
    double execToMenuMs = 0; // from the exec, the wait left out
    double fromAppMs = 0;    // from the app's creation, the wait left out
    double waitMs = 0;
};

double number(const std::string& line, const std::string& key) {
    auto at = line.find(key + "=");
    return at == std::string::npos ? -1 : std::strtod(line.c_str() + at + key.size() + 1, nullptr);
}

// One start of the game over `saves`; nothing when it did not reach the menu.
std::optional<Start> startOnce(const fs::path& saves) {
    int out[2];
    if (pipe(out) != 0) {
        return std::nullopt;
    }
    const std::string savesDir = saves.string(), packageDir = kData.string(), x = display();
    const Clock::time_point execAt = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        unsetenv("SDL_VIDEODRIVER");
        setenv("DISPLAY", x.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("RINKMASH_LANGUAGES", "en-US", 1);
        setenv("RINKMASH_DATA_DIR", savesDir.c_str(), 1);
        setenv("RINKMASH_PACKAGE_DIR", packageDir.c_str(), 1);
        setenv("RINKMASH_STARTUP_REPORT", "1", 1);
        execl(RINKMASH_GAME, RINKMASH_GAME, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::optional<Start> start;
    std::string text;
    for (auto until = Clock::now() + kGiveUp; child > 0 && !start && Clock::now() < until;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break; // the game ended
        }
        text.append(buffer, std::size_t(n));
        for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n')) {
            const std::string line = text.substr(0, end);
            text.erase(0, end + 1);
            if (line.rfind(kReportTag, 0) != 0) {
                continue;
            }
            const double steadyNs = number(line, "steadyNs");
            Start s;
            s.waitMs = number(line, "waitMs");
            s.fromAppMs = number(line, "fromAppMs") - s.waitMs;
            const double execNs = double(
                std::chrono::duration_cast<std::chrono::nanoseconds>(execAt.time_since_epoch()).count());
            s.execToMenuMs = (steadyNs - execNs) / 1e6 - s.waitMs;
            start = s;
        }
    }
    // A hang-up closes the game as closing its window does.
    if (child > 0) {
        kill(child, SIGHUP);
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(out[0]);
    return start;
}

void BM_WindowedStartup(benchmark::State& state, bool first) {
    if (!fs::exists(kData / "textureAtlas")) {
        state.SkipWithError("the package is not built");
        return;
    }
    VirtualDisplay x;
    if (!x.ready()) {
        state.SkipWithError("no virtual X display (Xvfb) could be started");
        return;
    }
    const fs::path saves = fs::temp_directory_path() / ("rinkmash-bench-window-" + std::to_string(getpid()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    if (!first && !startOnce(saves)) {
        state.SkipWithError("the game did not reach its menu");
        return;
    }
    Start last;
    for (auto _ : state) {
        if (first) {
            fs::remove_all(saves);
            fs::create_directories(saves);
        }
        auto s = startOnce(saves);
        if (!s) {
            state.SkipWithError("the game did not reach its menu");
            break;
        }
        state.SetIterationTime(s->execToMenuMs / 1000.0);
        last = *s;
    }
    fs::remove_all(saves);
    state.counters["fromAppCreation_ms"] = last.fromAppMs;
    state.counters["preloaderWait_ms"] = last.waitMs;
}

// Seven starts of each kind, each timed by the game's own report.
void startRuns(benchmark::internal::Benchmark* b) {
    benchsupport::withRange(
        b->Iterations(1)->Repetitions(7)->UseManualTime()->Unit(benchmark::kMillisecond));
}

BENCHMARK_CAPTURE(BM_WindowedStartup, first, true)->Apply(startRuns);
BENCHMARK_CAPTURE(BM_WindowedStartup, later, false)->Apply(startRuns);

} // namespace
