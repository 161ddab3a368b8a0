/*
 * Checks the tables, match numbering, rewards and score simulation of a group, mostly on group A.
 * The fixture rebuilds the static cup so that the matches start unplayed. Tests then write scores
 * into the shared match objects, often through a rule on the two teams' list positions, and read
 * the tables back from the group. Tables are worked out from the current scores, so the order of
 * writing and reading matters.
 */
#include "baseutils/utils/Utils.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rinkmash;

namespace {

class GroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cup::initCup();
        a = GroupPresets::getGroup("A");
    }
    // Scores every match of the group with the given function of the two list indexes.
    void scoreAll(const std::function<std::pair<int, int>(int, int)>& score) {
        for (const auto& m : a->matches()) {
            auto [s1, s2] = score(a->indexOf(m->team1ID()), a->indexOf(m->team2ID()));
            m->setScores(s1, s2);
        }
    }
    std::shared_ptr<Group> a;
};

TEST_F(GroupTest, MatchNumbersPairListIndexesInOrder) {
    // Each team is paired with the teams after it in the list, so the first takes numbers 1 to 7,
    // the second 8 to 13 and the third starts at 14. The last pair, indexes 6 and 7, gets 28.
    const std::pair<int, std::pair<int, int>> numbers[] = {{1, {0, 1}},  {7, {0, 7}},  {8, {1, 2}},
                                                           {14, {2, 3}}, {19, {3, 4}}, {23, {4, 5}},
                                                           {26, {5, 6}}, {28, {6, 7}}};
    for (const auto& [n, pair] : numbers) {
        auto m = a->getMatch2("A_M_" + std::to_string(n));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(a->indexOf(m->team1ID()), pair.first) << n;
        EXPECT_EQ(a->indexOf(m->team2ID()), pair.second) << n;
    }
}

TEST_F(GroupTest, TableRowsFromPlayedMatches) {
    // Unplayed matches add nothing, so subPoints is 0 here although a level goal balance gives 0.5
    // once a match is played.
    for (const TeamResult& row : a->teamResults()) {
        EXPECT_EQ(row.scorePoints, 0);
        EXPECT_EQ(row.subPoints, 0);
    }
    auto draw = a->getMatch2("A_M_1");
    draw->setScores(2, 2);
    EXPECT_EQ(draw->winner(), "");
    EXPECT_EQ(draw->looser(), "");
    auto table = a->calculatePoints();
    EXPECT_EQ(table[0].scorePoints, 1);
    EXPECT_EQ(table[1].scorePoints, 1);
    EXPECT_DOUBLE_EQ(table[0].subPoints, 0.5);

    // Canada wins all seven, 20 : 5 in total.
    const int goals[7][2] = {{3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 0}, {2, 0}};
    for (int i = 0; i < 7; ++i) {
        // Canada is first in the list and so team1 in all its matches, which makes the first
        // number its own goals. Round 0 replaces the 2:2 draw above.
        a->getTeamMatch("CANADA", i)->setScores(goals[i][0], goals[i][1]);
    }
    TeamResult canada = a->calculatePoints()[0];
    EXPECT_EQ(canada.scorePoints, 21);
    EXPECT_EQ(canada.scoredGoals, 20);
    EXPECT_EQ(canada.receivedGoals, 5);
    // Both values fit 0.5 plus a hundredth per goal of difference: 0.5 + (20 - 5) / 100 = 0.65,
    // and 0.5 for the 2:2 draw.
    EXPECT_DOUBLE_EQ(canada.subPoints, 0.65);
    EXPECT_EQ(a->getMatch("CANADA", "SWEDEN"), nullptr); // played
    // Unlike getMatch, this finds a match that has been played, and it takes the two teams in
    // either order.
    EXPECT_EQ(a->getPreciseMatch("SWEDEN", "CANADA"), a->getMatch2("A_M_1"));
}

TEST_F(GroupTest, LevelRowsKeepListOrderOnEverySort) {
    // With every match 0:0 all eight teams are level, so nothing but list order can separate them,
    // and sorting again must not shuffle the rows.
    scoreAll([](int, int) { return std::pair{0, 0}; });
    for (int round = 0; round < 3; ++round) {
        auto table = a->teamResults();
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].teamID, a->teams()[i]);
        }
    }
    EXPECT_EQ(a->winner(), "CANADA");
    EXPECT_EQ(a->place4(), "FRANCE");
}

TEST_F(GroupTest, ATableFollowsScoresWrittenAfterItWasMade) {
    scoreAll([](int i, int j) { return i < j ? std::pair{1, 0} : std::pair{0, 1}; });
    EXPECT_EQ(a->winner(), "CANADA");
    a->getMatch2("A_M_1")->setScores(0, 9); // Sweden now level on points with Canada and far ahead on goals
    // Sweden now has seven wins and 21 points, and Canada has six and 18. The winner must come
    // from the new scores, not from the table read before.
    EXPECT_EQ(a->winner(), "SWEDEN");
}

