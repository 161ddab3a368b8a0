#pragma once

#include "game/gameSetup/game/CupMatchResult.hpp"

namespace rinkmash {

// The coins a cup match pays. Every amount is the base amount doubled, as the game always pays
// twice what it promises; the constants hold what is paid.
struct CupCoins {
    static constexpr int FACTOR = 2;
    static constexpr int GOAL = 5 * FACTOR;
    static constexpr int WIN = 100 * FACTOR;
    static constexpr int DRAW = 50 * FACTOR;
    static constexpr int LOSS = 5 * FACTOR;
    static constexpr int GOLD = 1000 * FACTOR;
    static constexpr int SILVER = 500 * FACTOR;
    static constexpr int BRONZE = 250 * FACTOR;
    static constexpr int POTATO = 150 * FACTOR;
    static constexpr int PLACE_5_TO_8 = 100 * FACTOR;
    static constexpr int PLACE_9_TO_16 = 50 * FACTOR;

    // The result amount by the score: ahead, level or behind.
    static int result(int userGoals, int opponentGoals) {
        return userGoals > opponentGoals ? WIN : userGoals == opponentGoals ? DRAW : LOSS;
    }
    static int medal(CupMedal medal) {
        switch (medal) {
        case CupMedal::Gold:
            return GOLD;
        case CupMedal::Silver:
            return SILVER;
        case CupMedal::Bronze:
            return BRONZE;
        case CupMedal::Potato:
            return POTATO;
        case CupMedal::None:
            break;
        }
        return 0;
    }
    // The prize of a final place after a lost quarter-final; the places 1 to 4 get a medal instead.
    static int placePrize(int place) {
        if (place > 4 && place <= 8) {
            return PLACE_5_TO_8;
        }
        if (place > 8 && place <= 16) {
            return PLACE_9_TO_16;
        }
        return 0;
    }
};

} // namespace rinkmash
