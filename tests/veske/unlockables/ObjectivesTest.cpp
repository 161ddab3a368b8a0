/*
 * Checks how objectives built on watched statistics advance through stacks held in the manager's
 * slots. A test changes a shared statistic, lets the manager check it, then dispatches the
 * animator's two signals by hand to play the part of a finished animation. The first signal moves
 * the stack on and fills the new display; the second makes the slot ready again. Other tests cover
 * circular stacks, percentages, slot limits and the display's release.
 */
#include "FakeStats.hpp"
#include "veske/unlockables/ActivationRule.hpp"
#include "veske/unlockables/Requirement.hpp"
#include "veske/unlockables/objectives/ObjectiveManager.hpp"

#include "platform/display/Sprite.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace veske;

namespace {

// Keeps the latest objective and percentage it was given. The -1 means that no percentage has
// arrived yet, and `none` stays true once set, even if an objective is shown later.
class RecordingDisplay : public IObjectiveDisplay {
public:
    void displayObjective(const std::shared_ptr<Objective>& o) override { shown = o; }
    void displayNoObjective() override { shown.reset(), none = true; }
    void setPercentageUnlocked(int p) override { percent = p; }
    std::shared_ptr<Objective> shown;
    bool none = false;
    int percent = -1;
};

// An animator with a real display per slot, driven by the test.
class TestAnimator : public ObjectiveDisplayAnimator {
public:
    // Fills the inherited display slots at construction, so each one holds a display before the
    // manager uses the animator.
    TestAnimator() {
        for (auto& d : _activeDisplays) {
            d = std::make_shared<RecordingDisplay>();
        }
    }
};

// Requirements made here share one statistics object, so writing one value affects every objective
// that watches it.
class ObjectivesTest : public ::testing::Test {
protected:
    // Builds an objective with a single requirement, met once the property reaches the target or
    // goes above it.
    std::shared_ptr<Objective> objective(const std::string& title, const std::string& property,
                                         double target) {
        auto o = std::make_shared<Objective>(title, "");
        o->addUnlockable(
            std::make_shared<Requirement>(stats, property, ActivationRule::GREATER_OR_EQUALS_TO, target));
        return o;
    }

    // Steps through "a" and then "b", each with target 1. Separate calls build separate stacks
    // that still watch the same two values.
    std::shared_ptr<ObjectiveStack> twoStepStack() {
        auto s = std::make_shared<ObjectiveStack>();
        s->addObjective(objective("first", "a", 1));
        s->addObjective(objective("second", "b", 1));
        return s;
    }

