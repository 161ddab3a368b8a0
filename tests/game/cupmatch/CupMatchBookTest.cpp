/*
 * Plays cup matches through CupMatchBook on a GameModel kept in a temporary store, and checks
 * coins, cup counters, sounds, tracker events and saved state. A match runs in a fixed order:
 * goals are booked as they fall, matchEnded or surrender may follow, and afterMatchDataUpdate
 * records the match and pays for it. Tests about saving drop the model, clear the storage run
 * registry and start a new model on the same store root, as a relaunch would. The cup, the tracker
 * and the network flag are static, so they outlast a model and the fixture has to set them up for
 * every test.
 */
#include "game/cupmatch/CupMatchBook.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/CupCoins.hpp"
#include "game/cupmatch/NetworkState.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace rinkmash;

namespace {

class CupMatchBookTest : public ::testing::Test {
protected:
    // start() has to come before the cup is started and reset, because stats() reads through
    // model. The seed is fixed so that draws from baseutils repeat from run to run, and the two
    // leaderboard names are the ones the submission checks compare with.
    void SetUp() override {
        baseutils::Utils::fastrandomseed = 77001;
        AndroidLeaderboardIDs::STAR_SCORE = "star";
        AndroidLeaderboardIDs::BEST_TOURNAMENT_SCORE = "best";
        // A constant draw takes chance out of the tracker, so the events a test expects do not
        // vary between runs.
        Tracker::setRandom([] { return 0.0; });
        Tracker::setSink([this](const Tracker::Event& e) { events.push_back(e); });
        // Offline is the default here, so a plain play() pays the result without the online bonus;
        // tests that want the bonus switch the flag on themselves.
        NetworkState::setConnected(false);
        start();
        testsupport::startCupWith("CANADA");
        stats().cupStats()->resetStatsForNewCup();
    }
    // The tracker is reset first because its sink holds a pointer to this fixture, which is about
    // to be destroyed.
    void TearDown() override {
        Tracker::reset();
        NetworkState::setConnected(false);
        model.reset();
    }
    // Also serves as the relaunch: after model.reset() a test calls it again, and the new model
    // reads the same store. The player cache is cleared first so that nothing cached under the old
    // model is taken over.
    void start() {
        PlayerSetup::clearCache();
        GameModel::Options options;
        options.timers = &timers;
        model = GameModel::start(options);
    }
    // One cup match level: a fresh book, the score, then Continue.
    CupMatchBook::Update play(int user, int opponent) {
        // The book lives for this one call, so what it holds about a match cannot reach the next
        // level. matchEnded is left out, which means that the result sound checked in
        // CupEndBranches has to come from the update.
        auto b = book();
        for (int i = 0; i < user; ++i) {
            b->userGoal(false, false);
        }
        for (int i = 0; i < opponent; ++i) {
            b->computerGoal();
        }
        return b->afterMatchDataUpdate(user, opponent);
    }
    // Every book works on the stats of the one current model, so counters add up across books.
    // Sounds are collected by name in place of being played.
    std::unique_ptr<CupMatchBook> book() {
        auto b = std::make_unique<CupMatchBook>(model->stats, model->userData, model->achievements);
        b->playSound = [this](const std::string& name) { sounds.push_back(name); };
        return b;
    }
    // Seven matches take the user through a group of eight countries. A failed ASSERT here returns
    // from this helper alone and the calling test runs on.
    void winGroup() {
        for (int i = 0; i < 7; ++i) {
            play(10, 0);
        }
        ASSERT_EQ(Cup::cupState(), Cup::KO_STATE);
    }
    // These accessors go through model at each call, so they read the new model after a relaunch.
    // A reference kept from before model.reset() would still belong to the old one.
    GameStats& stats() { return *model->stats; }
    CupStatsData& cup() { return *model->stats->cupStats()->data(); }
    int coins() { return stats().currency_Coin(); }
    std::vector<std::string> categories() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            out.push_back(e.category + ":" + e.action);
        }
        return out;
    }

    // Members are destroyed in reverse order of declaration, so the store root and the timer
    // queue, which the model was given by pointer, outlive the model.
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<GameModel> model;
    std::vector<std::string> sounds;
    std::vector<Tracker::Event> events;
};

