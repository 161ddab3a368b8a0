#include "driver/DemoScene.hpp"
#include "driver/ScriptRunner.hpp"
#include "platform/app/App.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / ("rinkmash-" + std::to_string(::getpid()) + "-" + name);
}

// Number of distinct colours in a PNG: a blank or one-colour frame has one.
std::size_t distinctColours(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (s == nullptr) {
        return 0;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    std::set<std::uint32_t> colours;
    auto* px = static_cast<std::uint32_t*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; ++i) {
        colours.insert(px[i]);
    }
    SDL_FreeSurface(rgba);
    return colours.size();
}
} // namespace

TEST(Driver, ScriptWritesANonBlankScreenshot) {
    fs::path shot = tempFile("demo.png");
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
    EXPECT_EQ(runner.run("wait 2\nfly 3"), 2);
    EXPECT_NE(err.str().find("unknown step 'fly'"), std::string::npos);
    err.str("");
    EXPECT_EQ(runner.run("wait two"), 1);
    EXPECT_NE(err.str().find("wait"), std::string::npos);
    EXPECT_EQ(runner.run("echo hello world # a comment; wait 1"), 0);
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
    ASSERT_EQ(first.size(), later.size());
    EXPECT_NE(first, later);
}

// The windowed game opens a real window on a virtual display and runs until it is closed.
TEST(Driver, WindowedGameRunsUntilClosed) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    std::string cmd = std::string("bash ") + RINKMASH_WINDOW_CHECK + " " + RINKMASH_GAME_EXE;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

namespace {
struct RunResult {
    int code;
    std::string output;
};

RunResult runDriver(const std::string& args) {
    fs::path data = tempFile("data-" + std::to_string(std::rand()));
    fs::create_directories(data);
    fs::path log = tempFile("driver.log");
    std::string cmd = std::string(RINKMASH_DRIVER_EXE) + " --data-dir " + data.string() + " --seed 3 " + args +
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

TEST(Driver, ScriptWalksTheMenuByButtonNames) {
    RunResult r = runDriver("'wait 150; expect screen scr_menu; expect coins 5000; tapname next; wait 5; "
                            "expect screen P_P_SCR; tapname back; wait 5; expect screen scr_menu; state'");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("\"screen\":\"scr_menu\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"language\":\"en-US\""), std::string::npos) << r.output;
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
    RunResult r = runDriver("'wait 150; tapname next; wait 5; tapname next; wait 5; expect screen RES_SCR; "
                            "tapname next; wait 30; expect screen scr_level; expect level Level; "
                            "expect match.clock 60; wait 3930; expect match.clock 0; tapname nextBtn; wait 30; "
                            "expect screen RES_SCR; expect match null'");
    EXPECT_EQ(r.code, 0) << r.output;
}
