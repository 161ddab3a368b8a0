/*
 * Checks the arithmetic of a player's wallet and cup statistics, and what survives when they are
 * saved and restored. The fixture listens to both currency signals and stores what they send, so
 * the wallet tests can compare the recorded steps with the tallies in the general statistics. The
 * cup tests write straight into the data object that CupStats hands out and read the derived
 * numbers back through CupStats. The restore tests build a GameStats from a hand-made value or
 * from its own dumped text, or load values into an existing object.
 */
#include "game/statistics/GameStats.hpp"
#include "game/ModelTestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

using namespace rinkmash;

namespace {

// One currency signal as received: the new balance and the signed step that led to it, such as
// {5100, -200} after 5300.
struct Change {
    int value;
    int difference;
};

// The connections are declared after the vectors and the stats, so they are destroyed first, while
// everything their listeners write to still exists. Keep that order when adding members.
class GameStatsTest : public ::testing::Test {
protected:
    GameStats stats;
    std::vector<Change> coins;
    std::vector<Change> diamonds;
    platform::ScopedConnection c1{stats.onCurrencyCoinChange_Sig.add([this](int v, int d) {
        coins.push_back({v, d});
    })};
    platform::ScopedConnection c2{stats.onCurrencyDiamondChange_Sig.add([this](int v, int d) {
        diamonds.push_back({v, d});
    })};
};

// The listeners are connected after stats is constructed, so the empty list shows only that
// connecting them and reading the balances sends no signal.
TEST_F(GameStatsTest, ANewPlayerHasTheStartingWalletAndNoTallies) {
    EXPECT_EQ(stats.currency_Coin(), 5000);
    EXPECT_EQ(stats.currency_Diamond(), 20);
    EXPECT_EQ(stats.generalStats()->currencyCoinEarned, 0);
    EXPECT_TRUE(coins.empty());
}

// Traces 5000 to 5300 to 5100 to 5100, which gives the steps +300, -200 and 0. Setting the same
// balance again still sends a signal, with difference 0, and adds to neither tally.
TEST_F(GameStatsTest, TheCoinSetterSignalsTheDifferenceAndKeepsTheTallies) {
    // Starts at -1 so that a listener that was not called cannot pass for one that saw a tally of
    // 0.
    int earnedSeenByListener = -1;
    platform::ScopedConnection peek{stats.onCurrencyCoinChange_Sig.add(
        [&](int, int) { earnedSeenByListener = stats.generalStats()->currencyCoinEarned; })};
    stats.setCurrency_Coin(5300);
    // Has to be checked before the next setter call, which runs the listener again and overwrites
    // the value, by then with a tally of 300.
    EXPECT_EQ(earnedSeenByListener, 0) << "listeners see the tallies before the change";
    stats.setCurrency_Coin(5100);
    stats.setCurrency_Coin(5100);
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(coins[0].value, 5300);
    EXPECT_EQ(coins[0].difference, 300);
    EXPECT_EQ(coins[1].difference, -200);
    EXPECT_EQ(coins[2].difference, 0);
    EXPECT_EQ(stats.generalStats()->currencyCoinEarned, 300);
    EXPECT_EQ(stats.generalStats()->currencyCoinSpent, 200);
    EXPECT_EQ(stats.currency_Coin_Difference(), 0);
    stats.setCurrency_Diamond(25);
    ASSERT_EQ(diamonds.size(), 1u);
    EXPECT_EQ(diamonds[0].difference, 5);
    // The diamond step from 20 to 25 leaves the coin tally where it was.
    EXPECT_EQ(stats.generalStats()->currencyCoinEarned, 300);
}

// The cases share one wallet, so their order matters: 5001 coins are refused while 5000 are there,
// then 5000 are accepted and leave 0, after which even 1 is refused. A charge of 0 is accepted on
// an empty balance, while negative amounts and the unknown currency "gems" are refused.
TEST_F(GameStatsTest, ChargesThatWouldGoBelowZeroAreRefused) {
    int saves = 0;
    stats.setSaveHandler([&] { ++saves; });
    struct Case {
        const char* currency;
        int amount;
        bool ok;
    };
    const Case cases[] = {{"coins", 5001, false}, {"coins", -1, false}, {"gems", 1, false},
                          {"coins", 5000, true},  {"coins", 1, false},  {"diamonds", 20, true},
                          {"diamonds", 1, false}, {"coins", 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(stats.trySpend(c.currency, c.amount), c.ok) << c.currency << " " << c.amount;
    }
    EXPECT_EQ(stats.currency_Coin(), 0);
    EXPECT_EQ(stats.currency_Diamond(), 0);
    // One save for each accepted charge, the 5000 coins, the 20 diamonds and the 0 coins; refused
    // ones do not save.
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(stats.generalStats()->currencyCoinSpent, 5000);
    EXPECT_TRUE(stats.grant("coins", 500));
    EXPECT_FALSE(stats.grant("coins", -5));
    EXPECT_EQ(stats.currency_Coin(), 500);
    // Only the accepted grant adds a save; the negative one changes neither the balance nor this
    // count.
    EXPECT_EQ(saves, 4);

    // The largest balance a save can hold (a journal or a store may carry it) stays there when more
    // is granted, rather than wrapping round to a negative one.
    stats.setCurrency_Diamond(std::numeric_limits<int>::max() - 2);
    // The balance is 2 below the maximum, so adding 5 would pass it by 3; the grant still reports
    // success and the balance stops at the maximum.
    EXPECT_TRUE(stats.grant("diamonds", 5));
    EXPECT_EQ(stats.currency_Diamond(), std::numeric_limits<int>::max());
}

// With nothing won or played, the cups, stars and points read -1 rather than 0, while the goal
// difference reads 0. The filled record fits 3, 2 and 1 stars for gold, silver and bronze (6 + 1 *
// 2 + 3 = 11) and 3 points a win with 1 a tie (12 + 2 = 14).
TEST(CupStatsTest, DerivedValues) {
    CupStats none;
    EXPECT_EQ(none.cupsWon(), -1);
    EXPECT_EQ(none.stars(), -1);
    EXPECT_EQ(none.points(), -1);
    EXPECT_EQ(none.goalsDifference(), 0);
    EXPECT_FALSE(none.cupWonForAllGroups());
    CupStats cs;
    // A reference to the live data: the derived values are worked out from it when asked, so later
    // writes show without any refresh.
    auto& d = *cs.data();
    d.goldCupWon = 2;
    d.silverCupWon = 1;
    d.bronzeCupWon = 3;
    d.matchesWon = 4;
    d.matchesTied = 2;
    EXPECT_EQ(cs.stars(), 11);
    EXPECT_EQ(cs.cupsWon(), 6);
    EXPECT_EQ(cs.points(), 14);
    d.cupWonForGroups = {1, 0};
    EXPECT_EQ(cs.cupWonForDifferentGroups(), 1);
    EXPECT_FALSE(cs.cupWonForAllGroups());
    // Counts the groups with at least one cup, not the cups: {1, 3} gives 2, not 4.
    d.cupWonForGroups = {1, 3};
    EXPECT_EQ(cs.cupWonForDifferentGroups(), 2);
    EXPECT_TRUE(cs.cupWonForAllGroups());
    // A derived value can be read by its name like a stored one, but setting it is refused.
    EXPECT_EQ(cs.statValue("cupsWon")->asInt(), 6);
    EXPECT_FALSE(cs.setStatValue("cupsWon", 3));
}

// The list has a fixed length of ten with the newest result at the back. The seven leading zeros
// are the initial fill, while the last 0 is the recorded result.
TEST(CupStatsTest, LastTenResultsDropTheOldest) {
    CupStats cs;
    for (int diff : {3, -1, 0}) {
        cs.recordMatchResult(diff);
    }
    EXPECT_EQ(cs.data()->last10matchResults, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 3, -1, 0}));
}

