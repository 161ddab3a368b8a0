/*
 * Exercises the script driver from two sides. Some tests hand a script to a ScriptRunner over a
 * headless App in this process and check its return value, its two text streams and the frame
 * count. The rest start the built programs as child processes and judge them by exit status,
 * printed text, PNG shots and save files. Runs that are compared with each other go through one
 * helper that gives each a new data folder and the same seed, so a difference comes from the
 * options under test. Tests of signals fork the driver directly and wait for a word on its output
 * before signalling, so the signal can't arrive during start-up.
 */
#include "driver/DemoScene.hpp"
#include "driver/ScriptRunner.hpp"
#include "platform/app/App.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Only builds a path and creates nothing. The process id keeps test programs running side by side
// apart, but within one process the same name gives the same path, so callers that need a new one
// must vary the name.
fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / ("rinkmash-" + std::to_string(::getpid()) + "-" + name);
}

// Number of distinct colours in a PNG: a blank or one-colour frame has one.
std::size_t distinctColours(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (s == nullptr) {
        // An unreadable picture counts as no colours, so the callers' "more than n" checks fail
        // instead of crashing.
        return 0;
    }
    // Files may hold palettes or three-byte pixels. After the conversion each pixel is exactly
    // four bytes and can be compared as one integer.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    std::set<std::uint32_t> colours;
    auto* px = static_cast<std::uint32_t*>(rgba->pixels);
    // Walks the rows as one run of w * h pixels, which relies on 32-bit rows having no padding
    // between them.
    for (int i = 0; i < rgba->w * rgba->h; ++i) {
        colours.insert(px[i]);
    }
    SDL_FreeSurface(rgba);
    return colours.size();
}

// The share of 16 x 16 blocks whose mean colour differs by more than `tolerance` in a channel
// between two PNGs of one size (1 when they cannot be read or differ in size): edges that two
// renderers smooth differently average out, a wrong picture does not.
double shareOfBlocksDiffering(const fs::path& a, const fs::path& b, int tolerance) {
    auto load = [](const fs::path& p) -> SDL_Surface* {
        SDL_Surface* s = IMG_Load(p.c_str());
        if (s == nullptr) {
            return nullptr;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(s);
        return rgba;
    };
    constexpr int block = 16;
    SDL_Surface* sa = load(a);
    SDL_Surface* sb = load(b);
    // Stays 1, the worst result, when either load fails or the sizes differ, so a missing picture
    // can't pass as a match.
    double share = 1.0;
    if (sa != nullptr && sb != nullptr && sa->w == sb->w && sa->h == sb->h) {
        const auto* pa = static_cast<const std::uint8_t*>(sa->pixels);
        const auto* pb = static_cast<const std::uint8_t*>(sb->pixels);
        int blocks = 0;
        int differing = 0;
        // Only whole blocks count: 1280 x 720 gives 80 x 45 = 3600 of them, while a strip narrower
        // than 16 pixels at the right or bottom edge would be left out.
        for (int by = 0; by + block <= sa->h; by += block) {
            for (int bx = 0; bx + block <= sa->w; bx += block) {
                long sum[3] = {0, 0, 0};
                for (int y = by; y < by + block; ++y) {
                    for (int x = bx; x < bx + block; ++x) {
                        const std::size_t i = (std::size_t(y) * std::size_t(sa->w) + std::size_t(x)) * 4;
                        // Three of the four bytes are compared; alpha is left out.
                        for (int c = 0; c < 3; ++c) {
                            // The differences keep their sign, so a pixel that is lighter and a
                            // neighbour that is darker by the same amount cancel out. Taking
                            // absolute values here would count every edge smoothed differently.
                            sum[c] += int(pa[i + std::size_t(c)]) - int(pb[i + std::size_t(c)]);
                        }
                    }
                }
                ++blocks;
                for (long v : sum) {
                    // Compares sums rather than means to avoid a division: with a tolerance of 12
                    // a channel's sum may reach 12 * 256 = 3072 before the block counts.
                    if (std::abs(v) > long(tolerance) * block * block) {
                        ++differing;
                        // One channel is enough; going on could count the same block up to three
                        // times and push the share above 1.
                        break;
                    }
                }
            }
        }
        share = double(differing) / double(blocks);
    }
    // SDL_FreeSurface accepts null, so a failed load needs no case of its own.
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    return share;
}
} // namespace

