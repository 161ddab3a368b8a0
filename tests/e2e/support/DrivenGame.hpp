#pragma once

// The real game, headless, in the test's own process, driven by the driver's own steps ("wait",
// "tapname", "expect", "state", "shot"), so a test reads like the driver script a person would run.
//
//     DrivenGame run(RINKMASH_BUILD_DATA, "cs-CZ");
//     EXPECT_EQ(run.steps("wait 150; expect language cs-CZ"), 0) << run.log();

#include "baseutils/utils/Utils.hpp"
#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/storage/Storage.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

namespace e2e {

class DrivenGame {
public:
    // Where a test keeps its screenshots: RINKMASH_SHOT_DIR when set, else the run's data folder.
    static std::filesystem::path shotDir(const std::filesystem::path& fallback) {
        const char* dir = std::getenv("RINKMASH_SHOT_DIR");
        return dir != nullptr ? std::filesystem::path(dir) : fallback;
    }

    // prepareData may write saves into the fresh data folder before the game starts.
    DrivenGame(const std::filesystem::path& package, const std::string& systemLanguages,
               const std::function<void(const std::filesystem::path&)>& prepareData = {}, int seed = 1)
        : _data(std::filesystem::temp_directory_path() /
                ("rinkmash-driven-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()))),
          _random(static_cast<std::uint64_t>(seed)) {
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        if (prepareData) {
            prepareData(_data);
        }
        setenv("RINKMASH_LANGUAGES", systemLanguages.c_str(), 1);
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(_data);
        platform::PackageFiles::setRoot(package);
        baseutils::Utils::fastrandomseed = static_cast<std::uint32_t>(seed) + 1;
        baseutils::Utils::setSystemRandomSource(
            [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(_random); });
        platform::AppOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        _app = std::make_unique<platform::App>(options);
        _app->setRenderFrames(false); // "shot" still draws its frame
        _game = rinkmash::startGame(*_app);
    }
    ~DrivenGame() {
        _game.reset();
        rinkmash::shutdownGame();
        _app.reset();
        baseutils::Utils::setSystemRandomSource({});
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        platform::PackageFiles::setRoot({});
        unsetenv("RINKMASH_LANGUAGES");
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;

    // Runs driver steps; 0 when every step passed. What they printed collects in log().
    int steps(const std::string& script) {
        rinkmash::driver::ScriptRunner runner(*_app, _out, _out);
        rinkmash::driver::registerGameSteps(runner, *_app, _out);
        return runner.run(script);
    }
    std::string log() const { return _out.str(); }

    platform::App& app() { return *_app; }
    veske::VeskEngine* engine() const { return _game->engine(); }
    const std::filesystem::path& dataDir() const { return _data; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }

    std::filesystem::path _data;
    std::mt19937_64 _random;
    std::unique_ptr<platform::App> _app;
    std::unique_ptr<rinkmash::DelayForResolution> _game;
    std::ostringstream _out;
};

} // namespace e2e