struct ResultCase {
    int user, opponent;
    bool online;
    // The sum paid by the update: the result, doubled when online. Goal coins are not in it, since
    // they were paid as the goals fell.
    int paidAtContinue;
};

class CupMatchCoinTable : public CupMatchBookTest, public ::testing::WithParamInterface<ResultCase> {};

// Follows the money through three moments. For 3 : 1 online, the goals pay 30 at once, matchEnded
// pays nothing, and the update pays 200 for the win plus 200 online bonus, so the wallet ends 430
// up.
TEST_P(CupMatchCoinTable, PaysTheResultAndTheOnlineBonusAtContinue) {
    const ResultCase c = GetParam();
    NetworkState::setConnected(c.online);
    auto b = book();
    const int before = coins();
    for (int i = 0; i < c.user; ++i) {
        b->userGoal(false, false);
    }
    for (int i = 0; i < c.opponent; ++i) {
        b->computerGoal();
    }
    EXPECT_EQ(coins() - before, CupCoins::GOAL * c.user) << "goal coins are paid at once";
    auto lines = b->matchEnded(c.user, c.opponent, before);
    // The lines to show are the same online and offline: 3 : 1 gives 200 here and 230 for the
    // bonus line in both cases. The connection changes what the update pays.
    EXPECT_EQ(lines.onlineCash, CupCoins::result(c.user, c.opponent));
    EXPECT_EQ(lines.bonusCash, lines.onlineCash + CupCoins::GOAL * c.user);
    EXPECT_EQ(coins() - before, CupCoins::GOAL * c.user) << "nothing more until Continue";

    auto update = b->afterMatchDataUpdate(c.user, c.opponent);
    EXPECT_TRUE(update.ran);
    EXPECT_EQ(update.coinsPaid, c.paidAtContinue);
    EXPECT_EQ(coins() - before, CupCoins::GOAL * c.user + c.paidAtContinue);
    EXPECT_EQ(cup().matchesPlayed, 1);
    // The sum shows that the match went into exactly one of the three counters, whatever the
    // case's result is.
    EXPECT_EQ(cup().matchesWon + cup().matchesTied + cup().matchesLost, 1);
    // The last ten hold signed goal differences, so 3 : 1 is stored as 2, a draw as 0 and 0 : 1 as
    // -1.
    EXPECT_EQ(cup().last10matchResults.back(), c.user - c.opponent);
}

INSTANTIATE_TEST_SUITE_P(WinDrawLoss, CupMatchCoinTable,
                         ::testing::Values(ResultCase{3, 1, true, 400}, ResultCase{3, 1, false, 200},
                                           ResultCase{2, 2, true, 200}, ResultCase{2, 2, false, 100},
                                           ResultCase{0, 1, true, 20}, ResultCase{0, 1, false, 10}));

TEST_F(CupMatchBookTest, TheWonGroupMatchOfTheExampleShows230AndPays30Then400) {
    NetworkState::setConnected(true);
    auto b = book();
    const int before = coins();
    b->userGoal(false, false);
    // The first flag counts the goal as scored when frozen, the second as scored when
    // bubble-gummed, and one goal may count for both. The three goals carry (no, no), (yes, no)
    // and (yes, yes), which gives the 2 and the 1 checked below.
    b->userGoal(true, false);
    b->computerGoal();
    b->userGoal(true, true);
    EXPECT_EQ(coins() - before, 30);
    auto lines = b->matchEnded(3, 1, before);
    EXPECT_EQ(lines.bonusCash, 230);
    EXPECT_EQ(lines.onlineCash, 200);
    EXPECT_EQ(b->afterMatchDataUpdate(3, 1).coinsPaid, 400);
    EXPECT_EQ(cup().scoredWhenFrozen, 2);
    EXPECT_EQ(cup().scoredWhenBubbleGummed, 1);
    EXPECT_EQ(cup().goalsScored, 3);
    EXPECT_EQ(cup().perCup_receivedGoals, 1);
    // One cash sound for each goal of the user, none for the goal against, and one result sound
    // although both matchEnded and the update ran.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Effect_Cash", "Effect_Cash", "Effect_Cash", "Match_Won"}));
    // A 2-goal win ends the run of wins by 3 or more; a draw later does not bring it back or clear it.
    EXPECT_FALSE(cup().perCup_stillWith3PointsDifference);
}

