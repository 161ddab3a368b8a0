#pragma once

#include "game/statistics/GameStats.hpp"
#include "veske/unlockables/AchievementManager.hpp"

namespace rinkmash {

// The game's 25 achievements, each with one requirement on one statistics value, in group 1 and one
// check group.
class RinkmashAchievements {
public:
    // The game's names of the on-demand check groups.
    static constexpr int AFTER_COLLECTIBLE_CHECK = 2;
    static constexpr int AFTER_MATCH_CHECK = 3;
    static constexpr int AFTER_GOAL_CHECK = 4;
    static constexpr int CUSTOM_ON_DEMAND_CHECK = 5;

    static constexpr const char* ACH_ROOKIE = "ROOKIE";
    static constexpr const char* ACH_GOLD_CUP = "GOLDCUP";
    static constexpr const char* ACH_SILVER_CUP = "SILVERCUP";
    static constexpr const char* ACH_BRONZE_CUP = "BRONZECUP";
    static constexpr const char* ACH_POTATO_CUP = "POTATOCUP";
    static constexpr const char* ACH_SHOOTER = "SHOOTER";
    static constexpr const char* ACH_DOMINATION = "DOMINATION";
    static constexpr const char* ACH_BULLETPROOF = "BULLETPROOF";
    static constexpr const char* ACH_SHOOTING_STAR = "SHOOTING_STAR";
    static constexpr const char* ACH_BUBBLEGUM = "BUBBLEGUM";
    static constexpr const char* ACH_ICE_ICE_BABY = "ICEICEBABY";
    static constexpr const char* ACH_CLEAN_SHEET = "CLEAN_SHEET";
    static constexpr const char* ACH_FROSTY = "FROSTY";
    static constexpr const char* ACH_SLIME_WARS = "SLIME_WARS";
    static constexpr const char* ACH_STICKY_SITUATION = "STICKY_SITUATION";
    static constexpr const char* ACH_BIG_BALLS = "BIG_BALLS";
    static constexpr const char* ACH_SMALL_BALLS = "SMALL_BALLS";
    static constexpr const char* ACH_COIN_COLLECTOR = "COIN_COLLECTOR";
    static constexpr const char* ACH_PAYCHECK = "PAYCHECK";
    static constexpr const char* ACH_BUYING_FEVER = "SHOPPING_FEVER";
    static constexpr const char* MULTIPLAYER_MASTER = "MULTIPLAYER_MASTER";
    static constexpr const char* ACH_CUP_COLLECTOR = "CUP_COLLECTOR";
    static constexpr const char* ACH_FACEBOOK_FAN = "FACEBOOK_FAN";
    static constexpr const char* ACH_VESKGAMES = "VESKGAMES";
    static constexpr const char* ACH_SHARED_VICTORY = "SHARED_VICTORY";
    // Ids with texts in the language files but no achievement.
    static constexpr const char* ACH_TABLE = "TABLE";
    static constexpr const char* ACH_FOUR_TABLES = "FOUR_TABLES";
    static constexpr const char* ACH_ALL_TABLES = "ALL_TABLES";
    static constexpr const char* ACH_SPONSORED = "SPONSORED";

    // Builds the 25 achievements on the manager in the window's order, watching the statistics' live
    // records (the cup record is created if there is none). Tests nothing.
    static void initAchievements(veske::AchievementManager& manager, GameStats& stats);
};

} // namespace rinkmash
