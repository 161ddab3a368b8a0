// The language a start picks is the one the game draws its texts in: the system's first language at
// a first start, the stored choice at later starts, whatever the system says then.
#include "e2e/support/DrivenGame.hpp"

#include "baseutils/locale/LocaleBundleParser.hpp"
#include "baseutils/locale/LocaleManager.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/level/AfterLevelWindow.hpp"
#include "game/level/Level.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// One text of a language file of the package, read as the game reads it.
std::string packageText(const std::string& language, const std::string& key) {
    std::ifstream in(fs::path(RINKMASH_BUILD_DATA) / "locale" / language / "locale.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto keys =
        baseutils::LocaleBundleParser::parse(baseutils::LocaleBundleParser::decodeUtf8(bytes.str()), true);
    auto it = keys.find(key);
    return it == keys.end() ? std::string() : it->second;
}

struct Case {
    const char* name;
    const char* systemLanguages;
    const char* storedLanguage; // nullptr: a first start
    const char* shown;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LanguageEndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(LanguageEndToEnd, TheStartsLanguageHeadsTheChainAndLabelsTheAfterMatchPanel) {
    const Case& c = GetParam();
    e2e::DrivenGame run(RINKMASH_BUILD_DATA, c.systemLanguages, [&](const fs::path& data) {
        if (c.storedLanguage != nullptr) {
            std::ofstream(data / "__engine.json") << R"({"locale":")" << c.storedLanguage << R"("})";
        }
    });
    ASSERT_EQ(run.steps(std::string("wait 150; expect screen scr_menu; expect language ") + c.shown), 0)
        << run.log();

    // Texts the game shows, each as its language file has it, and not the English one.
    const auto& locales = veske::Game::localeManager();
    ASSERT_TRUE(locales);
    for (const char* key : {"CONTINUE", "RESTART_MATCH"}) {
        SCOPED_TRACE(key);
        const std::string expected = packageText(c.shown, key);
        ASSERT_FALSE(expected.empty());
        EXPECT_NE(expected, packageText("en-US", key));
        EXPECT_EQ(locales->getString(key), expected);
    }
    const fs::path shot =
        e2e::DrivenGame::shotDir(run.dataDir()) / (std::string("language-") + c.name + ".png");
    ASSERT_EQ(run.steps(e2e::FIRST_CUP_MATCH + "; wait 4100; expect match.clock 0; expect language " +
                        std::string(c.shown) + "; shot " + shot.string()),
              0)
        << run.log();
    auto screen =
        std::dynamic_pointer_cast<veske::ALevelScreen>(run.engine()->screenManager()->activeScreen());
    ASSERT_TRUE(screen);
    auto level = std::dynamic_pointer_cast<rinkmash::Level>(screen->currentLevel());
    ASSERT_TRUE(level && level->afterLevelWindow);
    EXPECT_EQ(level->afterLevelWindow->nextBtn->text(), packageText(c.shown, "CONTINUE"));
    EXPECT_EQ(level->afterLevelWindow->replayBtn->text(), packageText(c.shown, "RESTART_MATCH"));
    // The countries' names under the flags, as the language file writes them.
    for (const auto& [name, character] :
         {std::pair{level->afterLevelWindow->player1TeamName, level->player1preset},
          std::pair{level->afterLevelWindow->player2TeamName, level->player2preset}}) {
        const std::string country = rinkmash::CountryPresets::getPlayersCountryID(character);
        SCOPED_TRACE(country);
        const std::string expected = packageText(c.shown, country);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(name->text(), expected);
    }
    EXPECT_EQ(rinkmash::CountryPresets::getCountryName("GERMANY"), packageText(c.shown, "GERMANY"));
    EXPECT_TRUE(fs::exists(shot));

    // The start stored its language; a stored choice stays as it was.
    std::ifstream settings(run.dataDir() / "__engine.json");
    std::stringstream stored;
    stored << settings.rdbuf();
    EXPECT_NE(stored.str().find(std::string("\"locale\":\"") + c.shown + "\""), std::string::npos)
        << stored.str();
}

INSTANTIATE_TEST_SUITE_P(Starts, LanguageEndToEnd,
                         ::testing::Values(Case{"first_start_in_czech", "cs-CZ", nullptr, "cs-CZ"},
                                           Case{"first_start_slovak_then_english", "sk-SK,en-US", nullptr,
                                                "sk-SK"},
                                           Case{"stored_russian_over_english", "en-US", "ru-RU", "ru-RU"}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