// surrender takes the score so far because it must take exactly that back before it books 0 : 3.
// Here scored goes 2 - 2 = 0 and received goes 1 - 1 + 3 = 3. Later calls then use 0 and 3 as the
// match's score.
TEST_F(CupMatchBookTest, SurrenderAtTwoToOneRecordsALossNilThreeAndKeepsTheGoalCoins) {
    auto b = book();
    const int before = coins();
    b->userGoal(false, false);
    b->userGoal(false, false);
    b->computerGoal();
    b->surrender(2, 1);
    EXPECT_TRUE(b->surrendered());
    EXPECT_EQ(cup().goalsScored, 0);
    EXPECT_EQ(cup().perCup_scoredGoals, 0);
    EXPECT_EQ(cup().goalsReceived, 3);
    EXPECT_EQ(cup().perCup_receivedGoals, 3);
    EXPECT_EQ(b->matchEnded(0, 3, before).onlineCash, CupCoins::LOSS);

    // A copy, not a reference, so that the update cannot change both sides of the comparison.
    const auto lastTen = cup().last10matchResults;
    auto update = b->afterMatchDataUpdate(0, 3);
    EXPECT_TRUE(update.result.lost);
    EXPECT_EQ(update.result.match->getTeamScore("CANADA"), 0);
    EXPECT_EQ(update.result.match->getOpponentScore("CANADA"), 3);
    EXPECT_EQ(cup().matchesLost, 1);
    EXPECT_EQ(cup().last10matchResults, lastTen) << "a surrendered match is not among the last ten";
    // The two goals paid 10 each when they fell and stay paid; the update adds the coins of an
    // ordinary loss.
    EXPECT_EQ(coins() - before, 20 + CupCoins::LOSS);
}

TEST_F(CupMatchBookTest, RestartTakesTheReplacedMatchsGoalsBack) {
    auto b = book();
    b->userGoal(false, false);
    for (int i = 0; i < 4; ++i) {
        b->computerGoal();
    }
    // Set by hand to give restart a per-match counter to clear, besides the goals it subtracts.
    cup().perMatch_powerUpsCollected = 2;
    b->restart(1, 4);
    EXPECT_EQ(cup().goalsScored, 0);
    EXPECT_EQ(cup().goalsReceived, 0);
    EXPECT_EQ(cup().perCup_scoredGoals, 0);
    EXPECT_EQ(cup().perCup_receivedGoals, 0);
    EXPECT_EQ(cup().perMatch_powerUpsCollected, 0);

    // After a surrender the restart takes back the 0 : 3.
    b->computerGoal();
    b->surrender(0, 1);
    // The arguments must be what the counters now hold for this match, which after the surrender
    // is 0 : 3 and not the 0 : 1 on the ice. Taking back 3 from 3 leaves 0.
    b->restart(0, 3);
    EXPECT_FALSE(b->surrendered());
    EXPECT_EQ(cup().goalsReceived, 0);
    EXPECT_EQ(cup().perCup_receivedGoals, 0);
    // A restart does not use up the offer; the update does, as the next test shows.
    EXPECT_TRUE(b->restartForSale());
}

// The book itself remembers that it has run, so a second Continue does nothing, even when called
// with another score.
TEST_F(CupMatchBookTest, TheUpdateRunsOnceAndThenRestartIsNoLongerSold) {
    auto b = book();
    EXPECT_TRUE(b->afterMatchDataUpdate(1, 0).ran);
    const int after = coins();
    // Read after the first update, since that one moves the cup on to its next match. A repeated
    // run would move it once more and skip a match.
    const std::string current = Cup::currentMatchID();
    EXPECT_FALSE(b->afterMatchDataUpdate(1, 0).ran);
    EXPECT_FALSE(b->afterMatchDataUpdate(5, 0).ran);
    EXPECT_EQ(coins(), after);
    EXPECT_EQ(Cup::currentMatchID(), current);
    EXPECT_EQ(cup().matchesPlayed, 1);
    EXPECT_FALSE(b->restartForSale());
}

