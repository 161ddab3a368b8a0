#pragma once

#include "veske/display/button/RewardedButton.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rinkmash {

class GameStats;

// The cross-promotion button: one of a pool of sibling apps, each with a reward for installing it
// (its rewards left live in the engine's utility store under the entry's save name). An entry goes
// into the pool as many times as its weight; one place is drawn at random and shown.
class PromoButton : public veske::RewardedButton {
public:
    struct Entry {
        std::string link;
        std::string texture;
        std::optional<std::string> currencyType;
        std::string uniqueSaveName;
        std::string rewardCurrencyIcoTexName;
        int rewardAmount = 0;
        // The package whose installation earns the reward; "" for none.
        std::string requiredInstalledApp;
        bool rewardsDisabled = false;
    };

    // Where a promoted package's store page is (the configured store links).
    static std::string storeLink(const std::string& packageID);

    PromoButton();

    void addRewardedAppInstallEntry(const std::string& link, const std::string& texture,
                                    const std::optional<std::string>& currencyType,
                                    const std::string& uniqueSaveName,
                                    const std::string& rewardCurrencyIcoTexName, int rewardAmount,
                                    const std::string& appId, int probabilityModifier = 1);
    // Shows a place of the pool drawn with `random` (uniform in [0, 1)). platform::IllegalOperationError
    // when the pool is empty.
    void showRandomPromo(const std::function<double()>& random);

    const std::shared_ptr<Entry>& currentPromo() const { return _current; }
    std::size_t poolSize() const { return _pool.size(); }

    // A press on the entry shown: the analytics event, then the reward when it is due (5 diamonds for
    // an installed app, saved together with the lower count), else the install request or the link.
    // True when it paid.
    bool claim(GameStats& stats);

private:
    std::vector<std::shared_ptr<Entry>> _pool;
    std::shared_ptr<Entry> _current;
    platform::ImagePtr _face;
};

} // namespace rinkmash
