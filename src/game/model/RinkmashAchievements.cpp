/*
 * Turns a fixed table into the game's achievements and registers them on the manager. Each row
 * names a statistics holder, a property in it, a rule with its target and the group in which it is
 * checked. initAchievements resolves the three holders once, then walks the table, giving each
 * achievement its platform ids and one requirement before handing it to the manager. No
 * requirement is evaluated here; that happens later, when a group is checked. The statistics must
 * therefore be restored before this runs.
 */
#include "game/model/RinkmashAchievements.hpp"

#include "game/model/AchConstants.hpp"
#include "veske/unlockables/Achievement.hpp"
#include "veske/unlockables/ActivationRule.hpp"
#include "veske/unlockables/Requirement.hpp"

#include <memory>

namespace rinkmash {

namespace {

// Selects which statistics object a row's property is looked up in. Cup is the record inside the
// cup statistics, CupStats is the cup statistics object itself, and General is the general
// statistics.
enum class Holder { Cup, General, CupStats };

// One table row, filled by position. Neighbouring fields often share a type, so swapping title
// with description, or androidID with iosID, compiles without complaint. The pointers refer to
// string literals, which outlive the table.
struct Definition {
    const char* id;
    const char* title;
    const char* description;
    Holder holder;
    // Looked up by text, so the compiler can't catch a misspelling. Spellings such as
    // "opponentSlimmed" have to match the statistics' own key.
    const char* property;
    int rule;
    // The threshold for GREATER_OR_EQUALS_TO rows; IS_TRUE rows carry 0.
    double target;
    int group;
    const char* androidID;
    const char* iosID;
};

} // namespace

// Meant to run once per manager, since each call creates and adds a full new set of achievements.
void RinkmashAchievements::initAchievements(veske::AchievementManager& manager, GameStats& stats) {
    using R = veske::ActivationRule;
    using A = AchConstants;
    constexpr int GE = R::GREATER_OR_EQUALS_TO;
    constexpr int TRUE_ = R::IS_TRUE;
    // Row order is the order in which achievements reach the manager, so moving a row changes the
    // window's order. For example, Shooter compares goalsScored with 100 in the after-goal group:
    // 99 goals leave it locked, and the 100th satisfies it when that group is next checked.
    // Paycheck and Buying fever use the one-second timer group instead, so no game event has to
    // ask for their check.
    const Definition definitions[] = {
        {ACH_ROOKIE, "Rookie", "Win one match", Holder::Cup, "matchesWon", GE, 1, AFTER_MATCH_CHECK,
         A::ACH_ANDROID_ROOKIE, A::ACH_IOS_ROOKIE},
        {ACH_GOLD_CUP, "Gold Cup", "Win gold cup", Holder::Cup, "goldCupWon", GE, 1, AFTER_MATCH_CHECK,
         A::ACH_ANDROID_GOLD_CUP, A::ACH_IOS_GOLD_CUP},
        {ACH_SILVER_CUP, "Silver Cup", "Win silver cup", Holder::Cup, "silverCupWon", GE, 1,
         AFTER_MATCH_CHECK, A::ACH_ANDROID_SILVER_CUP, A::ACH_IOS_SILVER_CUP},
        {ACH_BRONZE_CUP, "Bronze Cup", "Win bronze cup", Holder::Cup, "bronzeCupWon", GE, 1,
         AFTER_MATCH_CHECK, A::ACH_ANDROID_BRONZE_CUP, A::ACH_IOS_BRONZE_CUP},
        {ACH_POTATO_CUP, "Potato Cup", "End cup at 4th place", Holder::Cup, "potatoCupWon", GE, 1,
         AFTER_MATCH_CHECK, A::ACH_ANDROID_POTATO_CUP, A::ACH_IOS_POTATO_CUP},
        {ACH_SHOOTER, "Shooter", "Score many times", Holder::Cup, "goalsScored", GE, 100, AFTER_GOAL_CHECK,
         A::ACH_ANDROID_SHOOTER, A::ACH_IOS_SHOOTER},
        {ACH_DOMINATION, "Domination", "Win all matches with 3+ goal difference", Holder::Cup,
         "cupWonWith3PointsDifference", TRUE_, 0, AFTER_MATCH_CHECK, A::ACH_ANDROID_DOMINATION,
         A::ACH_IOS_DOMINATION},
        {ACH_BULLETPROOF, "Bulletproof", "Win tournament without receiving goal", Holder::Cup,
         "cupWonWith0ReceivedGoals", TRUE_, 0, AFTER_MATCH_CHECK, A::ACH_ANDROID_BULLETPROOF,
         A::ACH_IOS_BULLETPROOF},
        {ACH_SHOOTING_STAR, "Shooting Star", "Win with 10+ goal difference", Holder::Cup,
         "matchWonWith10MoreGoals", TRUE_, 0, AFTER_MATCH_CHECK, A::ACH_ANDROID_SHOOTING_STAR,
         A::ACH_IOS_SHOOTING_STAR},
        {ACH_BUBBLEGUM, "Bubblegum", "Score in bubblegum", Holder::Cup, "scoredWhenBubbleGummed", GE, 3,
         AFTER_GOAL_CHECK, A::ACH_ANDROID_BUBBLEGUM, A::ACH_IOS_BUBBLEGUM},
        {ACH_ICE_ICE_BABY, "Ice Ice Baby", "Score when frozen", Holder::Cup, "scoredWhenFrozen", GE, 1,
         AFTER_GOAL_CHECK, A::ACH_ANDROID_ICE_ICE_BABY, A::ACH_IOS_ICE_ICE_BABY},
        {ACH_CLEAN_SHEET, "Clean Sheet", "Zero goals received in 10 matches", Holder::Cup,
         "matchesWith0ReceivedGoals", GE, 10, AFTER_MATCH_CHECK, A::ACH_ANDROID_CLEAN_SHEET,
         A::ACH_IOS_CLEAN_SHEET},
        {ACH_FROSTY, "Frosty", "Freeze Opponent", Holder::Cup, "opponentFrozen", GE, 100,
         AFTER_COLLECTIBLE_CHECK, A::ACH_ANDROID_FROSTY, A::ACH_IOS_FROSTY},
        {ACH_SLIME_WARS, "Slime Wars", "Put opponent to slime", Holder::Cup, "opponentSlimmed", GE, 100,
         AFTER_COLLECTIBLE_CHECK, A::ACH_ANDROID_SLIME_WARS, A::ACH_IOS_SLIME_WARS},
        {ACH_STICKY_SITUATION, "Sticky situation", "Put opponent in bubblegum", Holder::Cup,
         "opponentBubbleGummed", GE, 100, AFTER_COLLECTIBLE_CHECK, A::ACH_ANDROID_STICKY_SITUATION,
         A::ACH_IOS_STICKY_SITUATION},
        {ACH_BIG_BALLS, "Big Balls", "Collect big ball power up", Holder::Cup, "collectedBallEnlarge", GE,
         100, AFTER_COLLECTIBLE_CHECK, A::ACH_ANDROID_BIG_BALLS, A::ACH_IOS_BIG_BALLS},
        {ACH_SMALL_BALLS, "Small Balls", "Collect ball shrink power up", Holder::Cup, "collectedBallShrink",
         GE, 100, AFTER_COLLECTIBLE_CHECK, A::ACH_ANDROID_SMALL_BALLS, A::ACH_IOS_SMALL_BALLS},
        {ACH_COIN_COLLECTOR, "Coin Collector", "Collect cash power up", Holder::Cup, "collectedCoinBonus", GE,
         100, AFTER_COLLECTIBLE_CHECK, A::ACH_ANDROID_COIN_COLLECTOR, A::ACH_IOS_COIN_COLLECTOR},
        {ACH_PAYCHECK, "Paycheck", "Earn 10000 coins", Holder::General, "currencyCoinEarned", GE, 10000,
         veske::AchievementManager::GLOBAL_1S_TIMER_GROUP, A::ACH_ANDROID_PAYCHECK, A::ACH_IOS_PAYCHECK},
        {ACH_BUYING_FEVER, "Buying fever", "Spend 10000 coins", Holder::General, "currencyCoinSpent", GE,
         10000, veske::AchievementManager::GLOBAL_1S_TIMER_GROUP, A::ACH_ANDROID_BUYING_FEVER,
         A::ACH_IOS_BUYING_FEVER},
        {MULTIPLAYER_MASTER, "Multiplayer Master", "Play 100 multiplayer matches", Holder::General,
         "mpMatchesPlayed", GE, 100, AFTER_MATCH_CHECK, nullptr, nullptr},
        {ACH_CUP_COLLECTOR, "Cup Collector", "Win 100 cups", Holder::CupStats, "cupsWon", GE, 100,
         AFTER_MATCH_CHECK, A::ACH_ANDROID_CUP_COLLECTOR, A::ACH_IOS_CUP_COLLECTOR},
        {ACH_FACEBOOK_FAN, "Facebook Fan", "Become our fan on Facebook", Holder::General, "isFanOnFacebook",
         TRUE_, 0, CUSTOM_ON_DEMAND_CHECK, A::ACH_ANDROID_FACEBOOK_FAN, A::ACH_IOS_FACEBOOK_FAN},
        {ACH_VESKGAMES, "Veskgames", "Click on Veskgames", Holder::General, "clickedVeskgamesLogo", TRUE_, 0,
         CUSTOM_ON_DEMAND_CHECK, A::ACH_ANDROID_VESKGAMES, A::ACH_IOS_VESKGAMES},
        {ACH_SHARED_VICTORY, "Shared Victory", "Share your victory", Holder::General, "victoryShared", TRUE_,
         0, CUSTOM_ON_DEMAND_CHECK, A::ACH_ANDROID_SHARED_VICTORY, A::ACH_IOS_SHARED_VICTORY},
    };

    // All three are declared with the same pointer type so that the conditional in the loop can
    // choose between them directly.
    std::shared_ptr<const veske::IStatHolder> general = stats.generalStats();
    std::shared_ptr<const veske::IStatHolder> cupStats = stats.cupStats();
    // Taken before the loop because 18 of the 25 rows watch this record.
    std::shared_ptr<const veske::IStatHolder> cupRecord = stats.cupStats()->data();
    for (const Definition& d : definitions) {
        auto achievement = std::make_shared<veske::Achievement>(d.id, d.title, d.description);
        // Multiplayer Master is the one row with null ids, and for it both setters are skipped.
        if (d.androidID != nullptr) {
            achievement->setAndroidID(d.androidID);
        }
        if (d.iosID != nullptr) {
            achievement->setIosID(d.iosID);
        }
        // Binds to one of the three pointers above without copying it. A Holder value added later
        // without a branch here would silently fall through to cupStats.
        const auto& holder =
            d.holder == Holder::Cup ? cupRecord : (d.holder == Holder::General ? general : cupStats);
        achievement->addUnlockable(
            std::make_shared<veske::Requirement>(holder, d.property, d.rule, d.target, 0));
        manager.addAchievement(achievement);
        // Every achievement joins this common group as well as the check group from its row.
        manager.addToGroup(achievement, veske::AchievementManager::ALL_LOCKED);
        manager.addToGroup(achievement, d.group);
    }
}

} // namespace rinkmash
