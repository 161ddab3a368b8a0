#include "game/statistics/GeneralStats.hpp"

#include "game/statistics/StatFieldTable.hpp"

namespace rinkmash {

namespace {

const StatFieldTable<GeneralStats>& table() {
    using G = GeneralStats;
    static const StatFieldTable<G> t({
        {"currency_Diamond", &G::currency_Diamond},
        {"currency_Coin", &G::currency_Coin},
        {"currencyCoinEarned", &G::currencyCoinEarned},
        {"currencyCoinSpent", &G::currencyCoinSpent},
        {"mpMatchesPlayed", &G::mpMatchesPlayed},
        {"tutorialWatched", &G::tutorialWatched},
        {"tutorialSeen", &G::tutorialSeen},
        {"playerFullyUpgraded", &G::playerFullyUpgraded},
        {"isFanOnFacebook", &G::isFanOnFacebook},
        {"clickedSponsorLogo", &G::clickedSponsorLogo},
        {"clickedVeskgamesLogo", &G::clickedVeskgamesLogo},
        {"victoryShared", &G::victoryShared},
    });
    return t;
}

} // namespace

std::optional<platform::Value> GeneralStats::statValue(const std::string& name) const {
    return table().get(*this, name);
}

bool GeneralStats::setStatValue(const std::string& name, const platform::Value& value) {
    return table().set(*this, name, value);
}

platform::Value GeneralStats::toValue() const {
    return table().toValue(*this);
}

void GeneralStats::restore(const platform::Value& saved) {
    *this = GeneralStats{};
    table().restore(*this, saved, "generalStats");
}

} // namespace rinkmash
