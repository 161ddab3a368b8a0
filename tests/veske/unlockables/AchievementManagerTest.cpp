/*
 * Checks how the manager tests achievements by group, records their unlocks and announces them
 * through its signal. The fixture connects a listener that collects announced IDs, so a test can
 * tell a silent unlock from an announced one. Achievements are registered and grouped first, then
 * tested through a direct group check, the frame check or the timer queue. Their own call counters
 * show which of them were tested.
 */
#include "veske/unlockables/AchievementManager.hpp"
#include "FakeStats.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/error/Error.hpp"
#include "veske/unlockables/Achievement.hpp"
#include "veske/unlockables/ActivationRule.hpp"
#include "veske/unlockables/Requirement.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using veske::AchievementManager;

namespace {

// An achievement that counts its tests and unlocks when told to.
class CountingAchievement : public veske::Achievement {
public:
    using veske::Achievement::Achievement;
    // Calls unlock() before the base test, so the base sees an achievement that is already
    // unlocked. The final `&& met` keeps the result false while the switch is off, whatever the
    // base answers.
    bool checkUnlocked(bool deep) override {
        ++tests;
        if (met) {
            unlock();
        }
        return veske::Achievement::checkUnlocked(deep) && met;
    }
    int tests = 0;
    bool met = false;
};

class AchievementManagerTest : public ::testing::Test {
protected:
    // Registers the achievement before grouping it. An empty list leaves it registered but in no
    // group, and the title is derived from the ID, so "A" gets "A title".
    std::shared_ptr<CountingAchievement> make(const std::string& id, std::vector<int> groups) {
        auto a = std::make_shared<CountingAchievement>(id, id + " title", "");
        manager.addAchievement(a);
        for (int g : groups) {
            manager.addToGroup(a, g);
        }
        return a;
    }

    platform::TimerQueue timers;
    // Holds a raw pointer to the queue, so the queue is declared first and destroyed after the
    // manager.
    AchievementManager manager{&timers};
    std::vector<std::string> announced;
    // Declared last so that it is destroyed first: the callback captures the fixture and writes to
    // `announced`.
    platform::ScopedConnection listener{manager.onAchievementUnlocked_Sig.add(
        [this](std::shared_ptr<veske::IAchievement> a) { announced.push_back(a->ID()); })};
};

// C stays unmet, so it remains the single member of both groups and is tested twice, while A has
// left after one test.
TEST_F(AchievementManagerTest, AllMetMembersOfAGroupUnlockInOneTestAndLeaveEveryGroup) {
    auto a = make("A", {1, 3});
    auto b = make("B", {1, 3});
    auto c = make("C", {1, 3});
    a->met = b->met = true;
    EXPECT_EQ(manager.checkAchievements(3), 2);
    EXPECT_EQ(announced, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(manager.groupMembers(3).size(), 1u);
    EXPECT_EQ(manager.groupMembers(1).size(), 1u);
    EXPECT_TRUE(a->groups().empty());
    EXPECT_EQ(manager.checkAchievements(3), 0);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(a->tests, 1);
    EXPECT_EQ(c->tests, 2);
}

TEST_F(AchievementManagerTest, ASilentTitleUnlockIsRecordedOnceAndNeverTestedAgain) {
    auto a = make("A", {1, 3});
    manager.unlockAchievementWithTitle("A title");
    manager.unlockAchievementWithTitle("A title");
    manager.unlockAchievement("A", true);
    manager.unlockAchievementWithTitle("no such title");
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(manager.unlockedAchievements().size(), 1u);
    EXPECT_EQ(manager.justUnlocked().size(), 1u);
    EXPECT_EQ(manager.checkAchievements(3), 0);
    EXPECT_EQ(a->tests, 0);
}

// Neither a stray regrouping nor a direct report may add a second announcement or record.
TEST_F(AchievementManagerTest, AnUnlockFoundTwiceIsAnnouncedOnce) {
    auto a = make("A", {3});
    a->met = true;
    manager.checkAchievements(3);
    manager.addToGroup(a, 4); // back into a group by mistake
    EXPECT_EQ(manager.checkAchievements(4), 0);
    manager.achievementUnlocked(a);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(manager.unlockedAchievements().size(), 1u);
}

// Adding to group 11 or -1 throws, whereas checking such a group just finds nothing. Adding twice
// to group 5 leaves one membership.
TEST_F(AchievementManagerTest, GroupsOutsideTheRangeAreRefusedOrIgnored) {
    auto a = make("A", {});
    EXPECT_THROW(manager.addToGroup(a, 11), platform::RangeError);
    EXPECT_THROW(manager.addToGroup(a, -1), platform::RangeError);
    EXPECT_EQ(manager.checkAchievements(11), 0);
    EXPECT_EQ(manager.checkAchievements(-3), 0);
    manager.addToGroup(a, 5);
    manager.addToGroup(a, 5);
    EXPECT_EQ(a->groups(), std::vector<int>{5});
    EXPECT_EQ(manager.groupMembers(5).size(), 1u);
}

// Over 60 frames group 7 is tested 60 times, group 8 four times (60 / 15) and group 9 once.
TEST_F(AchievementManagerTest, FrameEntryTestsGroupsEightAndNineOnTheirCadence) {
    auto every = make("every", {7});
    auto g8 = make("g8", {8});
    auto g9 = make("g9", {9});
    for (int frame = 0; frame < 60; ++frame) {
        manager.doEnterFrameCheck();
    }
    EXPECT_EQ(every->tests, 60);
    EXPECT_EQ(g8->tests, 4);
    EXPECT_EQ(g9->tests, 1);
}

// At 999 the timer is not yet due; 1000 and 2000 give one test each. After suspension, time 5000
// adds none.
TEST_F(AchievementManagerTest, TheOneSecondTimerTestsGroupSixUntilSuspended) {
    auto timed = make("timed", {6});
    timers.fireDue(999, [](const auto& fn) { fn(); });
    EXPECT_EQ(timed->tests, 0);
    timers.fireDue(1000, [](const auto& fn) { fn(); });
    timers.fireDue(2000, [](const auto& fn) { fn(); });
    EXPECT_EQ(timed->tests, 2);
    manager.setSuspendTimerCheck(true);
    timers.fireDue(5000, [](const auto& fn) { fn(); });
    EXPECT_EQ(timed->tests, 2);
}

TEST_F(AchievementManagerTest, FindsByServiceIds) {
    auto a = make("A", {});
    a->setAndroidID("play.a");
    a->setIosID("ios.a");
    EXPECT_EQ(manager.findAchWithAndroidID("play.a"), a);
    EXPECT_EQ(manager.findAchWithIOSID("ios.a"), a);
    EXPECT_EQ(manager.findAchWithAMAZONID("play.a"), nullptr);
}

} // namespace