TEST(Driver, ScriptWritesANonBlankScreenshot) {
    fs::path shot = tempFile("demo.png");
    // The single quotes keep the shell from taking the script's semicolons as its own command
    // separators.
    std::string cmd = std::string(RINKMASH_DRIVER_EXE) + " --demo 'wait 30; shot " + shot.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(distinctColours(shot), 4u);
    fs::remove(shot);
}

TEST(Driver, UnknownOrMalformedStepsFailClearly) {
    platform::AppOptions o;
    o.headless = true;
    platform::App app(o);
    std::ostringstream out;
    std::ostringstream err;
    rinkmash::driver::ScriptRunner runner(app, out, err);
    // A newline separates steps just as a semicolon does.
    EXPECT_EQ(runner.run("wait 2\nfly 3"), 2);
    EXPECT_NE(err.str().find("unknown step 'fly'"), std::string::npos);
    // Drops the first script's message, so the next search can only match what the second one
    // wrote.
    err.str("");
    EXPECT_EQ(runner.run("wait two"), 2);
    EXPECT_NE(err.str().find("wait"), std::string::npos);
    EXPECT_EQ(runner.run("echo hello world # a comment; wait 1"), 0);
    // The stream is never cleared, so this also shows that the two refused scripts printed nothing
    // to it, and that the text from '#' on is not echoed.
    EXPECT_EQ(out.str(), "hello world\n");
}

TEST(Driver, DemoSceneMovesBetweenFrames) {
    platform::AppOptions o;
    o.headless = true;
    o.width = 640;
    o.height = 360;
    platform::App app(o);
    rinkmash::driver::DemoScene demo(app);
    int w = 0;
    int h = 0;
    auto first = app.capture(w, h);
    app.step(20);
    auto later = app.capture(w, h);
    // With equal sizes settled, the inequality below can only come from the pixels.
    ASSERT_EQ(first.size(), later.size());
    EXPECT_NE(first, later);
}

