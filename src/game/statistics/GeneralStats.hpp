#pragma once

#include "veske/unlockables/IStatHolder.hpp"

namespace rinkmash {

// The currencies and the general counters and flags. Changed by name from anywhere; the two balances
// only through GameStats' setters.
class GeneralStats : public veske::IStatHolder {
public:
    static constexpr const char* COINS = "coins";
    static constexpr const char* DIAMONDS = "diamonds";

    int currency_Diamond = 0;
    int currency_Coin = 0;
    int currencyCoinEarned = 0;
    int currencyCoinSpent = 0;
    int mpMatchesPlayed = 0;
    int tutorialWatched = 0;
    bool tutorialSeen = false;
    bool playerFullyUpgraded = false;
    bool isFanOnFacebook = false;
    bool clickedSponsorLogo = false;
    bool clickedVeskgamesLogo = false;
    bool victoryShared = false;

    std::optional<platform::Value> statValue(const std::string& name) const override;
    bool setStatValue(const std::string& name, const platform::Value& value) override;

    // The saved map of the record, field name to value.
    platform::Value toValue() const;
    // Back to the defaults, then every usable field of the saved map.
    void restore(const platform::Value& saved);
};

} // namespace rinkmash
