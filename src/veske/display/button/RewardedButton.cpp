/*
 * Keeps the number of claims left for a reward in the engine's store and shows or hides the badge
 * to match. The static methods work on any save name, while the member methods use the name
 * remembered by setReward and throw without one. Reads repair a damaged count first, and count
 * writes through the setters are saved straight away.
 */
#include "veske/display/button/RewardedButton.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "platform/error/Error.hpp"
#include "veske/events/IEngineSettings.hpp"

#include <cmath>
#include <optional>

namespace veske {

namespace {
baseutils::DataStorage& store() {
    auto* engine = IEngineSettings::current();
    if (engine == nullptr) {
        throw platform::UninitializedError(
            "RewardedButton: the reward counts need the engine's store \"__ve_utils\"");
    }
    return engine->utilsData();
}

// A saved count is what a claim wrote: a whole number from 0 to the reward's full count (when one is
// registered). Anything else is damage, and it counts as no reward left: a broken mark must never pay
// a reward again. The file is kept aside and the mark repaired to 0.
void repairCount(baseutils::DataStorage& s, const std::string& name) {
    std::optional<platform::Value> saved = s.storedValue(name);
    // Nothing saved is not damage: the registered default, if there is one, still applies.
    if (!saved || saved->isNone()) {
        return;
    }
    const platform::Value full = s.getDefaultValue(name);
    const double most = full.isNumber() ? full.asNumber() : 2147483647.0;
    if (saved->isNumber()) {
        // With a full count of 3, a saved 2 is kept, while 4, -1 and 2.5 all become 0.
        const double n = saved->asNumber();
        if (n >= 0 && n <= most && n == std::trunc(n)) {
            return;
        }
    }
    s.reportDamaged("the saved reward mark \"" + name + "\" (" + saved->dump() +
                    ") is not a count a claim writes; it counts as claimed");
    // The damaged value may be of another type than a number, so the type check is off for this
    // one write.
    s.typeVerification = false;
    s.set(name, 0);
    s.typeVerification = true;
}
} // namespace

void RewardedButton::setNumberOfRewards(const std::string& uniqueSaveName, int nOfRemainingRewards) {
    auto& s = store();
    s.set(uniqueSaveName, nOfRemainingRewards);
    s.save();
}

int RewardedButton::getNumberOfRewards(const std::string& uniqueSaveName) {
    auto& s = store();
    repairCount(s, uniqueSaveName);
    return s.has(uniqueSaveName) ? s.get(uniqueSaveName).asInt() : -1;
}

void RewardedButton::setReward(const std::optional<std::string>& currency, int amount,
                               const std::string& rewardCurrencyIcoTexName, const std::string& uniqueSaveName,
                               int numOfRewards, bool showInRightCorner) {
    // Only the button forgets the reward; the stored count stays, and this path needs no engine.
    if (!currency) {
        _uniqueSaveName.reset();
        currencyType.reset();
        setRewardVisible(false);
        return;
    }
    currencyType = currency;
    _uniqueSaveName = uniqueSaveName;
    // The default must be registered before the count is read below, since the member getter
    // throws for a name the store does not have.
    store().addDefaultValue(uniqueSaveName, numOfRewards);
    setupRewardDisplay(amount, rewardCurrencyIcoTexName, showInRightCorner);
    // This only ever hides the badge. With claims left, it keeps the visibility it already had.
    if (getNumberOfRewards() < 1) {
        setRewardVisible(false);
    }
}

void RewardedButton::setNumberOfRewards(int nOfRemainingRewards) {
    auto& s = store();
    if (!_uniqueSaveName || !s.has(*_uniqueSaveName)) {
        throw platform::UninitializedError(NOT_INITIALIZED);
    }
    s.set(*_uniqueSaveName, nOfRemainingRewards);
    s.save();
    setRewardVisible(nOfRemainingRewards > 0);
}

int RewardedButton::getNumberOfRewards() const {
    auto& s = store();
    if (!_uniqueSaveName || !s.has(*_uniqueSaveName)) {
        throw platform::UninitializedError(NOT_INITIALIZED);
    }
    repairCount(s, *_uniqueSaveName);
    return s.get(*_uniqueSaveName).asInt();
}

} // namespace veske
