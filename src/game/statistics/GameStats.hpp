#pragma once

#include "game/statistics/CupStats.hpp"
#include "game/statistics/GeneralStats.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rinkmash {

// The wallet and the statistics book: the coin and diamond balances with their change signals, the
// general record and the cup record. Everything that pays or charges goes through the two currency
// setters; grant() and trySpend() add the checks and the save that a payment outside a match needs.
class GameStats {
public:
    static constexpr int DEF_COIN_AMOUNT = 5000;
    static constexpr int DEF_DIAMOND_AMOUNT = 20;

    // Without saved data (undefined or null): fresh records and the starting wallet (5000 coins, 20
    // diamonds). With a saved object: restored from it (loadSharedData). Nothing is signalled.
    explicit GameStats(platform::Value sharedData = {});
    GameStats(const GameStats&) = delete;
    GameStats& operator=(const GameStats&) = delete;

    int currency_Coin() const { return _generalStats->currency_Coin; }
    int currency_Diamond() const { return _generalStats->currency_Diamond; }
    // Store the balance and dispatch (value, difference), also for a difference of 0; coins then add a
    // gain to currencyCoinEarned or a loss to currencyCoinSpent. No clamping: charge through trySpend.
    void setCurrency_Coin(int value);
    void setCurrency_Diamond(int value);
    int currency_Coin_Difference() const { return _currency_Coin_Difference; }
    int currency_Diamond_Difference() const { return _currency_Diamond_Difference; }

    // The balance of "coins" or "diamonds"; 0 for another id.
    int balance(const std::string& currency) const;
    // Takes the amount when the balance covers it, then saves; false, changing nothing, when it would
    // go below zero, for a negative amount or an unknown currency.
    bool trySpend(const std::string& currency, int amount);
    // Adds a non-negative amount, then saves; false for a negative amount or an unknown currency.
    bool grant(const std::string& currency, int amount);
    // What trySpend and grant call after a change (the user data's flush).
    void setSaveHandler(std::function<void()> handler) { _saveHandler = std::move(handler); }

    // The save object {"generalStats", "cupStats"}, one object for the whole run, refreshed from the
    // records on every call.
    platform::Value getSharedData();
    // Adopts the object as the save object and rebuilds both records from it, type-checked: a missing
    // "generalStats" gives a fresh record with 0 coins and 0 diamonds, a missing "cupStats" a fresh cup
    // record.
    void loadSharedData(platform::Value sharedData);
    void resetStatsForNewCup();

    const std::shared_ptr<CupStats>& cupStats() const { return _cupStats; }
    const std::shared_ptr<GeneralStats>& generalStats() const { return _generalStats; }

    platform::Signal<int, int> onCurrencyDiamondChange_Sig;
    platform::Signal<int, int> onCurrencyCoinChange_Sig;

private:
    void save();

    platform::Value saveObject;
    int _currency_Diamond_Difference = 0;
    int _currency_Coin_Difference = 0;
    std::shared_ptr<CupStats> _cupStats = std::make_shared<CupStats>();
    std::shared_ptr<GeneralStats> _generalStats = std::make_shared<GeneralStats>();
    std::function<void()> _saveHandler;
};

} // namespace rinkmash