// The windowed game opens a real window on a virtual display and runs until it is closed.
TEST(Driver, WindowedGameRunsUntilClosed) {
    // The shell's `command -v` fails when the program is not on the path; the test is then
    // skipped, since a machine without a virtual display says nothing about the game.
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    std::string cmd = std::string("bash ") + RINKMASH_WINDOW_CHECK + " " + RINKMASH_GAME_EXE;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// A hang-up ends the windowed game as closing it does, saving, with the exit status 128 + SIGHUP.
TEST(Driver, WindowedGameEndsOnAHangUpWithItsSaves) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    // 129 is 128 + 1, SIGHUP being signal 1.
    std::string cmd = std::string("bash ") + RINKMASH_WINDOW_CHECK + " " + RINKMASH_GAME_EXE + " HUP 129";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

namespace {
struct RunResult {
    int code;
    std::string output;
};

// Runs the driver through the shell to its end and returns its exit code with everything it
// printed. `args` is pasted in as it stands, so the caller quotes the script; `launcher` goes
// directly before the program and must end in a space.
RunResult runDriver(const std::string& args, const std::string& launcher = "") {
    // The random part gives each call its own folder, so no run finds the saves of an earlier one.
    fs::path data = tempFile("data-" + std::to_string(std::rand()));
    fs::create_directories(data);
    // All calls share this name, which works because each one waits for its run and deletes the
    // log before returning.
    fs::path log = tempFile("driver.log");
    // Standard output is redirected first and standard error then joined to it, so messages of
    // both kinds land in the log; in the other order the errors would miss it.
    std::string cmd = launcher + RINKMASH_DRIVER_EXE + " --data-dir " + data.string() + " --seed 3 " + args +
                      " > " + log.string() + " 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    fs::remove_all(data);
    fs::remove(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}
} // namespace

// With --window the driver plays in a real window, drawing and presenting every frame, and the
// seeded match goes exactly as headless: the simulation never depends on drawing.
TEST(Driver, AWindowedRunPlaysTheSameMatchAsAHeadlessOne) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const std::string steps =
        "'wait 150; expect screen scr_menu; cupmatch; wait 70; tapname okBtn; wait 900; "
        "state; echo presented'";
    RunResult headless = runDriver(steps);
    ASSERT_EQ(headless.code, 0) << headless.output;
    RunResult windowed =
        runDriver("--window " + steps, std::string("bash ") + RINKMASH_ON_VIRTUAL_DISPLAY + " ");
    ASSERT_EQ(windowed.code, 0) << windowed.output;
    // Cuts the text from the "match" key up to the first closing brace, or gives an empty string
    // when the key is missing.
    auto match = [](const std::string& out) {
        const auto at = out.find("\"match\":");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('}', at) - at);
    };
    // Without this check two runs that both lacked a match would compare as equal.
    EXPECT_NE(match(headless.output), "") << headless.output;
    EXPECT_EQ(match(windowed.output), match(headless.output)) << windowed.output;
    auto frame = [](const std::string& out) {
        const auto at = out.find("\"frame\":");
        return at == std::string::npos ? std::string() : out.substr(at, out.find(',', at) - at);
    };
    // Equal frame numbers show that drawing in a window neither added nor dropped a simulation
    // step.
    EXPECT_EQ(frame(windowed.output), frame(headless.output)) << windowed.output;
}

TEST(Driver, ScriptWalksTheMenuByButtonNames) {
    // The script's own `expect` steps do most of the checking: one that fails ends the run with
    // code 1, so code 0 means that all of them held.
    RunResult r = runDriver("'wait 150; expect screen scr_menu; expect coins 5000; tapname playBtn; wait 5; "
                            "expect screen P_P_SCR; tapname back; wait 5; expect screen scr_menu; state'");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("\"screen\":\"scr_menu\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"language\":\"en-US\""), std::string::npos) << r.output;
}

