#pragma once

#include "game/cupmatch/PromoEntry.hpp"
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
    using Entry = PromoEntry;

    // Where a promoted package's store page is (the configured store links).
    static std::string storeLink(const std::string& packageID);

    PromoButton();

    static constexpr const char* EMPTY_ERROR =
        "[PromoButton] Add promo entry before calling showRandomPromo()!";

    // Each adds the new entry weight times (a weight of 0 or less never).
    std::shared_ptr<PromoEntry> addPromoEntry(const std::string& link, const std::string& texture,
                                              int probabilityModifier = 1);
    std::shared_ptr<PromoEntry> addRewardedPromoEntry(const std::string& link, const std::string& texture,
                                                      const std::optional<std::string>& currencyType,
                                                      const std::string& uniqueSaveName,
                                                      const std::string& rewardCurrencyIcoTexName,
                                                      int rewardAmount, int numOfRewards,
                                                      int probabilityModifier = 1);
    std::shared_ptr<PromoEntry>
    addRewardedAppInstallEntry(const std::string& link, const std::string& texture,
                               const std::optional<std::string>& currencyType,
                               const std::string& uniqueSaveName, const std::string& rewardCurrencyIcoTexName,
                               int rewardAmount, const std::string& appId, int probabilityModifier = 1);
    // Shows a place of the pool drawn with `random` (uniform in [0, 1)). platform::UninitializedError
    // (EMPTY_ERROR) when the pool is empty.
    void showRandomPromo(const std::function<double()>& random);

    const std::shared_ptr<Entry>& currentPromo() const { return _current; }
    std::size_t poolSize() const { return _pool.size(); }

    // A press on the entry shown: "promoClick", then the reward when it is due (for an installed app,
    // its diamonds and the lower count reach the device in one commit), else the install request or
    // the link.
    // True when it paid.
    bool claim(GameStats& stats);

private:
    void addWeighted(const std::shared_ptr<PromoEntry>& entry);

    std::vector<std::shared_ptr<Entry>> _pool;
    std::shared_ptr<Entry> _current;
    platform::ImagePtr _face;
};

} // namespace rinkmash
