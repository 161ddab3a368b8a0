#include "game/shop/RewardPayout.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/display/button/RewardedButton.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <algorithm>

namespace rinkmash {

bool RewardPayout::unpaid(const std::string& rewardKey) {
    return veske::RewardedButton::getNumberOfRewards(rewardKey) != 0;
}

bool RewardPayout::payOnce(GameStats& stats, const std::string& rewardKey, int amount) {
    return pay(stats, rewardKey, 0, amount);
}

bool RewardPayout::pay(GameStats& stats, const std::string& rewardKey, int remainingAfter, int amount) {
    if (amount <= 0 || !unpaid(rewardKey)) {
        return false;
    }
    auto* engine = veske::VeskEngine::instance();
    if (engine == nullptr) {
        return false;
    }
    if (stepHook) {
        stepHook(Step::BeforeCredit);
    }
    // Marked in memory only: the grant's flush carries the mark and the diamonds to the device together.
    engine->utilsData().set(rewardKey, std::max(0, remainingAfter));
    stats.grant(GeneralStats::DIAMONDS, amount);
    // Without a linked user data (no commit ran) the mark still has to reach the device; saving a store
    // whose file already holds its values changes nothing.
    engine->utilsData().save();
    if (stepHook) {
        stepHook(Step::AfterCredit);
    }
    return true;
}

} // namespace rinkmash
