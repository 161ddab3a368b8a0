/*
 * Checks which achievements open at a check of one group, in what order, and when the timer runs
 * the check instead. The tests write counters straight into the model's statistics, run a check
 * and compare the complete list of announced ids, so an extra or misplaced unlock fails too.
 */
#include "game/model/RinkmashAchievements.hpp"
#include "game/model/ModelFixture.hpp"

#include <gtest/gtest.h>

using namespace rinkmash;

namespace {

class RinkmashAchievementsTest : public ModelFixture {
protected:
    std::shared_ptr<veske::IAchievement> find(const std::string& id) {
        for (const auto& a : achievements().achievements()) {
            if (a->ID() == id) {
                return a;
            }
        }
        return nullptr;
    }
    std::vector<std::string> unlock(int group) {
        std::vector<std::string> ids;
        // The listener holds the local ids by reference, so its connection must end with this
        // call. Achievements opened before the call are not in the list.
        platform::ScopedConnection c{achievements().onAchievementUnlocked_Sig.add(
            [&](std::shared_ptr<veske::IAchievement> a) { ids.push_back(a->ID()); })};
        achievements().checkAchievements(group);
        return ids;
    }
};

TEST_F(RinkmashAchievementsTest, TheThirdBubbleGumGoalUnlocksBubblegum) {
    auto bubblegum = find("BUBBLEGUM");
    cup().scoredWhenBubbleGummed = 1;
    EXPECT_TRUE(unlock(RinkmashAchievements::AFTER_GOAL_CHECK).empty());
    // One goal of three is 33.3 percent, which rounds up to 34.
    EXPECT_EQ(bubblegum->getUnlockedProgress().percentRoundedUp(), 34);
    cup().scoredWhenBubbleGummed = 3;
    EXPECT_TRUE(unlock(RinkmashAchievements::AFTER_MATCH_CHECK).empty()) << "tested after goals only";
    EXPECT_EQ(unlock(RinkmashAchievements::AFTER_GOAL_CHECK), std::vector<std::string>{"BUBBLEGUM"});
}

TEST_F(RinkmashAchievementsTest, CupResultsUnlockAfterTheMatch) {
    struct Case {
        const char* name;
        std::function<void(CupStatsData&)> count;
        std::vector<std::string> unlocked;
    };
    const Case cases[] = {
        {"fourth place", [](CupStatsData& d) { d.potatoCupWon = 1; }, {"POTATOCUP"}},
        {"cups of every colour count",
         [](CupStatsData& d) {
             // The three colours add up to 100 cups and none gets there alone. The expected ids
             // stand in the order of unlocking.
             d.goldCupWon = 40;
             d.silverCupWon = 30;
             d.bronzeCupWon = 30;
         },
         {"GOLDCUP", "SILVERCUP", "BRONZECUP", "CUP_COLLECTOR"}},
        {"domination", [](CupStatsData& d) { d.cupWonWith3PointsDifference = true; }, {"DOMINATION"}},
        {"ten clean sheets", [](CupStatsData& d) { d.matchesWith0ReceivedGoals = 10; }, {"CLEAN_SHEET"}},
    };
    for (const Case& c : cases) {
        // Counters and unlocks of the case before were not flushed, so the restart drops them; an
        // achievement still open would be missing from the next list.
        restart();
        c.count(cup());
        EXPECT_EQ(unlock(RinkmashAchievements::AFTER_MATCH_CHECK), c.unlocked) << c.name;
    }
}

TEST_F(RinkmashAchievementsTest, PaycheckCountsCoinsGainedThroughTheWalletWithinASecond) {
    // The wallet starts with 5000 coins; were they counted as earned, the 9999 below would already
    // pass the goal.
    EXPECT_EQ(stats().generalStats()->currencyCoinEarned, 0) << "the starting coins do not count";
    std::vector<std::string> unlocked;
    platform::ScopedConnection c{achievements().onAchievementUnlocked_Sig.add(
        [&](std::shared_ptr<veske::IAchievement> a) { unlocked.push_back(a->ID()); })};
    stats().setCurrency_Coin(stats().currency_Coin() + 9999);
    tick();
    EXPECT_TRUE(unlocked.empty());
    // This coin makes it 10000. The setter announces nothing itself, so the id appears only after
    // the next tick().
    stats().setCurrency_Coin(stats().currency_Coin() + 1);
    EXPECT_TRUE(unlocked.empty()) << "not before the timer's test";
    tick();
    EXPECT_EQ(unlocked, std::vector<std::string>{"PAYCHECK"});
}

TEST_F(RinkmashAchievementsTest, EveryAchievementButTheTwoPlayerOneHasAServiceId) {
    ASSERT_EQ(achievements().achievements().size(), 25u);
    for (const auto& a : achievements().achievements()) {
        // Compares two booleans: an empty id is required for MULTIPLAYER_MASTER and fails for the
        // others.
        EXPECT_EQ(a->androidID().empty(), a->ID() == "MULTIPLAYER_MASTER") << a->ID();
        EXPECT_EQ(a->groups().front(), veske::AchievementManager::ALL_LOCKED) << a->ID();
    }
    EXPECT_EQ(find("SHOPPING_FEVER")->title(), "Buying fever");
    EXPECT_EQ(find("STICKY_SITUATION")->title(), "Sticky situation");
}

TEST_F(RinkmashAchievementsTest, TheMakersLinksUnlockOnDemand) {
    stats().generalStats()->clickedVeskgamesLogo = true;
    EXPECT_EQ(unlock(RinkmashAchievements::CUSTOM_ON_DEMAND_CHECK), std::vector<std::string>{"VESKGAMES"});
    stats().generalStats()->mpMatchesPlayed = 100;
    // VESKGAMES is already open and is not announced again, so the 100 matches bring a single id.
    EXPECT_EQ(unlock(RinkmashAchievements::AFTER_MATCH_CHECK),
              std::vector<std::string>{"MULTIPLAYER_MASTER"});
}

} // namespace
