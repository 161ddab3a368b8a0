#pragma once

#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/TimerQueue.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The game model as start-up builds it: the cup, the saved user data, the statistics and the
// achievements, in the order the start-up runs them.
struct GameModel {
    struct Options {
        std::string gameID = "AMF";
        std::string userID = "default";
        // The queue of the achievement manager's one-second timer; the running App's when null.
        platform::TimerQueue* timers = nullptr;
        // Added to the unlock signal before the user data's listener (the unlock pop-up).
        std::function<void(veske::AchievementManager&)> addUnlockListeners;
        // The stores outside the user data that its commits carry (see AUserData).
        std::vector<std::string> companionStoreIDs;
    };

    // Builds the cup, loads the user and the cup record, restores the statistics whenever the saved user
    // map holds them (else the starting wallet, linked into the user map), builds the achievements and
    // re-applies the saved titles silently. A first start (or one that finds no statistics) is saved
    // with one flush at the end, so an interrupted first start leaves nothing half-saved. Damaged saved
    // parts are reported, kept aside and reset; a save that fails is reported and never stops it.
    static std::unique_ptr<GameModel> start(const Options& options);

    std::shared_ptr<UserData> userData;
    std::shared_ptr<GameStats> stats;
    std::shared_ptr<veske::AchievementManager> achievements;
    // True when start-up made the starting wallet.
    bool freshStatistics = false;
};

} // namespace rinkmash