// The test asks for no save itself. After the relaunch the wallet and the cup signature must both
// be those of the finished match: new coins with an old cup would let the match be paid twice.
TEST_F(CupMatchBookTest, ThePaymentAndTheCupStateReachTheDiskTogether) {
    const int before = coins();
    play(2, 0);
    const std::string signature = testsupport::cupSignature();
    const int wallet = coins();
    EXPECT_EQ(wallet - before, 20 + CupCoins::WIN);
    model.reset();
    platform::Storage::resetRunRegistry();
    start();
    EXPECT_EQ(coins(), wallet);
    EXPECT_EQ(testsupport::cupSignature(), signature);
    EXPECT_EQ(cup().matchesWon, 1);
}

// The counters in memory run ahead of the saved ones during a match. After 2 : 1 and an open 1 :
// 2, memory holds 3 scored while the store keeps 2 scored and 1 received. Without this split, a
// match broken off and played again would count its goals twice.
TEST_F(CupMatchBookTest, ASaveInTheMatchLeavesItsGoalsOutOfTheSavedCountsUntilTheMatchIsRecorded) {
    play(2, 1);
    auto b = book();
    b->userGoal(false, false);
    b->computerGoal();
    b->computerGoal();
    // A reward claimed in the shop during the match saves at once; the goal's coins go with it.
    ASSERT_TRUE(stats().grant(GeneralStats::DIAMONDS, 5));
    EXPECT_EQ(cup().perCup_scoredGoals, 3) << "the counts in play keep the match's goals";
    // Read after the grant, so the sum contains the 10 coins of the goal in the open match, which
    // the save took along.
    const int wallet = coins();
    const int diamonds = stats().currency_Diamond();

    // Killed in the match: the next start finds the counts of the recorded 2 : 1 alone.
    b.reset();
    model.reset();
    platform::Storage::resetRunRegistry();
    start();
    EXPECT_EQ(cup().goalsScored, 2);
    EXPECT_EQ(cup().perCup_scoredGoals, 2);
    EXPECT_EQ(cup().goalsReceived, 1);
    EXPECT_EQ(cup().perCup_receivedGoals, 1);
    EXPECT_EQ(coins(), wallet) << "the goal's coins stay paid, as after a surrender";
    EXPECT_EQ(stats().currency_Diamond(), diamonds);

    // Replayed and recorded, the match's goals are counted once and saved with it.
    play(1, 2);
    model.reset();
    platform::Storage::resetRunRegistry();
    start();
    // 2 + 1 scored and 1 + 2 received: the goals of the broken-off match are in neither sum.
    EXPECT_EQ(cup().perCup_scoredGoals, 3);
    EXPECT_EQ(cup().perCup_receivedGoals, 3);
    EXPECT_EQ(cup().matchesPlayed, 2);
}

// In memory the surrender has already booked 0 : 3, but no update has recorded it. The save made
// by the grant must leave that out too, or the relaunch would find three goals against without a
// match.
TEST_F(CupMatchBookTest, ASurrenderedMatchSavedBeforeItsUpdateSavesNoneOfItsGoals) {
    auto b = book();
    b->userGoal(false, false);
    b->computerGoal();
    b->surrender(1, 1);
    ASSERT_TRUE(stats().grant(GeneralStats::DIAMONDS, 5));
    b.reset();
    model.reset();
    platform::Storage::resetRunRegistry();
    start();
    EXPECT_EQ(cup().perCup_scoredGoals, 0);
    EXPECT_EQ(cup().perCup_receivedGoals, 0) << "the 0 : 3 counts only with its record";
}

