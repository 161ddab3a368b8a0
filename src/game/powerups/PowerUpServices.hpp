#pragma once

#include <memory>
#include <string>

namespace veske {
class AchievementManager;
}

namespace rinkmash {

class GameStats;
class UserData;

// The game model the power-up receivers count in and spend from; any of them may be missing (a
// level without a game around it), and then nothing is counted or spent.
struct PowerUpServices {
    std::shared_ptr<UserData> userData;
    std::shared_ptr<GameStats> stats;
    std::shared_ptr<veske::AchievementManager> achievements;

    // What the service locator holds now.
    static PowerUpServices fromGame();

    // +1 on the cup statistic of that name.
    void count(const std::string& statistic) const;
    // Achievement check group 2.
    void checkPowerUpGroup() const;
};

} // namespace rinkmash
