// The real game, headless, over a config.json that is damaged: it starts into the menu with the
// services' defaults (all off), says so in one [config] line and reports no error; the same file
// whole turns the games service on, so its missing button is the file's doing.
#include "e2e/support/GameRun.hpp"
#include "game/debug/GameStateReport.hpp"
#include "platform/services/Config.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The menu's sign-in button shows only with the games service on.
constexpr const char* kSignIn = "ggSignInBtn";
constexpr const char* kWhole = R"({"gamesService": {"supported": true}})";

struct ConfigRun {
    std::vector<std::string> lines;
    bool signInShown = false;
    bool reachedMenu = false;
    std::vector<std::string> errors;

    explicit ConfigRun(const std::string& text) {
        platform::services::Config::setReporter([this](const std::string& line) { lines.push_back(line); });
        e2e::GameRun::Options options;
        options.prepareData = [&text](const fs::path& data) {
            std::ofstream(data / platform::services::Config::FILE_NAME, std::ios::binary) << text;
        };
        {
            e2e::GameRun run(options);
            reachedMenu = run.reachMenu();
            run.app->step(30);
            signInShown = rinkmash::findTouchableByName(*run.engine()->stage(), kSignIn) != nullptr;
            errors = run.errors;
        }
        platform::services::Config::setReporter({});
    }
};

TEST(BadConfigEndToEnd, ADamagedFileGivesTheDefaultsWithOneLineAndTheGameStarts) {
    const ConfigRun whole(kWhole);
    ASSERT_TRUE(whole.reachedMenu);
    ASSERT_TRUE(whole.signInShown) << "the whole file turns the games service on";
    EXPECT_TRUE(whole.lines.empty());

    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    const std::vector<Case> cases{
        {"cut off", std::string(kWhole).substr(0, 30), "not valid JSON"},
        {"not one object", "[" + std::string(kWhole) + "]", "one JSON object"},
        {"a number beyond any type",
         R"({"gamesService": {"supported": true}, "ads": {"loadDelayMs": 1e400}})", "number too large"},
        {"not text at all", std::string("\xff\xfe\x00\x01", 4), "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfigRun run(c.text);
        EXPECT_TRUE(run.reachedMenu);
        EXPECT_FALSE(run.signInShown) << "every service keeps its default: off";
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_NE(run.lines[0].find(c.said), std::string::npos) << run.lines[0];
        EXPECT_NE(run.lines[0].find("using the defaults"), std::string::npos) << run.lines[0];
        EXPECT_TRUE(run.errors.empty()) << "a bad file is no error of the game: " << run.errors.front();
    }

    // A key of the wrong type keeps only that key's default, told by name.
    const ConfigRun wrongType(R"({"gamesService": {"supported": "yes"}})");
    EXPECT_TRUE(wrongType.reachedMenu);
    EXPECT_FALSE(wrongType.signInShown);
    ASSERT_EQ(wrongType.lines.size(), 1u);
    EXPECT_NE(wrongType.lines[0].find("gamesService.supported"), std::string::npos) << wrongType.lines[0];
}

} // namespace
