/*
 * Holds a weighted pool of promo entries, shows one drawn at random and handles a press on it. The
 * add methods fill the pool, showRandomPromo() draws from it and hands the entry's reward data to
 * the base button, and claim() then acts on that same entry. The pool shares its entries by
 * pointer, so a reward marked as paid is marked for each place the entry holds. At least one entry
 * must be added before the draw, and claim() does nothing before it.
 */
#include "game/cupmatch/PromoButton.hpp"

#include "game/mobile/StoreLinks.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/shop/RewardPayout.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/error/Error.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/mobile/PackageManagerUtils.hpp"

#include <algorithm>

namespace rinkmash {

std::string PromoButton::storeLink(const std::string& packageID) {
    return StoreLinks::storeLinkFor(packageID);
}

PromoButton::PromoButton() {
    setName("promoBtn");
}

// The weight becomes repeated places in the pool: weights 3 and 1 give four places, so the first
// entry is drawn three times in four. The places share one object, not copies.
void PromoButton::addWeighted(const std::shared_ptr<PromoEntry>& entry) {
    for (int i = 0; i < entry->probabilityModifier; ++i) {
        _pool.push_back(entry);
    }
}

// With no currency set, the entry stays a plain link: claim() opens it and pays nothing.
std::shared_ptr<PromoEntry> PromoButton::addPromoEntry(const std::string& link, const std::string& texture,
                                                       int probabilityModifier) {
    auto entry = std::make_shared<PromoEntry>(link, texture, probabilityModifier);
    addWeighted(entry);
    return entry;
}

std::shared_ptr<PromoEntry> PromoButton::addRewardedPromoEntry(
    const std::string& link, const std::string& texture, const std::optional<std::string>& currencyType,
    const std::string& uniqueSaveName, const std::string& rewardCurrencyIcoTexName, int rewardAmount,
    int numOfRewards, int probabilityModifier) {
    auto entry = std::make_shared<PromoEntry>(link, texture, probabilityModifier);
    entry->setReward(currencyType, uniqueSaveName, rewardCurrencyIcoTexName, rewardAmount, numOfRewards);
    addWeighted(entry);
    return entry;
}

// The reward count is not a parameter here, since setInstallAppReward() fixes it at 1.
std::shared_ptr<PromoEntry> PromoButton::addRewardedAppInstallEntry(
    const std::string& link, const std::string& texture, const std::optional<std::string>& currencyType,
    const std::string& uniqueSaveName, const std::string& rewardCurrencyIcoTexName, int rewardAmount,
    const std::string& appId, int probabilityModifier) {
    auto entry = std::make_shared<PromoEntry>(link, texture, probabilityModifier);
    entry->setInstallAppReward(currencyType, uniqueSaveName, rewardCurrencyIcoTexName, rewardAmount, appId);
    addWeighted(entry);
    return entry;
}

// The empty check must stay ahead of the draw, because size() - 1 on an empty pool would wrap
// round to a huge index.
void PromoButton::showRandomPromo(const std::function<double()>& random) {
    if (_pool.empty()) {
        throw platform::UninitializedError(EMPTY_ERROR);
    }
    // Without a random source the first place is taken.
    const double r = random ? random() : 0.0;
    // Scales the draw to an index and cuts off the fraction: with four places, 0.7 gives 2.8 and
    // so place 2, while 0.75 gives place 3. The min keeps a draw of 1.0 on the last place instead
    // of one past it.
    _current =
        _pool[std::min(_pool.size() - 1, static_cast<std::size_t>(r * static_cast<double>(_pool.size())))];
    // When the texture is not found, the button keeps the faces it had.
    if (auto t = veske::AAssets::getTexture(_current->texture)) {
        setStateTextures(t, t, t);
    }
    setReward(_current->currencyType, _current->rewardAmount, _current->rewardCurrencyIcoTexName,
              _current->uniqueSaveName, _current->numOfRewards);
    // A plain link has no count to read and no badge.
    setRewardVisible(_current->currencyType && !_current->rewardsDisabled && getNumberOfRewards() > 0);
}

bool PromoButton::claim(GameStats& stats) {
    if (!_current) {
        return false;
    }
    Entry& e = *_current;
    const std::string currency = e.currencyType.value_or("");
    // An entry without a currency has no reward to name: its label is "".
    Tracker::trackEvent("promoClick", e.link,
                        e.currencyType ? std::to_string(e.rewardAmount) + " " + currency : std::string(),
                        e.rewardAmount);
    // A plain link ends here, after its click was tracked, and never reaches the payout.
    if (!e.currencyType) {
        platform::UrlOpener::open(e.link);
        return false;
    }
    // These checks come before the link or the install request, so a press with nothing left to
    // pay triggers neither.
    if (currency != "DIAMOND" || e.rewardsDisabled || getNumberOfRewards() <= 0) {
        return false;
    }
    if (!e.requiredInstalledApp.empty()) {
        // A failed query counts as not installed: the install request is the way on either way.
        if (!veske::PackageManagerUtils::isInstalled(e.requiredInstalledApp)) {
            veske::PackageManagerUtils::installApp(e.requiredInstalledApp);
            return false;
        }
    } else {
        platform::UrlOpener::open(e.link);
    }
    // The amount paid is the one the bonus line holds, when there is such a line; the entry's own
    // amount is the fallback.
    const int amount = bonusLine() ? bonusLine()->cash() : e.rewardAmount;
    // The lower count and the diamonds reach the device in one commit: never lost, never paid twice.
    if (!RewardPayout::pay(stats, e.uniqueSaveName, getNumberOfRewards() - 1, amount)) {
        return false;
    }
    // Set only after a successful payout; it stops a second press on this entry whatever the
    // stored count says.
    e.rewardsDisabled = true;
    if (!e.requiredInstalledApp.empty()) {
        Tracker::trackEvent("claimPromo", e.uniqueSaveName, std::to_string(amount), amount);
    }
    setRewardVisible(false);
    return true;
}

} // namespace rinkmash