TEST_F(GroupTest, GroupRewardByPlaceAndTiesOnPoints) {
    struct Case {
        const char* name;
        // points of list indexes 0..3 are arranged by these match results among the first four
        std::function<std::pair<int, int>(int, int)> score;
        const char* team;
        int reward;
    };
    // The team earlier in the list wins, so the final table follows list order without ties.
    auto byIndex = [](int i, int j) { return i < j ? std::pair{1, 0} : std::pair{0, 1}; };
    const Case cases[] = {
        {"first", byIndex, "CANADA", 200},
        {"second", byIndex, "SWEDEN", 100},
        {"third", byIndex, "CZECH", 50},
        {"fourth", byIndex, "FRANCE", 20},
        {"fifth", byIndex, "SLOVAKIA", 0},
        // Canada and Sweden draw: both 19 points.
        {"second level with first",
         [](int i, int j) {
             // Canada and Sweden each have six wins and a draw, 6 * 3 + 1 = 19. Sweden is second
             // on list order, but equal points earn it the reward for first place.
             return (i == 0 && j == 1) ? std::pair{0, 0} : (i < j ? std::pair{1, 0} : std::pair{0, 1});
         },
         "SWEDEN", 200},
        // Czech and France draw: both 13 points, behind Sweden's 18; France is fourth on list order.
        {"fourth level with third",
         [](int i, int j) {
             return (i == 2 && j == 3) ? std::pair{0, 0} : (i < j ? std::pair{1, 0} : std::pair{0, 1});
         },
         "FRANCE", 50},
    };
    for (const Case& c : cases) {
        a->resetAllMatchResults();
        // List order alone would put Canada first in an unplayed group, yet no reward is due
        // before matches are played.
        EXPECT_EQ(a->getGroupReward(c.team), 0) << "unplayed";
        scoreAll(c.score);
        EXPECT_EQ(a->getGroupReward(c.team), c.reward) << c.name;
    }
}

TEST_F(GroupTest, TheSeriesOfAMatchSimulatesExactlyItsThreeOtherPairings) {
    baseutils::Utils::fastrandomseed = 12345;
    auto first = a->getMatch2("A_M_1");
    first->setScores(1, 0);
    a->generateOtherMatchesInSeries(first);
    std::vector<std::string> played;
    for (const auto& m : a->matches()) {
        if (m->played()) {
            played.push_back(m->matchID());
        }
    }
    // The series pairs the eight teams off so that each plays once: indexes 0-1, 2-3, 4-5 and 6-7.
    EXPECT_EQ(played, (std::vector<std::string>{"A_M_1", "A_M_14", "A_M_23", "A_M_28"}));
    std::vector<int> before;
    for (const auto& m : a->matches()) {
        // Packs both scores into one number for comparison: 2:1 becomes 201, and an unplayed match
        // -101.
        before.push_back(m->team1Score * 100 + m->team2Score);
    }
    // A second call must leave played matches alone and not draw their scores again.
    a->generateOtherMatchesInSeries(first);
    std::vector<int> after;
    for (const auto& m : a->matches()) {
        after.push_back(m->team1Score * 100 + m->team2Score);
    }
    EXPECT_EQ(before, after);
}

TEST_F(GroupTest, SimulatedScoresFollowTheRepresentativesStrength) {
    baseutils::Utils::fastrandomseed = 99;
    auto b = GroupPresets::getGroup("B");
    int czechMax = 0;
    int sloveniaMax = 0;
    int overall = 0;
    // Each country plays seven matches a round, so the maxima rest on 2100 scores per country, and
    // the fixed seed makes them repeatable.
    for (int round = 0; round < 300; ++round) {
        a->resetAllMatchResults();
        b->resetAllMatchResults();
        a->generateScore(8);
        b->generateScore(8);
        for (const auto& g : {a, b}) {
            for (const auto& m : g->matches()) {
                overall = std::max({overall, m->team1Score, m->team2Score});
                // Asked of all matches, including those the country is not in; as the maximum
                // starts at 0, a negative answer cannot move it.
                czechMax = std::max(czechMax, std::max(m->getTeamScore("CZECH"), -1));
                sloveniaMax = std::max(sloveniaMax, std::max(m->getTeamScore("SLOVENIA"), -1));
            }
        }
    }
    EXPECT_LE(czechMax, 5);
    // The lower bound keeps the cap above from passing just because Czech hardly scores.
    EXPECT_GE(czechMax, 4) << "the strongest side does score";
    EXPECT_LE(sloveniaMax, 1);
    EXPECT_LE(overall, 7);
}

} // namespace
