#include "driver/MatchRoutes.hpp"

#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/splitscreen/SplitScreenMatchScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/userdata/AUserData.hpp"

namespace rinkmash::driver {

platform::Value cupMatchParams() {
    const bool knockOut = Cup::cupState() == Cup::KO_STATE;
    return platform::Value::object({{"levelNum", knockOut ? 2 : 1},
                                    {"player1Controls", LevelSettings::CONTROLS_AI},
                                    {"player2Controls", LevelSettings::CONTROLS_ARROWS}});
}

platform::Value twoPlayerMatchParams(const std::string& left, const std::string& right) {
    return platform::Value::object({{"player1", left}, {"player2", right}});
}

namespace {
// The two-player match host, until "SS_MP_SCREEN" is one.
constexpr const char* TWO_PLAYER_SCREEN = "driver_ss_match";
} // namespace

void registerMatchRoutes(ScriptRunner& runner) {
    runner.registerStep(
        "twoplayermatch", "twoplayermatch [LEFT RIGHT]", [](const ScriptRunner::Args& a) -> std::string {
            if (a.size() != 1 && a.size() != 3) {
                return "expects no characters or two";
            }
            const auto& manager = veske::Game::screenManager();
            if (!manager) {
                return "the game has no screens yet";
            }
            if (!manager->getScreen(TWO_PLAYER_SCREEN)) {
                manager->registerPersistentScreen(TWO_PLAYER_SCREEN,
                                                  std::make_shared<SplitScreenMatchScreen>());
            }
            manager->changeScreenTo(TWO_PLAYER_SCREEN, a.size() == 3
                                                           ? twoPlayerMatchParams(a[1], a[2])
                                                           : twoPlayerMatchParams("DEFAULT", "DEFAULT"));
            return "";
        });
    runner.registerStep("cupmatch", "cupmatch [CHARACTER]", [](const ScriptRunner::Args& a) -> std::string {
        if (a.size() > 2) {
            return "expects at most one character id";
        }
        const auto& manager = veske::Game::screenManager();
        if (!manager) {
            return "the game has no screens yet";
        }
        if (Cup::currentPlayerID().empty() || !Cup::nextMatch()) {
            if (!Cup::choosePlayer(a.size() == 2 ? a[1] : "CANADA")) {
                return "no such character '" + (a.size() == 2 ? a[1] : std::string("CANADA")) + "'";
            }
            Cup::reset();
            if (auto stats = veske::Game::statsAs<GameStats>()) {
                stats->resetStatsForNewCup();
            }
            if (const auto& user = veske::Game::userData()) {
                user->flushData();
            }
        }
        manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVEL, cupMatchParams());
        return "";
    });
}

} // namespace rinkmash::driver
