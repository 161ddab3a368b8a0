/*
 * Takes the user data, statistics and achievements from the running game, and lets callers count
 * and check achievements without testing for a missing model themselves.
 */
#include "game/powerups/PowerUpServices.hpp"

#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/engine/Game.hpp"
#include "veske/unlockables/AchievementManager.hpp"

namespace rinkmash {

PowerUpServices PowerUpServices::fromGame() {
    PowerUpServices s;
    // The cast gives null when the game's user data is of another type.
    s.userData = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    s.stats = veske::Game::statsAs<GameStats>();
    s.achievements = veske::Game::achievementsManager();
    return s;
}

void PowerUpServices::count(const std::string& statistic) const {
    if (statistic.empty() || !stats) {
        return;
    }
    auto& record = *stats->cupStats()->data();
    auto v = record.statValue(statistic);
    // Only a statistic that already holds a number is raised; otherwise nothing is written.
    if (v && v->isNumber()) {
        record.setStatValue(statistic, platform::Value(v->asNumber() + 1));
    }
}

void PowerUpServices::checkPowerUpGroup() const {
    if (achievements) {
        achievements->checkAchievements(veske::AchievementManager::GLOBAL_ON_DEMAND_GROUP_1);
    }
}

} // namespace rinkmash
