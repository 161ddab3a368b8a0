// rinkmash-driver: runs the game headless (or in a window) from a script of steps, for tests,
// screenshots and measurements.
#include "baseutils/utils/Utils.hpp"
#include "driver/DemoScene.hpp"
#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "game/main/RendererMemory.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"
#include "platform/app/ErrorBoundary.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/file/BoundedFile.hpp"
#include "platform/services/UniformRandom.hpp"
#include "platform/storage/Storage.hpp"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {
void printUsage() {
    std::cout
        << "usage: rinkmash-driver [--demo] [--size WxH] [--data-dir DIR] [--package-dir DIR] [--seed N]\n"
           "                       [--every-frame] [--renderer software|gles2|opengl] [--window]\n"
           "                       [--script FILE|-] [STEP ...]\n"
           "Runs the game (or with --demo the drawing demo) headless and performs the steps in\n"
           "order; steps given as arguments run after the script. Separate steps with newlines or ';'.\n"
           "Only the frames a shot needs are drawn, unless --every-frame asks for all of them.\n"
           "The software renderer (the default) gives exact, repeatable pixels; gles2 and opengl draw\n"
           "through SDL's GL renderers (over EGL without a display), as the windowed game does.\n"
           "--window opens a real window on the display and picks its renderer as the game does (what\n"
           "an earlier start found out about GL included); the steps still run frame by frame, and\n"
           "every frame is drawn and presented.\n";
}

// "WxH" in whole pixels, nothing before or after, within the sizes a window can have.
bool parseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x, so "640x480x2" leaves "480x2" as the height and is refused
    // there.
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    // The whole text must be used up: from_chars stops at the first foreign character, takes no
    // leading space or plus sign, and reports a number too large for an int. The minus sign it
    // would accept is refused separately.
    auto number = [](const std::string& s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && s[0] != '-' && ec == std::errc() && p == s.data() + s.size();
    };
    int w = 0;
    int h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) {
        return false;
    }
    using platform::AppOptions;
    if (w < AppOptions::minWidth || h < AppOptions::minHeight || w > AppOptions::maxSide ||
        h > AppOptions::maxSide) {
        return false;
    }
    // Written once everything has passed, so a refused size leaves the caller's values as they
    // were.
    width = w;
    height = h;
    return true;
}

// The renderer names the driver takes, as SDL names its renderers.
bool parseRenderer(const std::string& name, std::string& sdlName) {
    if (name == "software" || name == "opengl" || name == "opengles2") {
        sdlName = name;
    } else if (name == "gles2") {
        // The short name is translated because main() later compares the stored name with the one
        // the running renderer reports.
        sdlName = "opengles2";
    } else {
        return false;
    }
    return true;
}

// Reads steps from standard input for "-" and otherwise from a file, whose size is limited by
// SCRIPT_CAP. On failure the reason goes to the error stream and the result is false; main() then
// stops before anything is started.
bool readScriptFile(const std::string& file, std::string& script) {
    std::string error;
    if (file == "-") {
        if (rinkmash::driver::ScriptRunner::readScript(std::cin, script, error)) {
            return true;
        }
    } else {
        platform::BoundedFile::Result read =
            platform::BoundedFile::read(file, platform::BoundedFile::SCRIPT_CAP);
        if (read.outcome == platform::BoundedFile::Outcome::NotAFile) {
            // A folder gets a plainer message than other things that are not files. The error_code
            // form keeps the check itself from throwing.
            std::error_code ec;
            error = std::filesystem::is_directory(file, ec) ? "it is a folder" : read.error;
        } else if (!read.ok()) {
            // If the file was read but its text is refused, neither branch returns, and the
            // message below uses the error that readScript was given to fill.
            error =
                read.outcome == platform::BoundedFile::Outcome::Missing ? "it cannot be opened" : read.error;
        } else if (std::istringstream in(read.bytes);
                   rinkmash::driver::ScriptRunner::readScript(in, script, error)) {
            return true;
        }
    }
    std::cerr << "rinkmash-driver: cannot read the script " << file << ": " << error << "\n";
    return false;
}
} // namespace

