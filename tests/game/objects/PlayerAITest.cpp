/*
 * Checks with tables how the user's last ten results, the current lead and the cup stage turn into
 * difficulty values, and which way the steering goes for a target. The functions are static and
 * take plain numbers, so no match or model is needed.
 */
#include "game/objects/PlayerAI.hpp"
#include "game/gameSetup/game/Cup.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace rinkmash {
namespace {

// Pads a short history with zeros to ten entries, so a match not yet played reads like a level
// result.
std::vector<int> results(std::initializer_list<int> first) {
    std::vector<int> r(first);
    r.resize(10, 0);
    return r;
}

TEST(PlayerAIDifficulty, FollowsTheUsersRecentResultsAndTheScore) {
    struct Case {
        const char* what;
        std::vector<int> last10;
        int lead;
        int cupState;
        // In the rows below h fits 100 + s held to 50..180, and j fits 100 + s / 2 held to
        // 75..180: an s of -60 gives 40 and 70, which become 50 and 75.
        int s, h, j, quick;
        // Follows quick in these rows: 20 / 200 is 0.1 in the knock-out stage and a quarter of
        // that in the group stage; 160 gives 0.8.
        double jumpChance;
    } cases[] = {
        {"ten wins by one: every half is cut away", std::vector<int>(10, 1), 0, Cup::KO_STATE, 0, 100, 100, 0,
         0},
        {"ten wins by four", std::vector<int>(10, 4), 0, Cup::KO_STATE, 20, 120, 110, 20, 0.1},
        {"ten wins by four, group stage", std::vector<int>(10, 4), 0, Cup::GROUP_STATE, 20, 120, 110, 20,
         0.025},
        {"3, -1 and eight unplayed", results({3, -1}), 0, Cup::GROUP_STATE, -40, 60, 80, 0, 0},
        {"-1, 3 and eight unplayed: the order counts", results({-1, 3}), 0, Cup::GROUP_STATE, -39, 61, 80, 0,
         0},
        {"no history, level score", results({}), 0, Cup::GROUP_STATE, -40, 60, 80, 0, 0},
        {"behind 0:3 with no history", results({}), -3, Cup::GROUP_STATE, -28, 72, 86, 0, 0},
        {"ahead 2:0", results({}), 2, Cup::KO_STATE, -60, 50, 75, 0, 0},
        {"clamped high", std::vector<int>(10, 200), -5, Cup::KO_STATE, 1020, 180, 180, 160, 0.8},
    };
    for (const auto& c : cases) {
        const auto d = PlayerAI::computeDifficulty(c.last10, c.lead, c.cupState, 0);
        EXPECT_EQ(d.s, c.s) << c.what;
        EXPECT_EQ(d.handicap, c.h) << c.what;
        EXPECT_EQ(d.jumpHandicap, c.j) << c.what;
        EXPECT_EQ(d.quickSpeedOffset, c.quick) << c.what;
        EXPECT_NEAR(d.jumpChanceModifier, c.jumpChance, 1e-12) << c.what;
    }
}

TEST(PlayerAIDifficulty, KnockOutStageScalesStrengthAndSpeedAndDefendsASmallLead) {
    // In the knock-out stage each step of the last argument, from -1 to 1, adds 0.05.
    EXPECT_DOUBLE_EQ(PlayerAI::computeDifficulty(results({}), 0, Cup::KO_STATE, -1).basicFactor, 1.0);
    EXPECT_DOUBLE_EQ(PlayerAI::computeDifficulty(results({}), 0, Cup::KO_STATE, 0).basicFactor, 1.05);
    EXPECT_DOUBLE_EQ(PlayerAI::computeDifficulty(results({}), 0, Cup::KO_STATE, 1).basicFactor, 1.1);
    EXPECT_DOUBLE_EQ(PlayerAI::computeDifficulty(results({}), 0, Cup::GROUP_STATE, 1).basicFactor, 1.0);
    for (int lead : {1, 2}) {
        EXPECT_TRUE(PlayerAI::computeDifficulty(results({}), lead, Cup::KO_STATE, 0).forceDefensive) << lead;
    }
    for (int lead : {0, 3, -1}) {
        EXPECT_FALSE(PlayerAI::computeDifficulty(results({}), lead, Cup::KO_STATE, 0).forceDefensive) << lead;
    }
    EXPECT_FALSE(PlayerAI::computeDifficulty(results({}), 1, Cup::GROUP_STATE, 0).forceDefensive);
}

TEST(PlayerAISteering, PrecisionFourteenStopsBelowSevenPixels) {
    struct Case {
        double target;
        // The dead zone is half the precision: 6.9 away gives 0, exactly 7 already gives a
        // direction.
        int dir;
    } cases[] = {{106.9, 0}, {107, 1}, {93.1, 0}, {93, -1}, {100, 0}, {300, 1}, {0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerAI::steeringFor(c.target, 100, 14), c.dir) << c.target;
    }
}

} // namespace
} // namespace rinkmash