TEST(Driver, TheMenusCloseButtonQuitsAtOnceAndTheBackKeysQuestionOnYes) {
    for (const char* steps : {"'wait 150; tapname closeBtn; wait 10; state'",
                              "'wait 150; key Escape; wait 30; expect window CloseAppConfirmWindow; "
                              "tapname yesBtn; wait 10; state'"}) {
        SCOPED_TRACE(steps);
        RunResult r = runDriver(steps);
        // The message names the step that did not run, so the game had already quit when the tap's
        // own step was over, not at some point during the wait.
        EXPECT_NE(r.output.find("the game quit before step 'wait 10'"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("\"screen\""), std::string::npos) << "no state after quitting: " << r.output;
    }
}

TEST(Driver, WrongExpectationFailsNamingTheField) {
    RunResult r = runDriver("'wait 150; expect screen RES_SCR'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("field 'screen' is 'scr_menu', expected 'RES_SCR'"), std::string::npos) << r.output;
    r = runDriver("'wait 150; tapname no_such_button'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("no_such_button"), std::string::npos) << r.output;
}

TEST(Driver, TheMatchScreenHostsARealMatchWhoseClockTheStateShows) {
    // Goes the whole way from menu to match by button names. The clock reads 60 once the controls
    // window is closed and 0 after 3930 more frames, and back on the results screen the state
    // holds no match.
    RunResult r = runDriver("'wait 150; tapname playBtn; wait 5; tapname next; wait 120; "
                            "tapname group_CANADA; wait 150; tapname next; wait 5; expect screen RES_SCR; "
                            "tapname nextBtn; wait 30; expect screen scr_level; expect level CupLevel; "
                            "wait 70; expect window ControlsWindow; tapname okBtn; wait 10; "
                            "expect match.clock 60; wait 3930; expect match.clock 0; tapname nextBtn; wait 30; "
                            "expect screen RES_SCR; expect match null'");
    EXPECT_EQ(r.code, 0) << r.output;
}

// A slip anywhere in a script is found before the first frame, not after minutes of simulation.
TEST(Driver, AMalformedStepAnywhereStopsTheScriptBeforeTheFirstFrame) {
    platform::AppOptions o;
    o.headless = true;
    platform::App app(o);
    std::ostringstream out;
    std::ostringstream err;
    rinkmash::driver::ScriptRunner runner(app, out, err);
    // Each entry is a bad last step behind two good ones. If steps were checked only as they came
    // up, "started" would be printed and 100 frames would run before the error.
    for (const char* last : {"wait -1", "tap 1", "down x 1 2", "drag 1 2 3", "key NoSuchKey", "focus maybe",
                             "shot", "touches down 1 2", "touches down 1 2 3 hover 2 3 4", "touches", "hover 5"}) {
        SCOPED_TRACE(last);
        err.str("");
        EXPECT_EQ(runner.run(std::string("echo started; wait 100; ") + last),
                  rinkmash::driver::ScriptRunner::malformedScript);
        EXPECT_NE(err.str().find("malformed"), std::string::npos) << err.str();
    }
    // Checked once after the loop, this covers every script above: none of them echoed anything or
    // ran a frame.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(app.frameCount(), 0u);
}

TEST(Driver, TouchesLandTogetherInOneFrame) {
    platform::AppOptions o;
    o.headless = true;
    platform::App app(o);
    std::vector<std::pair<int, std::uint64_t>> seen;
    // Notes the frame in which each touch arrives, which is what the checks below compare.
    auto c =
        app.onTouch.add([&](const platform::TouchInput& t) { seen.emplace_back(t.id, app.frameCount()); });
    std::ostringstream out;
    std::ostringstream err;
    rinkmash::driver::ScriptRunner runner(app, out, err);
    ASSERT_EQ(runner.run("wait 2; touches down 1 100 100 down 2 300 100 down 3 500 100; "
                         "touches move 1 110 100 up 2 300 100"),
              0)
        << err.str();
    // Three touches from the first step and two from the second. It must be an ASSERT, as the
    // lines below index up to seen[4].
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].first, static_cast<int>(i) + 1);
        EXPECT_EQ(seen[i].second, seen[0].second);
    }
    // Each `touches` step takes one frame, so the move and the lift come together exactly one
    // frame after the three presses.
    EXPECT_EQ(seen[3].second, seen[0].second + 1);
    EXPECT_EQ(seen[4].second, seen[3].second);
}