// Every field gets a value that differs from its reset state, which for
// perCup_stillWith3PointsDifference is true, so it is set to false first. cupWonWith0ReceivedGoals
// has no perCup_ prefix and is kept.
TEST(CupStatsTest, ANewCupClearsOnlyPerCupAndPerMatchFields) {
    CupStats cs;
    auto& d = *cs.data();
    d.goalsScored = 40;
    d.goldCupWon = 2;
    d.cupWonWith0ReceivedGoals = true;
    d.perCup_scoredGoals = 9;
    d.perCup_receivedGoals = 4;
    d.perCup_stillWith3PointsDifference = false;
    d.perCup_sharedKO = true;
    d.perMatch_powerUpsCollected = 3;
    cs.resetStatsForNewCup();
    EXPECT_EQ(d.goalsScored, 40);
    EXPECT_EQ(d.goldCupWon, 2);
    EXPECT_TRUE(d.cupWonWith0ReceivedGoals);
    EXPECT_EQ(d.perCup_scoredGoals, 0);
    EXPECT_EQ(d.perCup_receivedGoals, 0);
    EXPECT_TRUE(d.perCup_stillWith3PointsDifference);
    EXPECT_FALSE(d.perCup_sharedKO);
    EXPECT_EQ(d.perMatch_powerUpsCollected, 0);
}