    // Both properties must exist from the start: at 0 they are readable but fall short of a target
    // of 1.
    std::shared_ptr<FakeStats> stats = [] {
        auto s = std::make_shared<FakeStats>();
        s->values["a"] = 0;
        s->values["b"] = 0;
        return s;
    }();
    ObjectiveManager manager;
};

// Meeting the objective is not enough to advance. With no animator signal, the first objective
// stays active and the slot stays ready over repeated frames.
TEST_F(ObjectivesTest, WithoutAnAnimatorAMetObjectiveStaysActive) {
    auto stack = twoStepStack();
    manager.setObjectiveStack(0, stack);
    stats->values["a"] = 1;
    for (int frame = 0; frame < 3; ++frame) {
        manager.doEnterFrameCheck();
        EXPECT_TRUE(manager.ready(0));
    }
    EXPECT_EQ(stack->activeObjective()->title(), "first");
    EXPECT_TRUE(stack->checkActiveObjective());
}

TEST_F(ObjectivesTest, TheAnimatorsSignalsMoveAStackOnUntilItIsCompleted) {
    manager.setAnimatorFactory([] { return std::make_shared<TestAnimator>(); });
    auto stack = twoStepStack();
    manager.setObjectiveStack(0, stack);
    // Null stacks still count as filling slots 1 and 2, which lets completion be reported later
    // with only one real stack.
    manager.setObjectiveStack(1, nullptr);
    manager.setObjectiveStack(2, nullptr);
    auto animator = manager.getDisplayObject();
    stats->values["a"] = 1;
    manager.checkObjectives();
    // The met objective makes the slot busy until the second animator signal arrives.
    EXPECT_FALSE(manager.ready(0));

    auto fresh = std::make_shared<RecordingDisplay>();
    // The stack advances on this signal, and the new display receives the second objective at 0
    // percent because "b" is still 0.
    animator->onNewDisplayReady_Sig.dispatch(fresh, 0);
    EXPECT_EQ(stack->activeObjective()->title(), "second");
    EXPECT_EQ(fresh->shown, stack->activeObjective());
    EXPECT_EQ(fresh->percent, 0);
    animator->onNextAnimationReady_Sig.dispatch(0);
    EXPECT_TRUE(manager.ready(0));
    EXPECT_FALSE(manager.allObjectivesCompleted());

    stats->values["b"] = 1;
    manager.checkObjectives();
    // No objective follows the second one, so the display is told there is none and the slot does
    // not become ready again.
    animator->onNewDisplayReady_Sig.dispatch(fresh, 0);
    animator->onNextAnimationReady_Sig.dispatch(0);
    EXPECT_TRUE(stack->completed());
    EXPECT_TRUE(fresh->none);
    EXPECT_FALSE(manager.ready(0));
    EXPECT_TRUE(manager.allObjectivesCompleted());
}

// Releasing the display object disposes the sprite even while the screen and the test still hold
// it, and clears the manager's own reference.
TEST_F(ObjectivesTest, TheDisplayObjectIsASpriteThatAScreenCanHold) {
    manager.setObjectiveStack(0, twoStepStack());
    auto screen = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::DisplayObject> shown = manager.getDisplayObject();
    screen->addChild(shown);
    ASSERT_EQ(screen->numChildren(), 1);
    EXPECT_EQ(shown->parent(), screen.get());
    EXPECT_EQ(manager.objectivesDisplay(), shown);
    manager.releaseDisplayObject();
    EXPECT_TRUE(shown->disposed()) << "released with its sprite";
    EXPECT_EQ(manager.objectivesDisplay(), nullptr);
}

// With one objective in the ring, each move leads back to the same object, so the stack never
// completes.
TEST_F(ObjectivesTest, ACircularStackReturnsToItsObjective) {
    ObjectiveStack stack;
    stack.isCircular = true;
    stack.addObjective(objective("only", "a", 1));
    auto first = stack.activeObjective();
    EXPECT_EQ(stack.moveToNextObjective(), first);
    EXPECT_EQ(stack.moveToNextObjective(), first);
    EXPECT_FALSE(stack.completed());
}

// First 29 of 100 must read 29, though 0.29 * 100 in floating point falls just below it. Then 50
// of 100 and 1 of 1 give (50 + 100) / 2 = 75.
TEST_F(ObjectivesTest, PercentageIsTheExactMeanOfTheRequirements) {
    stats->values["a"] = 29;
    stats->values["b"] = 1;
    auto o = std::make_shared<Objective>("t", "");
    o->addUnlockable(std::make_shared<Requirement>(stats, "a", ActivationRule::GREATER_OR_EQUALS_TO, 100));
    ObjectiveStack stack;
    stack.addObjective(o);
    EXPECT_EQ(stack.percentageUnlocked(), 29);
    o->addUnlockable(std::make_shared<Requirement>(stats, "b", ActivationRule::GREATER_OR_EQUALS_TO, 1));
    stats->values["a"] = 50;
    EXPECT_EQ(stack.percentageUnlocked(), 75);
}

// Slots run from 0 to 2, so index 3 is refused. With slot 2 never set, the manager is neither
// initialized nor completed, and that slot has no stack to link.
TEST_F(ObjectivesTest, NotCompletedBeforeAllThreeSlotsHeldAStack) {
    EXPECT_FALSE(manager.setObjectiveStack(3, twoStepStack()));
    manager.setObjectiveStack(0, twoStepStack());
    manager.setObjectiveStack(1, twoStepStack());
    EXPECT_FALSE(manager.initialized());
    EXPECT_FALSE(manager.allObjectivesCompleted());
    EXPECT_FALSE(manager.linkStackToDisplay(2, std::make_shared<RecordingDisplay>()));
}

} // namespace