// Reads the options, prepares storage, packages and random sources, then creates the application
// and runs the collected steps against the game or the demo. The exit code is 0 for the help text,
// usageError for a bad option, 3 when the wanted renderer is not there or an exception ends the
// run, and otherwise whatever the script runner returns.
int main(int argc, char** argv) {
    // A bad option ends with the same code as a malformed script, so a calling test sees both as a
    // mistake in its input.
    constexpr int usageError = rinkmash::driver::ScriptRunner::malformedScript;
    platform::AppOptions options;
    options.headless = true;
    std::string script;
    bool demoScene = false;
    bool everyFrame = false;
    bool window = false;
    std::string dataDir;
    std::string packageDir;
    // Negative means that no seed was given; this is why a minus sign is refused below.
    long long seed = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printUsage();
            return 0;
        }
        if (a == "--size" && i + 1 < argc) {
            if (!parseSize(argv[++i], options.width, options.height)) {
                std::cerr << "rinkmash-driver: --size expects WxH, from " << platform::AppOptions::minWidth
                          << "x" << platform::AppOptions::minHeight << " to " << platform::AppOptions::maxSide
                          << "x" << platform::AppOptions::maxSide << "\n";
                return usageError;
            }
        } else if (a == "--script" && i + 1 < argc) {
            if (!readScriptFile(argv[++i], script)) {
                return usageError;
            }
            // Ends the last line of the file, so that a step given as an argument cannot run into
            // it.
            script += "\n";
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
            if (dataDir.empty()) {
                // An empty folder name would quietly fall back to the player's real saves.
                std::cerr << "rinkmash-driver: --data-dir expects a folder name\n";
                return usageError;
            }
        } else if (a == "--package-dir" && i + 1 < argc) {
            packageDir = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            // Digits only, and a number that fits: an empty or too long one is refused, never read as
            // 0 or as the largest seed.
            const std::string text = argv[++i];
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || text[0] == '-' || ec != std::errc() || end != text.data() + text.size()) {
                std::cerr << "rinkmash-driver: --seed expects a whole number from 0 to "
                          << std::numeric_limits<long long>::max() << "\n";
                return usageError;
            }
        } else if (a == "--renderer" && i + 1 < argc) {
            if (!parseRenderer(argv[++i], options.renderDriver)) {
                std::cerr << "rinkmash-driver: --renderer expects software, gles2 or opengl\n";
                return usageError;
            }
        } else if (a == "--demo") {
            demoScene = true;
        } else if (a == "--every-frame") {
            everyFrame = true;
        } else if (a == "--window") {
            window = true;
        } else {
            // Whatever is not recognised becomes a step on a line of its own, in the order given.
            // That includes an option that needs a value but stands last without one.
            script += a + "\n";
        }
    }
    // Both folders are set before the renderer memory, the application and the game are used, so
    // that none of them starts out with the default places.
    if (!dataDir.empty()) {
        platform::Storage::setRoot(dataDir);
    }
    if (!packageDir.empty()) {
        platform::PackageFiles::setRoot(packageDir);
    }
    // Lives outside the condition and the try block because the random source set below keeps a
    // reference to it; it has to last as long as the game draws numbers.
    std::mt19937_64 seeded(static_cast<std::uint64_t>(seed < 0 ? 0 : seed));
    // The remainder plus 1 lies between 1 and 4294967295, so the fast stream cannot start at its
    // dead state 0: seed 0 gives 1, seed 4294967294 gives 4294967295, and seed 4294967295 gives 1
    // again.
    if (seed >= 0) {
        // Every random source of the game draws from these three, so a seed repeats a run exactly.
        baseutils::Utils::fastrandomseed = static_cast<std::uint32_t>(seed % 4294967295LL) + 1;
        baseutils::Utils::setSystemRandomSource(
            [&seeded] { return std::uniform_real_distribution<double>(0.0, 1.0)(seeded); });
        platform::services::UniformRandom::seed(static_cast<std::uint64_t>(seed));
    }
    if (window) {
        // The game's own start: its video driver, its renderer chosen as it chooses one. A window
        // shows every frame, and the game's frame-rate check counts the frames it presents.
        options.headless = false;
        everyFrame = true;
        rinkmash::RendererMemory::applyTo(options);
    }
    // Anything thrown from creating the application to tearing down the game is reported as one
    // line and exit code 3.
    try {
        platform::App app(options);
        if (window) {
            rinkmash::RendererMemory::remember(app);
        }
        // An empty name means no particular renderer was asked for, so whichever one was created
        // is accepted.
        if (!options.renderDriver.empty() && app.rendererName() != options.renderDriver) {
            // Measuring or comparing one renderer while SDL quietly fell back to another proves nothing.
            std::cerr << "rinkmash-driver: SDL cannot create the " << options.renderDriver << " renderer here (got "
                      << app.rendererName() << ")\n";
            return 3;
        }
        // The simulation never depends on drawing, so only the frames a shot captures are drawn.
        app.setRenderFrames(everyFrame);
        // Declared after the application, so they are destroyed before it even when an exception
        // leaves this block. Just one of the two is filled.
        std::unique_ptr<rinkmash::driver::DemoScene> demo;
        std::unique_ptr<rinkmash::DelayForResolution> game;
        if (demoScene) {
            demo = std::make_unique<rinkmash::driver::DemoScene>(app);
        } else {
            game = rinkmash::startGame(app);
        }
        int rc = 0;
        {
            // The inner block destroys the runner, and with it the registered steps, before the
            // game or demo they act on goes away.
            rinkmash::driver::ScriptRunner runner(app, std::cout, std::cerr);
            rinkmash::driver::registerGameSteps(runner, app, std::cout);
            rc = runner.run(script);
        }
        game.reset();
        demo.reset();
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "rinkmash-driver: " << e.what() << "\n";
        return 3;
    }
}
