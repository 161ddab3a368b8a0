#pragma once

#include "game/shop/buttons/ShopButton.hpp"
#include "platform/signals/Connection.hpp"

#include <string>

namespace rinkmash {

// The rewarded-video row. Rewarded videos are offered after a cup match; in the shop the row only ever
// shows that none is available, and a press shows it again. It never plays a video nor pays.
class RewardVideoButton : public ShopButton {
public:
    static constexpr const char* REWARD_COINS = "coins";
    static constexpr const char* REWARD_DIAMONDS = "diamonds";
    static constexpr const char* UNAVAILABLE_TITLE = "Unavailable at the moment";
    static constexpr const char* UNAVAILABLE_PRICE = "Check Availability";

    RewardVideoButton();

    void setupReward(const std::string& promoID, const std::string& rewardCurrency, int reward,
                     const std::string& rewardTextureName);
    void dispose() override;

    std::string promoID;
    std::string rewardCurrency;
    int reward = 0;
    std::string rewardTextureName;

private:
    void showUnavailable();

    platform::Connection _released;
};

} // namespace rinkmash
