#pragma once

// The shared run of the game, driven by the driver's own steps ("wait", "tapname", "expect",
// "state", "shot"), so a test reads like the driver script a person would run.
//
//     DrivenGame run(RINKMASH_BUILD_DATA, "cs-CZ");
//     EXPECT_EQ(run.steps("wait 150; expect language cs-CZ"), 0) << run.log();

#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "e2e/support/GameRun.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace e2e {

// Driver steps from the main menu through the pick screen (Canada's group, its default character)
// and the results screen into the cup's first match, its controls window answered.
inline const std::string FIRST_CUP_MATCH =
    "tapname playBtn; wait 5; tapname next; wait 120; tapname group_CANADA; wait 150; tapname next; "
    "wait 5; expect screen RES_SCR; tapname nextBtn; wait 30; expect screen scr_level; expect level "
    "CupLevel; "
    "wait 70; expect window ControlsWindow; tapname okBtn; wait 10";

class DrivenGame : public GameRun {
public:
    // Where a test keeps its screenshots: RINKMASH_SHOT_DIR when set, else the run's data folder.
    static std::filesystem::path shotDir(const std::filesystem::path& fallback) {
        const char* dir = std::getenv("RINKMASH_SHOT_DIR");
        return dir != nullptr ? std::filesystem::path(dir) : fallback;
    }

    // prepareData may write saves into the fresh data folder before the game starts.
    DrivenGame(const std::filesystem::path& package, const std::string& systemLanguages,
               const std::function<void(const std::filesystem::path&)>& prepareData = {}, int seed = 1)
        : GameRun(options(package, systemLanguages, prepareData, seed)) {}
    // A run on given options (a data folder that outlives the run, to start again on it).
    explicit DrivenGame(const Options& options) : GameRun(options) {}

    // Runs driver steps; 0 when every step passed. What they printed collects in log().
    int steps(const std::string& script) {
        rinkmash::driver::ScriptRunner runner(*app, _out, _out);
        rinkmash::driver::registerGameSteps(runner, *app, _out);
        return runner.run(script);
    }
    std::string log() const { return _out.str(); }
    const std::filesystem::path& dataDir() const { return data.path; }

private:
    static Options options(const std::filesystem::path& package, const std::string& languages,
                           const std::function<void(const std::filesystem::path&)>& prepareData, int seed) {
        Options o;
        o.package = package;
        o.languages = languages;
        o.prepareData = prepareData;
        o.seed = static_cast<std::uint32_t>(seed);
        return o;
    }

    std::ostringstream _out;
};

} // namespace e2e