TEST(GameStatsRestore, SavedMapsAreTypeCheckedAndVectorsKeepTheirLengths) {
    testsupport::ReportLog reports;
    using platform::Value;
    Value saved = Value::object(
        {{"generalStats",
          Value::object({{"currency_Coin", 700}, {"tutorialSeen", "yes"}, {"unknownKey", 5}})},
         {"cupStats",
          Value::object({{"matchesWon", 7},
                         {"goalsScored", "12"},
                         {"cupWonForCountry", Value::array({1, 2, 3})},
                         {"cupWonForGroups", Value::vector("int", {1, 1, 1, 1}, true)},
                         {"last10matchResults", Value::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
                         {"matchWonWith10MoreGoals", true}})}});
    // Entries of the wrong type are dropped, not converted: the text "12" leaves goalsScored at 0.
    // Lists are fitted to their own lengths, so three countries are padded with zeros to 17.
    GameStats stats(saved);
    EXPECT_EQ(stats.currency_Coin(), 700);
    // A balance the saved statistics lack is damage, never a silent 0.
    EXPECT_EQ(stats.currency_Diamond(), GameStats::DEF_DIAMOND_AMOUNT);
    EXPECT_FALSE(stats.generalStats()->tutorialSeen);
    const CupStatsData& d = *stats.cupStats()->data();
    EXPECT_EQ(d.matchesWon, 7);
    EXPECT_EQ(d.goalsScored, 0);
    EXPECT_TRUE(d.matchWonWith10MoreGoals);
    EXPECT_EQ(d.cupWonForCountry.size(), 17u);
    EXPECT_EQ(d.cupWonForCountry[2], 3);
    EXPECT_EQ(d.cupWonForCountry[16], 0);
    EXPECT_EQ(d.cupWonForGroups, (std::vector<int>{1, 1}));
    // Here the surplus is cut from the front, because the newest results sit at the back: 1 and 2
    // go, 3 to 12 stay.
    EXPECT_EQ(d.last10matchResults, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The unknown key and the lists of the wrong length are put right without a report.
    EXPECT_EQ(reports.messages.size(), 3u) << "the text goals, the text flag and the missing diamonds";

    // A short or empty last-ten list is padded at the old end, so recording never underflows.
    GameStats shortList(
        Value::object({{"cupStats", Value::object({{"last10matchResults", Value::array()}})}}));
    shortList.cupStats()->recordMatchResult(4);
    EXPECT_EQ(shortList.cupStats()->data()->last10matchResults,
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
}

TEST(GameStatsRestore, TheSaveObjectRoundTripsThroughItsText) {
    GameStats stats;
    stats.setCurrency_Coin(1234);
    stats.cupStats()->data()->goalsScored = 77;
    stats.cupStats()->data()->cupWonForCountry[5] = 2;
    stats.cupStats()->recordMatchResult(-3);
    platform::Value text = platform::Value::parse(stats.getSharedData().dump());
    GameStats again(text);
    EXPECT_EQ(again.currency_Coin(), 1234);
    // The drop from 5000 to 1234 counted 3766 as spent. The saved tally comes back unchanged, so
    // loading the balance does not count as another spending.
    EXPECT_EQ(again.generalStats()->currencyCoinSpent, 5000 - 1234);
    EXPECT_EQ(again.cupStats()->data()->goalsScored, 77);
    EXPECT_EQ(again.cupStats()->data()->cupWonForCountry[5], 2);
    EXPECT_EQ(again.cupStats()->data()->last10matchResults.back(), -3);
    // The text form keeps the list marked as a vector of fixed length, which a plain array would
    // lose.
    EXPECT_TRUE(text.get("cupStats").get("cupWonForCountry").isVector());
    EXPECT_TRUE(text.get("cupStats").get("cupWonForCountry").fixed());
}

// The pointer is taken before the load, so the load has to fill the existing data object.
// Replacing it would leave watchers holding the old values.
TEST(GameStatsRestore, WatchersOfTheRecordsSeeTheRestoredValues) {
    GameStats stats;
    std::shared_ptr<const veske::IStatHolder> watched = stats.cupStats()->data();
    stats.loadSharedData(
        platform::Value::object({{"cupStats", platform::Value::object({{"goalsScored", 99}})},
                                 {"generalStats", platform::Value::object()}}));
    EXPECT_EQ(watched->statValue("goalsScored")->asInt(), 99);
}

} // namespace