// The two flags differ in meaning: ran says that the book has done its update, recorded says that
// the cup took a result. With no next match a 4 : 0 is run but not recorded, and the 200 coins of
// a win are not paid.
TEST_F(CupMatchBookTest, WithoutANextMatchNothingIsRecordedOrPaid) {
    Cup::choosePlayer("CANADA");
    Cup::setNextMatch(nullptr);
    const int before = coins();
    auto update = book()->afterMatchDataUpdate(4, 0);
    EXPECT_TRUE(update.ran);
    EXPECT_FALSE(update.result.recorded);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(cup().matchesPlayed, 0);
}

// paid keeps the value of the last call alone, so it shows that the seventh win brings the 200
// group reward on top of the 200 for the match. cupsPlayed stays 0 because the cup goes on with
// the knock-out.
TEST_F(CupMatchBookTest, TheSeventhGroupWinPaysTheGroupRewardAndOpensTheKnockOut) {
    int paid = 0;
    for (int i = 0; i < 7; ++i) {
        paid = play(10, 0).coinsPaid;
    }
    EXPECT_EQ(paid, CupCoins::WIN + 200);
    EXPECT_EQ(Cup::cupState(), Cup::KO_STATE);
    EXPECT_EQ(cup().groupsWon, 1);
    EXPECT_EQ(cup().cupsPlayed, 0);
    EXPECT_EQ(cup().matchWonWith10MoreGoals, true);
    EXPECT_EQ(cup().matchesWith0ReceivedGoals, 7);
}

// The cup counts as played although it ended in the group, but the last match pays no more than a
// loss, and neither score goes to a leaderboard.
TEST_F(CupMatchBookTest, OutOfTheGroupEndsTheCupWithNoRewardAndNoPlacePrize) {
    CupMatchBook::Update u;
    for (int i = 0; i < 7; ++i) {
        u = play(0, 10);
    }
    EXPECT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    EXPECT_EQ(u.coinsPaid, CupCoins::LOSS);
    EXPECT_GT(u.result.finalPlace, 4);
    EXPECT_TRUE(u.submitted.empty());
    EXPECT_EQ(cup().cupsPlayed, 1);
    EXPECT_EQ(cup().groupsWon, 0);
}

// One way through the knock-out. The pairs are the user's matches in order, the user's goals
// first, and medalCoins come on top of the result coins of the last match.
struct EndCase {
    const char* name;
    std::vector<std::pair<int, int>> knockOut;
    CupMedal medal;
    int medalCoins;
    const char* lastSound;
    const char* analytics; // "" for none
};

class CupEndBranches : public CupMatchBookTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CupEndBranches, PayTheMedalCountItAndSubmitBothScores) {
    const EndCase& c = GetParam();
    winGroup();
    // Drops the events of the group matches, so that what is read below comes from the knock-out.
    events.clear();
    CupMatchBook::Update u;
    for (auto [user, opponent] : c.knockOut) {
        // Looks at the update of the match before: the cup must not end until the last listed
        // match has been played.
        ASSERT_FALSE(u.result.cupEnded);
        u = play(user, opponent);
    }
    ASSERT_TRUE(u.result.cupEnded) << c.name;
    EXPECT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    EXPECT_EQ(u.result.medal, c.medal);
    // The last result and the medal are paid in one sum: gold 200 + 2000, silver 10 + 1000, bronze
    // 200 + 500, potato 10 + 300.
    EXPECT_EQ(u.coinsPaid,
              CupCoins::result(c.knockOut.back().first, c.knockOut.back().second) + c.medalCoins);
    EXPECT_EQ(sounds.back(), c.lastSound);
    EXPECT_EQ(cup().cupsPlayed, 1);
    EXPECT_EQ(cup().goldCupWon, c.medal == CupMedal::Gold ? 1 : 0);
    EXPECT_EQ(cup().silverCupWon, c.medal == CupMedal::Silver ? 1 : 0);
    EXPECT_EQ(cup().bronzeCupWon, c.medal == CupMedal::Bronze ? 1 : 0);
    EXPECT_EQ(cup().potatoCupWon, c.medal == CupMedal::Potato ? 1 : 0);
    // The difference covers the whole cup, group included. For the gold case it is 70 + 15 - 0 =
    // 85, which is sent as the best score and makes the event's value 185.
    const int diff = cup().perCup_scoredGoals - cup().perCup_receivedGoals;
    // Order matters in this comparison: the star score comes first. It adds the unlocked
    // achievements to the stars and is worked out after the match, so achievements gained by that
    // match count. A negative goal difference would be submitted as 0.
    EXPECT_EQ(u.submitted,
              (std::vector<CupMatchBook::Submission>{
                  {"star", stats().cupStats()->stars() +
                               static_cast<int>(model->achievements->unlockedAchievements().size())},
                  {"best", std::max(0, diff)}}));
    std::vector<std::string> tournament;
    for (const auto& e : events) {
        if (e.category == "tournament_won") {
            tournament.push_back(e.action);
            EXPECT_EQ(e.label, "CANADA");
            EXPECT_EQ(e.value, 100 + diff);
        }
    }
    // An empty string in the case means that no tournament_won event may be sent, which holds for
    // the lost third-place match.
    EXPECT_EQ(tournament, *c.analytics ? std::vector<std::string>{c.analytics} : std::vector<std::string>{});
    EXPECT_FALSE(model->userData->globalStats().get("inviteRewarded").asBool());
}

