#include "game/statistics/GameStats.hpp"

#include "game/gameSetup/ModelReport.hpp"

#include <utility>

namespace rinkmash {

GameStats::GameStats(platform::Value sharedData) {
    if (sharedData.isNone()) {
        _cupStats->data();
        _generalStats->currency_Diamond = DEF_DIAMOND_AMOUNT;
        _generalStats->currency_Coin = DEF_COIN_AMOUNT;
    } else {
        loadSharedData(std::move(sharedData));
    }
}

void GameStats::setCurrency_Coin(int value) {
    int difference = value - _generalStats->currency_Coin;
    _currency_Coin_Difference = difference;
    _generalStats->currency_Coin = value;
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
    if (!saveObject.isObject()) {
        saveObject = platform::Value::object();
    }
    saveObject.set("generalStats", _generalStats->toValue());
    saveObject.set("cupStats", _cupStats->data()->toValue());
    return saveObject;
}

void GameStats::loadSharedData(platform::Value sharedData) {
    saveObject = sharedData.isObject() ? sharedData : platform::Value::object();
    _generalStats->restore(saveObject.get("generalStats"));
    if (platform::Value cup = saveObject.get("cupStats"); !cup.isNone() && !cup.isObject()) {
        ModelReport::report("cupStats", "the saved cup statistics (of type " + cup.typeName() +
                                            ") are not usable; they start afresh");
    }
    _cupStats->createNewCupStats();
    _cupStats->data()->restore(saveObject.get("cupStats"));
    getSharedData();
}

void GameStats::resetStatsForNewCup() {
    if (_cupStats) {
        _cupStats->resetStatsForNewCup();
    }
}

} // namespace rinkmash
