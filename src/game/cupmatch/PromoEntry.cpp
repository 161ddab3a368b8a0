/*
 * Fills a promo entry in two steps: the constructor sets link, texture and weight, and a reward
 * setter may then turn the plain link into a rewarded one.
 */
#include "game/cupmatch/PromoEntry.hpp"

namespace rinkmash {

PromoEntry::PromoEntry(std::string l, std::string t, int weight)
    : link(std::move(l)), texture(std::move(t)), probabilityModifier(weight) {}

void PromoEntry::setReward(const std::optional<std::string>& currency, const std::string& saveName,
                           const std::string& icon, int amount, int count) {
    currencyType = currency;
    uniqueSaveName = saveName;
    rewardCurrencyIcoTexName = icon;
    rewardAmount = amount;
    numOfRewards = count;
}

void PromoEntry::setInstallAppReward(const std::optional<std::string>& currency, const std::string& saveName,
                                     const std::string& icon, int amount, const std::string& appID) {
    setReward(currency, saveName, icon, amount, 1);
    requiredInstalledApp = appID;
}

// The currency is tested first, so an entry with an app id but no currency still counts as a Link.
PromoEntry::Kind PromoEntry::kind() const {
    if (!currencyType) {
        return Kind::Link;
    }
    return requiredInstalledApp.empty() ? Kind::Reward : Kind::InstallReward;
}

} // namespace rinkmash
