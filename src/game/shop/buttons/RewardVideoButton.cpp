/*
 * Keeps a shop row on its fixed unavailable texts: set-up stores the reward's data, and a release
 * runs the same display routine again.
 */
#include "game/shop/buttons/RewardVideoButton.hpp"

#include "veske/assets/AAssets.hpp"

namespace rinkmash {

RewardVideoButton::RewardVideoButton() {
    // The listener captures this row, so dispose disconnects it before the base is torn down.
    _released = onReleased_Sig.add([this](const std::string&, const platform::Value&) { showUnavailable(); });
}

void RewardVideoButton::setupReward(const std::string& id, const std::string& currency, int amount,
                                    const std::string& textureName) {
    promoID = id;
    rewardCurrency = currency;
    reward = amount;
    rewardTextureName = textureName;
    showUnavailable();
}

void RewardVideoButton::showUnavailable() {
    setEnabled(true);
    setVisible(true);
    setTitle(UNAVAILABLE_TITLE);
    setPrice(UNAVAILABLE_PRICE);
    setIconTexture(veske::AAssets::getTexture(rewardTextureName));
    clearBadges();
}

void RewardVideoButton::dispose() {
    _released.disconnect();
    ShopButton::dispose();
}

} // namespace rinkmash
