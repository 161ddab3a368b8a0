#pragma once

#include "platform/state/RunState.hpp"

#include <functional>
#include <string>

namespace rinkmash {

class GameStats;

// Pays a one-time install reward. The reward's count in the engine's utility store ("<code>_CrossPromo"
// in "__ve_utils": missing unpaid, 0 paid; a value no payment writes is damage and counts as paid) is
// set to 0 in memory, then the diamonds go
// through the wallet's saving grant, whose flush commits the user data and the utility store as one: a
// kill at any moment leaves either neither or both on the device, so a reward is never lost or paid twice.
class RewardPayout {
public:
    // Where a payout can be cut short, for tests that kill the process there.
    enum class Step { BeforeCredit, AfterCredit };

    // Whether the reward under the key is still to be paid.
    static bool unpaid(const std::string& rewardKey);
    // Pays `amount` diamonds once for the key; false (nothing changed) when it was paid already or the
    // amount is not positive.
    static bool payOnce(GameStats& stats, const std::string& rewardKey, int amount);
    // Pays `amount` diamonds for the key and leaves `remainingAfter` rewards under it (clamped at 0),
    // in the same commit; false (nothing changed) when no reward is left or the amount is not positive.
    static bool pay(GameStats& stats, const std::string& rewardKey, int remainingAfter, int amount);

    // Test hook, run at each step of a payout.
    static constexpr platform::RunValue<std::function<void(Step)>, struct RewardPayoutStepHook> stepHook{};
};

} // namespace rinkmash
