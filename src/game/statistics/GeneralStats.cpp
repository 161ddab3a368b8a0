/*
 * Gives the general counters access by name, saving and restoring through one shared table, with a
 * stricter path for the two balances. On restore the balances are taken out of the saved map, the
 * table handles what remains, and each balance is then checked, clamped and reported on its own. A
 * balance absent from the map is left at its default for the caller to settle.
 */
#include "game/statistics/GeneralStats.hpp"

#include "game/gameSetup/ModelReport.hpp"
#include "game/statistics/StatFieldTable.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

namespace rinkmash {

namespace {

const StatFieldTable<GeneralStats>& table() {
    using G = GeneralStats;
    // The balances are listed too, because get, set and toValue() treat them like any other field;
    // only restore() sets them apart.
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

namespace {

// A saved balance outside 0 .. the int range is damaged, but its size still tells something: it loads
// clamped into the range (never negative, never silently 0) and is reported.
void restoreBalance(int& balance, const char* name, const platform::Value& saved) {
    // Not reported here: GameStats::loadSharedData() fills in the starting amount and reports it.
    if (saved.isUndefined()) {
        return;
    }
    const std::string what = std::string("the saved ") + name;
    if (!saved.isNumber()) {
        ModelReport::report("generalStats",
                            what + " (" + saved.typeName() + ") is not a number; it loads as 0");
        return;
    }
    const double n = saved.asNumber();
    // Must come before the clamp: NaN fails every comparison, so clamping wouldn't catch it, and
    // converting it to int is undefined.
    if (std::isnan(n)) {
        ModelReport::report("generalStats", what + " is not a number (NaN); it loads as 0");
        return;
    }
    constexpr double kMax = std::numeric_limits<int>::max();
    // Fractions are dropped first, then the range applied: 12.9 gives 12, -50 gives 0, and
    // 3000000000 gives 2147483647. Clamping before the cast matters, since converting an
    // out-of-range double to int is undefined.
    const double clamped = std::clamp(std::trunc(n), 0.0, kMax);
    balance = static_cast<int>(clamped);
    // Compared with the truncated number, so a mere fraction such as 12.9 isn't reported.
    if (clamped != std::trunc(n)) {
        std::ostringstream text;
        // The default six digits would print 3000000000 as 3e+09.
        text << std::setprecision(15) << n;
        ModelReport::report("generalStats", what + " (" + text.str() + ") is out of range; it loads as " +
                                                std::to_string(balance));
    }
}

} // namespace

void GeneralStats::restore(const platform::Value& saved) {
    *this = GeneralStats{};
    // Anything but an object leaves the defaults set above.
    if (!saved.isObject()) {
        return;
    }
    // The balances are restored by their own rule; the table takes everything else.
    platform::Value rest = platform::Value::object();
    for (const auto& [name, value] : saved.entries()) {
        if (name != "currency_Coin" && name != "currency_Diamond") {
            rest.set(name, value);
        }
    }
    table().restore(*this, rest, "generalStats");
    restoreBalance(currency_Coin, "currency_Coin", saved.get("currency_Coin"));
    restoreBalance(currency_Diamond, "currency_Diamond", saved.get("currency_Diamond"));
}

} // namespace rinkmash
