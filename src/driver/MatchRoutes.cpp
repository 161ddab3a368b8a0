#include "driver/MatchRoutes.hpp"

#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/screen/ResultsScreen.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/userdata/AUserData.hpp"

namespace rinkmash::driver {

platform::Value cupMatchParams() {
    return ResultsScreen::nextMatchParams();
}

platform::Value twoPlayerMatchParams(const std::string& left, const std::string& right) {
    const auto settings =
        LevelSettings::getLevelSettings(LevelSettings::MULTIPLAYER_LEVEL, LevelSettings::CONTROLS_WASD);
    return LevelRequest::toParams(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN, *settings, left, right);
}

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
            manager->changeScreenTo(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN, a.size() == 3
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