TEST(Driver, BadOptionsAreRefusedWithExitCodeTwo) {
    // A folder exists and has a name like any script, but it can't be read as one.
    fs::path folder = tempFile("script-folder");
    fs::create_directories(folder);
    const std::string driver = RINKMASH_DRIVER_EXE;
    // These are pieces of shell text, so '' reaches the driver as an empty argument and ' 1' keeps
    // its leading space. 9223372036854775808 is 2^63, one more than a signed 64-bit number holds.
    const std::vector<std::string> refused = {"--size 100x100",
                                              "--size 1280x",
                                              "--size x720",
                                              "--size 1280x720x",
                                              "--size 1280X720",
                                              "--size +1280x720",
                                              "--size -1280x720",
                                              "--size 99999x720",
                                              "--size 1280x720junk",
                                              "--data-dir ''",
                                              "--seed ''",
                                              "--seed 99999999999999999999",
                                              "--seed 9223372036854775808",
                                              "--seed -1",
                                              "--seed +1",
                                              "--seed ' 1'",
                                              "--seed 1x",
                                              "--renderer vulkan",
                                              "--renderer GLES2",
                                              "--script " + folder.string(),
                                              "--script /dev/zero",
                                              "--script /no/such/file"};
    for (const auto& args : refused) {
        SCOPED_TRACE(args);
        std::string cmd = driver + " " + args + " 'echo ran' > /dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // Asked first because an exit status means something only after a normal exit.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
    // The ends of the seed's range are taken.
    for (const char* seed : {"0", "9223372036854775807"}) {
        EXPECT_EQ(runDriver(std::string("--demo --seed ") + seed + " 'echo ran'").code, 0) << seed;
    }
    // `yes` never stops writing, so the driver must give up reading by itself or this test would
    // hang. A pipeline's status is that of its last command, here the driver; `yes` ends when its
    // pipe closes.
    std::string endless = "yes 'wait 1' | " + driver + " --script - > /dev/null 2>&1";
    int status = std::system(endless.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    fs::remove_all(folder);
}

TEST(Driver, AShotThatCannotBeWrittenFails) {
    // /dev/full opens normally and fails on writing with "no space left", so this reaches the
    // write error rather than the open error.
    RunResult r = runDriver("--demo 'wait 2; shot /dev/full'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("/dev/full"), std::string::npos) << r.output;
}

namespace {
// Runs the real game on `args` (which end in an endless wait after echoing "ready"), sends `sig`
// once it is ready and returns the exit status.
int stopGameWithSignal(int sig, const std::vector<std::string>& args) {
    // Carries the child's standard output to the parent, which learns from it when to send the
    // signal.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        // The pointers lead into `args`, which lives until execv replaces the process; execv needs
        // the null at the end.
        std::vector<char*> argv{const_cast<char*>(RINKMASH_DRIVER_EXE)};
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(RINKMASH_DRIVER_EXE, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test program, which would otherwise run or print twice.
        _exit(127);
    }
    // While the parent held its own write end, read would never report the end of the stream, and
    // a child that died before "ready" would leave the loop below waiting for ever.
    close(pipeFds[1]);
    std::string line;
    char c = 0;
    // Stops at "ready" or when the child closes its output. In the second case the child still
    // keeps its process id until waitpid, so the signal can't hit a stranger.
    while (line.find("ready") == std::string::npos && read(pipeFds[0], &c, 1) == 1) {
        line += c;
    }
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    // Closed only after the child has ended, so that anything it prints while shutting down
    // doesn't raise SIGPIPE in it.
    close(pipeFds[0]);
    // -1 stands for a child that the signal itself killed; a positive code shows that it caught
    // the signal and exited in order.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr auto OWNER_ONLY_FILE = fs::perms::owner_read | fs::perms::owner_write;

// The modes of the saves folder and of every file in it.
std::vector<std::string> widerThanTheOwner(const fs::path& folder,
                                           const std::set<std::string>& notOurs = {}) {
    // Collects the paths whose mode is not exactly 0700 for the folder or 0600 for an entry, so an
    // empty list means all is as it should be. It does not descend: a subfolder would be listed as
    // an entry with the wrong mode. Names in `notOurs` are passed over.
    std::vector<std::string> wide;
    if ((fs::status(folder).permissions() & fs::perms::all) != fs::perms::owner_all) {
        wide.push_back(folder.string());
    }
    for (const auto& f : fs::directory_iterator(folder)) {
        if (!notOurs.count(f.path().filename().string()) &&
            (f.status().permissions() & fs::perms::all) != OWNER_ONLY_FILE) {
            wide.push_back(f.path().string());
        }
    }
    return wide;
}

// Starts the driver on a script that never ends, waits for its first line, sends `sig` and
// returns the exit status.
int stopWithSignal(int sig) {
    // 2147483647 is the largest 32-bit signed integer, far more frames than a test could wait for.
    return stopGameWithSignal(sig, {"--demo", "echo ready; wait 2147483647"});
}
} // namespace

TEST(Driver, SigintAndSigtermStopAnEndlessScript) {
    // 128 plus the signal's number: 2 for SIGINT, 15 for SIGTERM and 1 for SIGHUP.
    EXPECT_EQ(stopWithSignal(SIGINT), 130);
    EXPECT_EQ(stopWithSignal(SIGTERM), 143);
    EXPECT_EQ(stopWithSignal(SIGHUP), 129);
}

// A hang-up (the terminal closed) stops the game as SIGTERM does: what it saved stays, and the
// exit status names the signal. The saves folder it made and every file in it are the player's only.
TEST(Driver, SighupStopsTheGameWithItsSavesWrittenAndTheFolderIsTheOwnersOnly) {
    const fs::path parent = tempFile("sighup-" + std::to_string(::getpid()));
    fs::remove_all(parent);
    fs::create_directories(parent);
    const fs::path saves = parent / "saves"; // the game makes it
    // "ready" is echoed only after the sound button was tapped and the next screen reached. If an
    // `expect` fails, the driver ends early, the pipe closes and the code checked below is not
    // 129.
    const int rc =
        stopGameWithSignal(SIGHUP, {"--data-dir", saves.string(), "--seed", "1",
                                    "wait 150; expect screen scr_menu; tapname soundsBtn; wait 2; " +
                                        std::string("tapname playBtn; wait 5; ") +
                                        "expect screen P_P_SCR; echo ready; wait 2147483647"});
    EXPECT_EQ(rc, 129);
    std::ifstream engine(saves / "__engine.json");
    ASSERT_TRUE(engine) << "the settings were saved";
    std::stringstream text;
    text << engine.rdbuf();
    EXPECT_NE(text.str().find("\"soundState\":1"), std::string::npos) << text.str();
    EXPECT_GE(std::distance(fs::directory_iterator(saves), fs::directory_iterator()), 2);
    EXPECT_EQ(widerThanTheOwner(saves), std::vector<std::string>{});
    fs::remove_all(parent);
}

// The analytics log records purchases: it too is the player's only.
TEST(Driver, TheAnalyticsLogIsTheOwnersOnly) {
    const fs::path saves = tempFile("analytics-" + std::to_string(::getpid()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    // create_directories follows the umask, which often gives 0755. Here the test makes the
    // folder, so it must narrow it itself or the final check would report it.
    fs::permissions(saves, fs::perms::owner_all);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game starts.
    std::ofstream(saves / "config.json") << R"({"analytics": {"propertyId": "RK-TEST-1", "sendAll": true}})";
    const std::string cmd =
        std::string(RINKMASH_DRIVER_EXE) + " --data-dir " + saves.string() +
        " --seed 1 'wait 150; tapname playBtn; wait 5; expect screen P_P_SCR' > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A log that was never written would pass the mode check below, so its existence comes first.
    ASSERT_TRUE(fs::exists(saves / "analytics.jsonl"));
    // config.json is the player's own file, written by them.
    EXPECT_EQ(widerThanTheOwner(saves, {"config.json"}), std::vector<std::string>{});
    fs::remove_all(saves);
}

// Drawing every frame or only the shot's must give the same game and the same picture.
TEST(Driver, TheGameRunsTheSameWhetherOrNotEveryFrameIsDrawn) {
    // Ends in an open `shot `: each run adds its own file name and the closing quote.
    const std::string steps = "'wait 150; tapname playBtn; wait 5; tapname next; wait 120; "
                            "tapname group_CANADA; wait 150; tapname next; wait 5; tapname nextBtn; wait 30; "
                              "keydown Right; wait 40; keyup Right; wait 60; state; shot ";
    fs::path lazy = tempFile("lazy.png");
    fs::path every = tempFile("every.png");
    RunResult a = runDriver(steps + lazy.string() + "'");
    RunResult b = runDriver("--every-frame " + steps + every.string() + "'");
    ASSERT_EQ(a.code, 0) << a.output;
    ASSERT_EQ(b.code, 0) << b.output;
    // Compares everything printed, the state included. The two shots have different names, so this
    // holds only while a successful `shot` doesn't print its path.
    EXPECT_EQ(a.output, b.output);
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Two missing files would both read as empty and compare as equal.
    EXPECT_FALSE(bytes(lazy).empty());
    EXPECT_EQ(bytes(lazy), bytes(every));
    EXPECT_GT(distinctColours(lazy), 100u);
    fs::remove(lazy);
    fs::remove(every);
}

// The software renderer drawing every frame and the GL path drawing only the shot (every texture
// first used in that frame) play the same match and show the same picture: the simulation never
// depends on the renderer.
TEST(Driver, TheSameSeedPlaysTheSameMatchOnTheGlesRendererAsOnTheSoftwareOne) {
    // Both runs write this same file, the second over the first; its content is not compared.
    fs::path menu = tempFile("menu.png");
    const std::string steps = "'wait 150; shot " + menu.string() +
                              "; cupmatch; wait 100; tapname okBtn; wait 10; keydown Right; wait 40; "
                              "keyup Right; wait 90; state; shot ";
    fs::path software = tempFile("software.png");
    fs::path gles = tempFile("gles2.png");
    RunResult a = runDriver("--every-frame " + steps + software.string() + "'");
    RunResult b = runDriver("--renderer gles2 " + steps + gles.string() + "'");
    // Code 3 with this message is taken to mean that the renderer can't be had on this machine,
    // which skips the test; any other failure still fails it below.
    if (b.code == 3 && b.output.find("cannot create") != std::string::npos) {
        GTEST_SKIP() << b.output;
    }
    ASSERT_EQ(a.code, 0) << a.output;
    ASSERT_EQ(b.code, 0) << b.output;
    EXPECT_NE(a.output.find("\"scoreLeft\""), std::string::npos) << a.output;
    EXPECT_EQ(a.output, b.output);
    // The same picture: the GPU's smoothing rounds a little differently, nothing more.
    EXPECT_GT(distinctColours(gles), 100u);
    // A block differs when a channel's mean is off by more than 12 of 255, and fewer than one
    // block in a hundred may: at 1280 x 720 that is at most 35 of 3600.
    EXPECT_LT(shareOfBlocksDiffering(software, gles, 12), 0.01) << software << " " << gles;
    fs::remove(software);
    fs::remove(gles);
    fs::remove(menu);
}

// A signal between steps that run no frame (state, expect, echo) stops the script just the same.
TEST(Driver, ASignalStopsTheScriptAtTheNextStep) {
    platform::AppOptions o;
    o.headless = true;
    platform::App app(o);
    std::ostringstream out;
    std::ostringstream err;
    rinkmash::driver::ScriptRunner runner(app, out, err);
    // Adds a step whose action raises the signal from inside the script. raise returns only after
    // the handler has run, so the stop request is in place before the runner turns to the next
    // step, with no timing involved.
    runner.registerStep("signal", "signal", [](const rinkmash::driver::ScriptRunner::Args&) {
        return rinkmash::driver::ScriptRunner::Prepared{[] {
                                                            std::raise(SIGTERM);
                                                            return std::string();
                                                        },
                                                        {}};
    });
    // 143 in numbers. The "after" missing from the output below shows that the runner looks for a
    // signal between steps, not only while frames run.
    EXPECT_EQ(runner.run("echo before; signal; echo after"), 128 + SIGTERM);
    EXPECT_EQ(out.str(), "before\n");
    EXPECT_EQ(app.frameCount(), 0u);
}