INSTANTIATE_TEST_SUITE_P(
    Medals, CupEndBranches,
    ::testing::Values(
        EndCase{"final won", {{5, 0}, {5, 0}, {5, 0}}, CupMedal::Gold, 2000, "Tournament_Won", "Gold"},
        EndCase{"final lost", {{5, 0}, {5, 0}, {0, 1}}, CupMedal::Silver, 1000, "Match_Lost", "Silver"},
        EndCase{
            "third place won", {{5, 0}, {0, 1}, {2, 1}}, CupMedal::Bronze, 500, "Tournament_Won", "Bronze"},
        EndCase{"third place lost", {{5, 0}, {0, 1}, {1, 2}}, CupMedal::Potato, 300, "Match_Lost", ""}),
    [](const auto& param) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so the spaces of
        // the case names are replaced.
        std::string n = param.param.name;
        for (char& ch : n) {
            ch = ch == ' ' ? '_' : ch;
        }
        return n;
    });

// Both flags depend on every match of the cup: seven wins by 10 and three by 5, with nothing
// conceded. One 2-goal win or one goal against would clear the matching per-cup flag.
TEST_F(CupMatchBookTest, AGoldCupWithBigWinsAndNoGoalAgainstSetsTheCupFlags) {
    winGroup();
    for (int i = 0; i < 3; ++i) {
        play(5, 0);
    }
    EXPECT_TRUE(cup().cupWonWith3PointsDifference);
    EXPECT_TRUE(cup().cupWonWith0ReceivedGoals);
    EXPECT_EQ(cup().cupWonForCountry[static_cast<std::size_t>(CountryPresets::indexOf("CANADA"))], 1);
    EXPECT_EQ(cup().cupWonForGroups[0], 1);
}

TEST_F(CupMatchBookTest, ALostQuarterFinalPaysThePlacePrizeAndOnlyTheTournamentScore) {
    winGroup();
    auto u = play(0, 2);
    ASSERT_TRUE(u.result.cupEnded);
    const int place = u.result.finalPlace;
    ASSERT_GE(place, 5);
    ASSERT_LE(place, 16);
    // The place depends on the other results, so the test accepts 5 to 16 and works out the prize
    // from it: 10 + 200 up to place 8, 10 + 100 below.
    EXPECT_EQ(u.coinsPaid, CupCoins::LOSS + (place <= 8 ? 200 : 100));
    EXPECT_EQ(u.result.medal, CupMedal::None);
    // Without a medal no star score is sent, so the single submission is the tournament score. The
    // size is asserted because the next line reads element 0.
    ASSERT_EQ(u.submitted.size(), 1u);
    EXPECT_EQ(u.submitted[0].leaderboardID, "best");
    EXPECT_EQ(cup().cupsPlayed, 1);
}

} // namespace
