#pragma once

#include "veske/display/button/ButtonWithRewardDisplay.hpp"

#include <optional>
#include <string>

namespace veske {

// A reward-badge button whose reward can be claimed a limited number of times. The remaining
// count lives in the engine's utility store "__ve_utils" under a save name unique to the reward;
// setReward registers the full count as this run's default only, and every write of a count is
// flushed at once. Crediting the currency of a claim is the caller's job, made durable in the same
// step as the count (the badge only stores the count).
class RewardedButton : public ButtonWithRewardDisplay {
public:
    using ButtonWithRewardDisplay::ButtonWithRewardDisplay;

    // Writes and flushes the count of any save name.
    static void setNumberOfRewards(const std::string& uniqueSaveName, int nOfRemainingRewards);
    // The stored count, else this run's default, else -1.
    static int getNumberOfRewards(const std::string& uniqueSaveName);

    // A currency of none forgets the reward and hides the badge.
    void setReward(const std::optional<std::string>& currencyType, int amount,
                   const std::string& rewardCurrencyIcoTexName, const std::string& uniqueSaveName,
                   int numOfRewards = 1, bool showInRightCorner = true);
    // Both throw UninitializedError "[RewardedButton].getRewardState() Reward was not initialized!"
    // while no reward is set up.
    void setNumberOfRewards(int nOfRemainingRewards);
    int getNumberOfRewards() const;
    const std::optional<std::string>& uniqueSaveName() const { return _uniqueSaveName; }

    std::optional<std::string> currencyType;

    static constexpr const char* NOT_INITIALIZED =
        "[RewardedButton].getRewardState() Reward was not initialized!";

private:
    std::optional<std::string> _uniqueSaveName;
};

} // namespace veske
