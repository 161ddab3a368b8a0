/*
 * Drives the cup's state machine from NONE_STATE through the group and knock-out stages to
 * ENDED_STATE. Choosing a player starts a cup, and each recorded user match moves it on while the
 * remaining matches are simulated. A table of scenarios covers the ways a cup can end. Further
 * tests look at how knock-out sides follow earlier results, at simulation limits, resets and
 * refused scores. The cup, its groups and the random source are static, so the fixture sets them
 * up again around each test.
 */
#include "game/gameSetup/game/Cup.hpp"
#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/game/SimRandom.hpp"
#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace rinkmash;
using testsupport::startCupWith;

namespace {

class CupTest : public ::testing::Test {
protected:
    void SetUp() override {
        baseutils::Utils::fastrandomseed = 20240611;
        Cup::initCup();
    }
    // One test installs its own random source; null removes it so that it cannot reach later
    // tests.
    void TearDown() override { SimRandom::setSource(nullptr); }

    // Gives both groups a known table in list order: the first team wins all seven matches for 21
    // points, the second wins six for 18, and so on down to 0.
    static void scoreGroupsByListOrder() {
        for (const std::string& id : GroupPresets::list()) {
            auto g = GroupPresets::getGroup(id);
            for (const auto& m : g->matches()) {
                m->setScores(1, 0); // the lower list index always wins
            }
        }
    }
};

TEST_F(CupTest, ANewInstallHasNoCupUntilACountryIsChosen) {
    EXPECT_EQ(Cup::cupState(), Cup::NONE_STATE);
    EXPECT_EQ(Cup::currentTeamID(), "");
    EXPECT_EQ(Cup::getPlayerCupPosition(), -1);
    // Without a cup, recording is refused through the result and does not throw.
    EXPECT_FALSE(Cup::recordUserMatch(1, 0).recorded);
    startCupWith("CANADA");
    EXPECT_EQ(Cup::cupState(), Cup::GROUP_STATE);
    EXPECT_EQ(Cup::currentMatchIndex(), -1);
    EXPECT_EQ(Cup::nextMatch()->matchID(), "A_M_1");
    EXPECT_EQ(Cup::currentMatch(), nullptr);
    // A second choice replaces the running cup. The trailing digit belongs to the character, so
    // RUSSIA2 plays for the team RUSSIA.
    startCupWith("RUSSIA2");
    EXPECT_EQ(Cup::currentTeamID(), "RUSSIA");
    EXPECT_EQ(Cup::currentGroupID(), "B");
    EXPECT_EQ(Cup::nextMatch()->matchID(), "B_M_1");
    // An unknown character is refused and the earlier choice stays in force.
    EXPECT_FALSE(Cup::choosePlayer("NOBODY"));
    EXPECT_EQ(Cup::currentPlayerID(), "RUSSIA2");
}

// One way through the cup: the group outcome, the user's knock-out scores with the user's goals
// first, and the expected end. endLevel is the last knock-out level played, from 0 for the
// quarter-final to 2 for the final or the match for third place, and -1 for none. endIndex counts
// the user's matches from 0: seven group matches end at 6, and three knock-out matches more at 9.
struct Scenario {
    const char* name;
    bool winGroup;
    std::vector<std::pair<int, int>> knockOut;
    int endLevel;
    int endIndex;
    std::optional<int> place; // exact, or 5 to 16 when unset
    CupMedal medal;
};

class CupScenario : public CupTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(CupScenario, WalksTheStateMachine) {
    const Scenario& s = GetParam();
    startCupWith("CANADA");
    CupMatchResult r;
    for (int i = 0; i < 7; ++i) {
        // Seven wins by 10:0 bring 21 points and first place, while seven defeats leave no points,
        // so the simulated matches cannot change whether the user goes through.
        r = s.winGroup ? Cup::recordUserMatch(10, 0) : Cup::recordUserMatch(0, 10);
        ASSERT_TRUE(r.recorded);
        EXPECT_TRUE(Cup::isConsistent()) << s.name << " after group match " << i;
        // The seventh match closes the group stage, and the same call reports the reward and
        // either the move to the knock-out stage or the end of the cup.
        EXPECT_EQ(r.groupStageEnded, i == 6);
    }
    if (s.winGroup) {
        EXPECT_EQ(r.groupReward, 200);
        EXPECT_TRUE(r.enteredKnockOut);
        EXPECT_EQ(Cup::cupState(), Cup::KO_STATE);
        EXPECT_EQ(Cup::currentCupLevel(), -1);
        EXPECT_EQ(Cup::nextMatch()->matchID(), "KO_1");
        EXPECT_EQ(Cup::currentMatch()->matchID(), "A_M_7");
    } else {
        EXPECT_EQ(r.groupReward, 0);
        EXPECT_TRUE(r.cupEnded);
    }
    for (std::size_t i = 0; i < s.knockOut.size(); ++i) {
        ASSERT_EQ(Cup::cupState(), Cup::KO_STATE) << s.name;
        r = Cup::recordUserMatch(s.knockOut[i].first, s.knockOut[i].second);
        ASSERT_TRUE(r.recorded);
        EXPECT_EQ(r.level, static_cast<int>(i));
        EXPECT_TRUE(Cup::isConsistent()) << s.name << " after knock-out match " << i;
        // Losing the semi-final does not end the cup: the user goes on to KO_8 for third place,
        // and the level stays 1 until that match is played.
        bool lostSemi = i == 1 && s.knockOut[i].first < s.knockOut[i].second;
        if (lostSemi) {
            EXPECT_EQ(Cup::nextMatch()->matchID(), "KO_8");
            EXPECT_EQ(Cup::currentCupLevel(), 1);
        }
    }
    EXPECT_TRUE(r.cupEnded);
    EXPECT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    EXPECT_EQ(Cup::nextMatch(), nullptr);
    EXPECT_EQ(Cup::currentCupLevel(), s.endLevel);
    EXPECT_EQ(Cup::currentMatchIndex(), s.endIndex);
    EXPECT_EQ(r.medal, s.medal);
    // A medal comes with the last level alone, and fourth place has one too, Potato.
    EXPECT_EQ(r.lastLevelPlayed, s.medal != CupMedal::None);
    // Matches without the user must be decided as well, even when the user went out in the group.
    for (const auto& m : Cup::matches()) {
        EXPECT_NE(m->winner(), "") << m->matchID() << " is decided";
    }
    int place = Cup::getPlayerCupPosition();
    EXPECT_EQ(r.finalPlace, place);
    // Places from 5 down depend on simulated scores, so for those cases just the range is checked.
    if (s.place) {
        EXPECT_EQ(place, *s.place) << s.name;
    } else {
        EXPECT_GE(place, 5);
        EXPECT_LE(place, 16);
    }
    EXPECT_FALSE(Cup::recordUserMatch(1, 0).recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CupScenario,
    ::testing::Values(
        Scenario{"out_in_the_group", false, {}, -1, 6, std::nullopt, CupMedal::None},
        Scenario{"quarter_final_lost", true, {{0, 1}}, 0, 7, std::nullopt, CupMedal::None},
        Scenario{"semi_lost_third_won", true, {{1, 0}, {0, 1}, {2, 1}}, 2, 9, 3, CupMedal::Bronze},
        Scenario{"semi_lost_third_lost", true, {{1, 0}, {0, 1}, {1, 2}}, 2, 9, 4, CupMedal::Potato},
        Scenario{"final_won", true, {{1, 0}, {3, 0}, {4, 3}}, 2, 9, 1, CupMedal::Gold},
        Scenario{"final_lost", true, {{1, 0}, {3, 0}, {0, 3}}, 2, 9, 2, CupMedal::Silver}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CupTest, KnockOutSidesAreReadLiveFromTheirSources) {
    scoreGroupsByListOrder();
    struct Side {
        const char* match;
        const char* team1;
        const char* team2;
    };
    // The groups meet crosswise: first of A against fourth of B, second against third, third
    // against second and fourth against first.
    const Side quarterFinals[] = {{"KO_1", "CANADA", "FINLAND"},
                                  {"KO_2", "SWEDEN", "BELARUS"},
                                  {"KO_3", "CZECH", "USA"},
                                  {"KO_4", "FRANCE", "RUSSIA"}};
    for (const Side& s : quarterFinals) {
        EXPECT_EQ(Cup::getKOMatch(s.match)->team1ID(), s.team1);
        EXPECT_EQ(Cup::getKOMatch(s.match)->team2ID(), s.team2);
    }
    auto ko5 = Cup::getKOMatch("KO_5");
    // A side is an empty string while the match that feeds it is undecided.
    EXPECT_EQ(ko5->team1ID(), "");
    EXPECT_FALSE(ko5->regenerateScore(8)) << "a match with an undecided side is not simulated";
    EXPECT_FALSE(ko5->played());
    Cup::getKOMatch("KO_1")->setScores(2, 1);
    Cup::getKOMatch("KO_2")->setScores(0, 3);
    Cup::getKOMatch("KO_3")->setScores(1, 0);
    Cup::getKOMatch("KO_4")->setScores(0, 1);
    // Canada beats Belarus here and Czech then loses to Russia, so KO_8 pairs the two losers,
    // Belarus and Czech.
    ko5->setScores(1, 0);
    Cup::getKOMatch("KO_6")->setScores(0, 2);
    EXPECT_EQ(ko5->team2ID(), "BELARUS");
    auto ko8 = Cup::getKOMatch("KO_8");
    EXPECT_EQ(ko8->team1ID(), "BELARUS");
    EXPECT_EQ(ko8->team2ID(), "CZECH");
    // Turning the semi-final round must swap Canada into KO_8 and Belarus into the final at once,
    // because sides are looked up on each read and not stored.
    ko5->setScores(0, 1);
    EXPECT_EQ(ko8->team1ID(), "CANADA");
    EXPECT_EQ(Cup::finalMatch()->team1ID(), "BELARUS");
}

TEST_F(CupTest, KnockOutRedrawsAreBoundedEvenWhenNoSideCanScore) {
    // The groups need scores first, as quarter-finals without known sides would not be simulated.
    scoreGroupsByListOrder();
    SimRandom::setSource([] { return 1e-6; }); // every simulated score is 0
    // Levels go in ascending order because each takes its sides from the results of the one
    // before.
    for (int level = 0; level < Cup::NUM_LEVELS; ++level) {
        Cup::generateKOLevelScores(level);
    }
    for (const auto& m : Cup::matches()) {
        EXPECT_NE(m->winner(), "") << m->matchID();
        // With nothing but 0:0 drawn, the redraws must stop and settle the match by a single goal,
        // 1:0 or 0:1.
        EXPECT_EQ(m->team1Score + m->team2Score, 1) << m->matchID();
    }
}

TEST_F(CupTest, TheFinalPlaceIsStableAndLeavesTheGroupTablesAlone) {
    startCupWith("SWEDEN");
    for (int i = 0; i < 7; ++i) {
        Cup::recordUserMatch(0, 10);
    }
    // A copy taken before the place is worked out, so a change made to the group's table by that
    // calculation would show up below.
    auto tableA = GroupPresets::getGroup("A")->teamResults();
    int place = Cup::getPlayerCupPosition();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cup::getPlayerCupPosition(), place);
        // Twelve rows cover places 5 to 16; the other four countries are placed by the final and
        // the match for third place.
        EXPECT_EQ(Cup::calculatePoints().size(), 12u);
    }
    auto again = GroupPresets::getGroup("A")->teamResults();
    ASSERT_EQ(again.size(), tableA.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].teamID, tableA[i].teamID);
        EXPECT_EQ(again[i].scorePoints, tableA[i].scorePoints);
        EXPECT_EQ(again[i].scoredGoals, tableA[i].scoredGoals);
    }
}

