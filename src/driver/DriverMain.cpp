// rinkmash-driver: runs the game headless from a script of steps, for tests and screenshots.
#include "baseutils/utils/Utils.hpp"
#include "driver/DemoScene.hpp"
#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"
#include "platform/app/ErrorBoundary.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/storage/Storage.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace {
void printUsage() {
    std::cout << "usage: rinkmash-driver [--demo] [--size WxH] [--data-dir DIR] [--package-dir DIR] [--seed N]\n"
                 "                       [--script FILE|-] [STEP ...]\n"
                 "Runs the game (or with --demo the drawing demo) headless and performs the steps in\n"
                 "order; steps given as arguments run after the script. Separate steps with newlines or ';'.\n";
}
} // namespace

int main(int argc, char** argv) {
    platform::AppOptions options;
    options.headless = true;
    std::string script;
    bool demoScene = false;
    std::string dataDir;
    std::string packageDir;
    long long seed = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printUsage();
            return 0;
        }
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                std::cerr << "rinkmash-driver: --size expects WxH\n";
                return 2;
            }
        } else if (a == "--script" && i + 1 < argc) {
            std::string file = argv[++i];
            std::stringstream ss;
            if (file == "-") {
                ss << std::cin.rdbuf();
            } else {
                std::ifstream in(file);
                if (!in) {
                    std::cerr << "rinkmash-driver: cannot read " << file << "\n";
                    return 2;
                }
                ss << in.rdbuf();
            }
            script += ss.str() + "\n";
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--package-dir" && i + 1 < argc) {
            packageDir = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoll(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || seed < 0) {
                std::cerr << "rinkmash-driver: --seed expects a whole number\n";
                return 2;
            }
        } else if (a == "--demo") {
            demoScene = true;
        } else {
            script += a + "\n";
        }
    }
    if (!dataDir.empty()) {
        platform::Storage::setRoot(dataDir);
    }
    if (!packageDir.empty()) {
        platform::PackageFiles::setRoot(packageDir);
    }
    std::mt19937_64 seeded(static_cast<std::uint64_t>(seed < 0 ? 0 : seed));
    if (seed >= 0) {
        // Every random source of the game draws from these two, so a seed repeats a run exactly.
        baseutils::Utils::fastrandomseed = static_cast<std::uint32_t>(seed % 4294967295LL) + 1;
        baseutils::Utils::setSystemRandomSource(
            [&seeded] { return std::uniform_real_distribution<double>(0.0, 1.0)(seeded); });
    }
    try {
        platform::App app(options);
        std::unique_ptr<rinkmash::driver::DemoScene> demo;
        std::unique_ptr<rinkmash::DelayForResolution> game;
        if (demoScene) {
            demo = std::make_unique<rinkmash::driver::DemoScene>(app);
        } else {
            game = rinkmash::startGame(app);
        }
        int rc = 0;
        {
            rinkmash::driver::ScriptRunner runner(app, std::cout, std::cerr);
            rinkmash::driver::registerGameSteps(runner, app, std::cout);
            rc = runner.run(script);
        }
        game.reset();
        demo.reset();
        rinkmash::shutdownGame();
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "rinkmash-driver: " << e.what() << "\n";
        return 3;
    }
}
