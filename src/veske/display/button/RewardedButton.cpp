#include "veske/display/button/RewardedButton.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "platform/error/Error.hpp"
#include "veske/engine/VeskEngine.hpp"

namespace veske {

namespace {
baseutils::DataStorage& store() {
    auto* engine = VeskEngine::instance();
    if (engine == nullptr) {
        throw platform::UninitializedError(
            "RewardedButton: the reward counts need the engine's store \"__ve_utils\"");
    }
    return engine->utilsData();
}
} // namespace

void RewardedButton::setNumberOfRewards(const std::string& uniqueSaveName, int nOfRemainingRewards) {
    auto& s = store();
    s.set(uniqueSaveName, nOfRemainingRewards);
    s.save();
}

int RewardedButton::getNumberOfRewards(const std::string& uniqueSaveName) {
    auto& s = store();
    return s.has(uniqueSaveName) ? s.get(uniqueSaveName).asInt() : -1;
}

void RewardedButton::setReward(const std::optional<std::string>& currency, int amount,
                               const std::string& rewardCurrencyIcoTexName, const std::string& uniqueSaveName,
                               int numOfRewards, bool showInRightCorner) {
    if (!currency) {
        _uniqueSaveName.reset();
        currencyType.reset();
        setRewardVisible(false);
        return;
    }
    currencyType = currency;
    _uniqueSaveName = uniqueSaveName;
    store().addDefaultValue(uniqueSaveName, numOfRewards);
    setupRewardDisplay(amount, rewardCurrencyIcoTexName, showInRightCorner);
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
    return s.get(*_uniqueSaveName).asInt();
}

} // namespace veske