TEST_F(CupTest, ResetStartsTheSameCountryAfresh) {
    startCupWith("FINLAND3");
    for (int i = 0; i < 7; ++i) {
        Cup::recordUserMatch(0, 10);
    }
    ASSERT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    Cup::reset();
    EXPECT_EQ(Cup::cupState(), Cup::GROUP_STATE);
    EXPECT_EQ(Cup::currentPlayerID(), "FINLAND3");
    EXPECT_EQ(Cup::currentTeamID(), "FINLAND");
    EXPECT_EQ(Cup::currentMatchIndex(), -1);
    EXPECT_EQ(Cup::currentCupLevel(), -1);
    // Reset keeps the chosen character and returns to that team's first group match.
    EXPECT_EQ(Cup::nextMatch(), GroupPresets::getGroup("B")->getTeamMatch("FINLAND", 0));
    for (int v : testsupport::allScores()) {
        EXPECT_EQ(v, -1);
    }
}

TEST_F(CupTest, RecordingRefusesBadScoresWithoutChangingTheCup) {
    startCupWith("CANADA");
    // Negative goals throw before anything is recorded. The seven wins below still complete the
    // group, as the refused 2:2 shows: a draw would have been accepted there.
    EXPECT_THROW(Cup::recordUserMatch(-1, 0), platform::ArgumentError);
    for (int i = 0; i < 7; ++i) {
        Cup::recordUserMatch(10, 0);
    }
    std::string before = testsupport::cupSignature();
    EXPECT_THROW(Cup::recordUserMatch(2, 2), platform::ArgumentError);
    EXPECT_EQ(testsupport::cupSignature(), before);
    EXPECT_TRUE(Cup::isConsistent());
}

TEST_F(CupTest, TheUsersGroupMatchesComeInNumberOrder) {
    startCupWith("SWEDEN");
    std::vector<std::string> order;
    for (int i = 0; i < 7; ++i) {
        // Read before recording, since recording moves nextMatch on. Sweden is second in the list,
        // so it meets Canada in A_M_1 and the six teams after it in A_M_8 to A_M_13.
        order.push_back(Cup::nextMatch()->matchID());
        Cup::recordUserMatch(1, 1);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"A_M_1", "A_M_8", "A_M_9", "A_M_10", "A_M_11", "A_M_12", "A_M_13"}));
}

} // namespace
