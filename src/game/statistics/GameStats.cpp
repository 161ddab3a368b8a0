/*
 * Holds the wallet and both statistics records, and moves them in and out of one save object.
 * Payments run from trySpend() or grant() through a currency setter, which stores the balance and
 * signals it, and then to the save handler. Loading writes the records directly, bypassing the
 * setters, so it signals nothing and doesn't count as earning.
 */
#include "game/statistics/GameStats.hpp"

#include "game/gameSetup/ModelReport.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace rinkmash {

GameStats::GameStats(platform::Value sharedData) {
    if (sharedData.isNone()) {
        _cupStats->data();
        // Written straight to the fields, so the starting coins aren't added to
        // currencyCoinEarned.
        _generalStats->currency_Diamond = DEF_DIAMOND_AMOUNT;
        _generalStats->currency_Coin = DEF_COIN_AMOUNT;
    } else {
        loadSharedData(std::move(sharedData));
    }
}

void GameStats::setCurrency_Coin(int value) {
    // Taken before the balance is overwritten. Going from 5000 to 4700 gives -300, which adds 300
    // to currencyCoinSpent. The totals below use this local, so they stay right even if a listener
    // sets the balance again during the dispatch.
    int difference = value - _generalStats->currency_Coin;
    _currency_Coin_Difference = difference;
    _generalStats->currency_Coin = value;
    // Listeners already read the new balance here, but the earned and spent totals change only
    // after the dispatch.
    onCurrencyCoinChange_Sig.dispatch(value, difference);
    if (difference > 0) {
        _generalStats->currencyCoinEarned += difference;
    } else if (difference < 0) {
        _generalStats->currencyCoinSpent += -difference;
    }
}

void GameStats::setCurrency_Diamond(int value) {
    int difference = value - _generalStats->currency_Diamond;
    _currency_Diamond_Difference = difference;
    _generalStats->currency_Diamond = value;
    onCurrencyDiamondChange_Sig.dispatch(value, difference);
}

int GameStats::balance(const std::string& currency) const {
    if (currency == GeneralStats::COINS) {
        return currency_Coin();
    }
    if (currency == GeneralStats::DIAMONDS) {
        return currency_Diamond();
    }
    return 0;
}

bool GameStats::trySpend(const std::string& currency, int amount) {
    bool coins = currency == GeneralStats::COINS;
    // The currency is checked first because balance() gives 0 for an unknown one, which would let
    // an amount of 0 through. For a known currency with a balance of 0 or more, an amount of 0
    // succeeds: it signals a difference of 0 and saves.
    if ((!coins && currency != GeneralStats::DIAMONDS) || amount < 0 || amount > balance(currency)) {
        return false;
    }
    if (coins) {
        setCurrency_Coin(currency_Coin() - amount);
    } else {
        setCurrency_Diamond(currency_Diamond() - amount);
    }
    save();
    return true;
}

bool GameStats::grant(const std::string& currency, int amount) {
    bool coins = currency == GeneralStats::COINS;
    if ((!coins && currency != GeneralStats::DIAMONDS) || amount < 0) {
        return false;
    }
    // A balance stops at the largest it can hold rather than wrapping round to a negative one.
    amount = std::min(amount, std::numeric_limits<int>::max() - balance(currency));
    // With 2147483000 coins, a grant of 1000 has been cut to 647 by now; the earned total grows by
    // 647 too, and the call still returns true.
    if (coins) {
        setCurrency_Coin(currency_Coin() + amount);
    } else {
        setCurrency_Diamond(currency_Diamond() + amount);
    }
    save();
    return true;
}

void GameStats::save() {
    if (_saveHandler) {
        _saveHandler();
    }
}

platform::Value GameStats::getSharedData() {
    // After a start without saved data the save object is still undefined, so it is made here.
    if (!saveObject.isObject()) {
        saveObject = platform::Value::object();
    }
    // Only these two entries are replaced; others in an adopted save object stay.
    saveObject.set("generalStats", _generalStats->toValue());
    saveObject.set("cupStats", _cupStats->data()->toValue());
    return saveObject;
}

void GameStats::loadSharedData(platform::Value sharedData) {
    saveObject = sharedData.isObject() ? sharedData : platform::Value::object();
    const platform::Value general = saveObject.get("generalStats");
    _generalStats->restore(general);
    // Saved statistics always hold both balances; one that is missing is damage, never a silent 0: it
    // gets the starting amount, as statistics that are missing altogether do.
    const std::pair<const char*, int GeneralStats::*> balances[] = {
        {"currency_Coin", &GeneralStats::currency_Coin},
        {"currency_Diamond", &GeneralStats::currency_Diamond}};
    const int starting[] = {DEF_COIN_AMOUNT, DEF_DIAMOND_AMOUNT};
    for (std::size_t i = 0; i < std::size(balances); ++i) {
        // Only an absent balance is filled in. One that is present but unusable has already been
        // dealt with by restore() and keeps that result. When "generalStats" is no object, both
        // balances get their starting amounts.
        if (general.isObject() && !general.get(balances[i].first).isUndefined()) {
            continue;
        }
        (*_generalStats).*(balances[i].second) = starting[i];
        ModelReport::report("generalStats", std::string("the saved statistics hold no ") + balances[i].first +
                                                "; it loads as the starting " + std::to_string(starting[i]));
    }
    // Absent or null cup statistics are normal and pass silently; a value of another type is
    // reported.
    if (platform::Value cup = saveObject.get("cupStats"); !cup.isNone() && !cup.isObject()) {
        ModelReport::report("cupStats", "the saved cup statistics (of type " + cup.typeName() +
                                            ") are not usable; they start afresh");
    }
    _cupStats->createNewCupStats();
    _cupStats->data()->restore(saveObject.get("cupStats"));
    // Called for its effect: the save object now holds the records as restored, not as they were
    // read.
    getSharedData();
}

void GameStats::resetStatsForNewCup() {
    if (_cupStats) {
        _cupStats->resetStatsForNewCup();
    }
}

} // namespace rinkmash
