/*
 * Checks how a requirement compares a watched statistic with its target, and how achievements
 * combine such requirements. Each test writes values into a fake statistics object, runs a check
 * and reads back the flag or the progress. The recurring rule is that an unlock is permanent: once
 * met, a requirement or achievement reports full progress even if the statistic drops. Progress is
 * also read as whole percentages, rounded up, where floating-point error would show.
 */
#include "veske/unlockables/Requirement.hpp"
#include "FakeStats.hpp"
#include "veske/unlockables/Achievement.hpp"
#include "veske/unlockables/ActivationRule.hpp"

#include <gtest/gtest.h>

#include <memory>

using veske::ActivationRule;
using veske::Requirement;

namespace {

// One row of the rule table; `name` also becomes part of the generated test's name, so it must be
// unique within the table.
struct RuleCase {
    const char* name;
    int rule;
    double target;
    platform::Value value;
    bool met;
};

class RequirementRules : public ::testing::TestWithParam<RuleCase> {};

// Reads the stored flag after the check as well, since the returned result and the remembered
// state must agree.
TEST_P(RequirementRules, ComparesTheWatchedValueByItsRule) {
    const RuleCase& c = GetParam();
    auto stats = std::make_shared<FakeStats>();
    stats->values["v"] = c.value;
    Requirement req(stats, "v", c.rule, c.target);
    EXPECT_EQ(req.checkUnlocked(), c.met) << c.name;
    EXPECT_EQ(req.unlocked(), c.met);
}

// Pairs values at and beside the target to separate strict from inclusive rules: 5 fails "greater
// than 5", while 100 passes "at least 100". The text "7" fails against 0 because it is not
// converted to a number, and rule 6 is never met.
INSTANTIATE_TEST_SUITE_P(
    Table, RequirementRules,
    ::testing::Values(RuleCase{"equal", ActivationRule::EQUALS_TO, 5, 5, true},
                      RuleCase{"not equal", ActivationRule::EQUALS_TO, 5, 4, false},
                      RuleCase{"greater", ActivationRule::GREATER_THAN, 5, 6, true},
                      RuleCase{"greater at the target", ActivationRule::GREATER_THAN, 5, 5, false},
                      RuleCase{"less", ActivationRule::LESS_THAN, 5, 4, true},
                      RuleCase{"at least below", ActivationRule::GREATER_OR_EQUALS_TO, 100, 99, false},
                      RuleCase{"at least at", ActivationRule::GREATER_OR_EQUALS_TO, 100, 100, true},
                      RuleCase{"at most", ActivationRule::LESS_OR_EQUALS_TO, 3, 3, true},
                      RuleCase{"true Boolean", ActivationRule::IS_TRUE, 0, true, true},
                      RuleCase{"false Boolean", ActivationRule::IS_TRUE, 0, false, false},
                      RuleCase{"non-zero number is true", ActivationRule::IS_TRUE, 0, 2, true},
                      RuleCase{"zero is not true", ActivationRule::IS_TRUE, 0, 0, false},
                      RuleCase{"a text meets no comparison", ActivationRule::GREATER_OR_EQUALS_TO, 0, "7",
                               false},
                      RuleCase{"rule outside 0 to 5", 6, 0, 100, false}),
    [](const auto& testInfo) {
        // GoogleTest accepts only letters, digits and underscores here, so "at least below"
        // becomes "at_least_below".
        std::string n = testInfo.param.name;
        for (char& ch : n) {
            // The cast matters because std::isalnum has undefined behaviour for negative char
            // values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

// At 99 of 100 the ratio is 0.99. Reaching 100 fixes the result, so a later drop to 3 changes
// neither the answer nor the ratio.
TEST(Requirement, StaysMetAndReportsFullProgressWhenTheValueFallsBack) {
    auto stats = std::make_shared<FakeStats>();
    stats->values["goals"] = 99;
    Requirement req(stats, "goals", ActivationRule::GREATER_OR_EQUALS_TO, 100);
    EXPECT_FALSE(req.checkUnlocked());
    EXPECT_DOUBLE_EQ(req.getUnlockedRatio(), 0.99);
    stats->values["goals"] = 100;
    EXPECT_TRUE(req.checkUnlocked());
    stats->values["goals"] = 3;
    EXPECT_TRUE(req.checkUnlocked());
    EXPECT_DOUBLE_EQ(req.getUnlockedRatio(), 1.0);
}

// The target is 0 on purpose: a missing value read as zero would meet it, so the false results
// show that absence is kept apart from zero.
TEST(Requirement, IsNeverMetWithoutHolderOrProperty) {
    Requirement noHolder(nullptr, "goals", ActivationRule::GREATER_OR_EQUALS_TO, 0);
    EXPECT_FALSE(noHolder.checkUnlocked());
    EXPECT_EQ(noHolder.getUnlockedRatio(), 0.0);
    auto stats = std::make_shared<FakeStats>();
    Requirement missing(stats, "goals", ActivationRule::GREATER_OR_EQUALS_TO, 0);
    EXPECT_FALSE(missing.checkUnlocked());
    EXPECT_EQ(missing.getUnlockedRatio(), 0.0);
}

// One progress reading: `start` is the value that counts as 0 percent and `percentUp` the expected
// percentage after rounding up.
struct ProgressCase {
    platform::Value value;
    double target;
    double start;
    int rule;
    int percentUp;
};

// Percentages measure the way from start to target: 15 between 10 and 20 gives 5 / 10, or 50. One
// third rounds up to 34, and -5 is held at 0.
TEST(Requirement, ProgressInWholePercentIsExact) {
    // Floating-point ratio * 100 would read 8, 15, 29, 56 and 57 for the first five.
    const ProgressCase cases[] = {
        {7, 100, 0, ActivationRule::GREATER_OR_EQUALS_TO, 7},
        {14, 100, 0, ActivationRule::GREATER_OR_EQUALS_TO, 14},
        {28, 100, 0, ActivationRule::GREATER_OR_EQUALS_TO, 28},
        {55, 100, 0, ActivationRule::GREATER_OR_EQUALS_TO, 55},
        {56, 100, 0, ActivationRule::GREATER_OR_EQUALS_TO, 56},
        {1, 3, 0, ActivationRule::GREATER_OR_EQUALS_TO, 34},
        {15, 20, 10, ActivationRule::GREATER_OR_EQUALS_TO, 50},
        {-5, 100, 0, ActivationRule::GREATER_OR_EQUALS_TO, 0},
        {true, 0, 0, ActivationRule::IS_TRUE, 100},
        {false, 0, 0, ActivationRule::IS_TRUE, 0},
        // Activation equal to start: all or nothing, by the rule.
        {4, 4, 4, ActivationRule::GREATER_OR_EQUALS_TO, 100},
        {3, 4, 4, ActivationRule::GREATER_OR_EQUALS_TO, 0},
    };
    for (const ProgressCase& c : cases) {
        // Each case needs its own requirement, because one that has been met would keep reporting
        // full progress to the next case.
        auto stats = std::make_shared<FakeStats>();
        stats->values["v"] = c.value;
        Requirement req(stats, "v", c.rule, c.target, c.start);
        EXPECT_EQ(req.getUnlockedProgress().percentRoundedUp(), c.percentUp)
            << c.value << " of " << c.target << " from " << c.start;
    }
}

// Progress is the mean of the parts: "a" at 1 of 2 gives 50 and "b" at 0 of 2 gives 0, so the
// achievement stands at 25.
TEST(Achievement, IsMetWhenAllRequirementsAreAndThenReportsFullProgress) {
    auto stats = std::make_shared<FakeStats>();
    stats->values["a"] = 1;
    stats->values["b"] = 0;
    veske::Achievement ach("ID", "Title", "Text");
    ach.addUnlockable(std::make_shared<Requirement>(stats, "a", ActivationRule::GREATER_OR_EQUALS_TO, 2));
    ach.addUnlockable(std::make_shared<Requirement>(stats, "b", ActivationRule::GREATER_OR_EQUALS_TO, 2));
    EXPECT_FALSE(ach.checkUnlocked(true));
    EXPECT_EQ(ach.getUnlockedProgress().percentRoundedUp(), 25);
    stats->values["a"] = 2;
    stats->values["b"] = 2;
    // A shallow test only reads the requirements' flags, which no deep test has set yet.
    EXPECT_FALSE(ach.checkUnlocked(false));
    EXPECT_TRUE(ach.checkUnlocked(true));
    // Lowering a statistic after the unlock must not take the achievement or its full ratio back.
    stats->values["a"] = 0;
    EXPECT_TRUE(ach.unlocked());
    EXPECT_DOUBLE_EQ(ach.getUnlockedRatio(), 1.0);
}

// Unlocks directly, without a check. The requirement is still at 0 of 100, so the full ratio can
// only come from the achievement's own unlocked state.
TEST(Achievement, UnlockedFromASavedTitleReportsFullProgress) {
    auto stats = std::make_shared<FakeStats>();
    stats->values["goals"] = 0;
    veske::Achievement ach("SHOOTER", "Shooter", "");
    ach.addUnlockable(
        std::make_shared<Requirement>(stats, "goals", ActivationRule::GREATER_OR_EQUALS_TO, 100));
    ach.unlock();
    EXPECT_DOUBLE_EQ(ach.getUnlockedRatio(), 1.0);
}

} // namespace
