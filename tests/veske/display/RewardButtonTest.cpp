/*
 * Checks the rewarded button: how its reward count carries over from run to run, when asking for a
 * missing reward throws, and where the badge stands. SetUp loads the test pictures and builds a
 * fresh engine, and the buttons use the 100 x 40 picture "up". Counts are kept under an id such as
 * "promo_app1", so the static functions and a button given the same id see the same number.
 * nextRun() drops what is held in memory, which separates a written count from one merely
 * remembered.
 */
#include "veske/display/UiTestPackage.hpp"

#include "platform/error/Error.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TempStoreRoot.hpp"
#include "veske/display/button/RewardedButton.hpp"

#include <gtest/gtest.h>

using veske::Button;
using veske::RewardedButton;

namespace {

class RewardButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ensureAssets();
        engine = uitest::makeEngine();
    }
    // The end of a run and the start of the next: the stores are read again from the device.
    void nextRun() {
        // The old engine must be gone before the registry is reset, and the new one comes last so
        // that it starts on stores read afresh.
        engine.reset();
        platform::Storage::resetRunRegistry();
        engine = uitest::makeEngine();
    }
    std::shared_ptr<RewardedButton> button() { return Button::create<RewardedButton>(uitest::tex("up")); }

    // Declared before the engine: members are destroyed in reverse order, so the folder outlives
    // the engine that uses it.
    testsupport::TempStoreRoot root;
    std::unique_ptr<veske::VeskEngine> engine;
};

TEST_F(RewardButtonTest, TheCountPersistsOnlyOnceWrittenAndTheFullCountIsThisRunsDefault) {
    auto b = button();
    b->setReward("DIAMOND", 5, "ico_diamant", "promo_app1", 1);
    EXPECT_EQ(b->getNumberOfRewards(), 1);
    EXPECT_EQ(RewardedButton::getNumberOfRewards("promo_app1"), 1);
    EXPECT_FALSE(b->rewardVisible()) << "setReward never turns the badge on";
    nextRun();
    EXPECT_EQ(RewardedButton::getNumberOfRewards("promo_app1"), -1) << "nothing was written";

    RewardedButton::setNumberOfRewards("promo_app1", 0);
    nextRun();
    auto again = button();
    // Visibility is asked for before the reward is set; the stored count of 0 still keeps the
    // badge hidden, and the 1 passed below does not replace it.
    again->setRewardVisible(true);
    again->setReward("DIAMOND", 5, "ico_diamant", "promo_app1", 1);
    EXPECT_EQ(again->getNumberOfRewards(), 0);
    EXPECT_FALSE(again->bonusLine()->visible());

    // The earlier request to show the badge still stands, so a count above 0 is enough to bring it
    // back.
    again->setNumberOfRewards(2);
    EXPECT_TRUE(again->bonusLine()->visible());
    nextRun();
    EXPECT_EQ(RewardedButton::getNumberOfRewards("promo_app1"), 2);
}

TEST_F(RewardButtonTest, NoCurrencyForgetsTheRewardAndTheCountsThenThrow) {
    auto b = button();
    b->setReward("DIAMOND", 5, "ico_diamant", "promo_app2");
    b->setRewardVisible(true);
    b->setReward(std::nullopt, 5, "ico_diamant", "promo_app2");
    EXPECT_FALSE(b->bonusLine()->visible());
    try {
        b->getNumberOfRewards();
        FAIL() << "no error";
    } catch (const platform::UninitializedError& e) {
        EXPECT_EQ(e.message(), "[RewardedButton].getRewardState() Reward was not initialized!");
    }
    EXPECT_THROW(b->setNumberOfRewards(1), platform::UninitializedError);
    EXPECT_THROW(button()->getNumberOfRewards(), platform::UninitializedError);
}

TEST_F(RewardButtonTest, BadgeGeometry) {
    // Icon 24 x 22, digits 12 x 16, plus 10 x 16; everything lies left of the badge's origin.
    struct Case {
        int amount;
        int cells;
        bool plus;
        double plusX;
    };
    // For 12345 the plus stands at -(24 + 5 * 12 + 10) = -94. For -3 there is one cell, showing
    // the minus picture, and the plus is hidden but still placed at -46.
    for (const auto& c : {Case{12345, 5, true, -24 - 60 - 10}, Case{0, 1, true, -24 - 12 - 10},
                          Case{-3, 1, false, -24 - 12 - 10}}) {
        SCOPED_TRACE(c.amount);
        auto b = button();
        b->setupRewardDisplay(c.amount, "ico_diamant");
        const auto& line = *b->bonusLine();
        EXPECT_EQ(line.digitRow()->maxDigits(), c.cells);
        EXPECT_EQ(line.plus()->visible(), c.plus);
        EXPECT_EQ(line.icon()->x(), -24);
        // The 22 high icon is centred on the 16 high digits: 5 - 3 = 2.
        EXPECT_EQ(line.icon()->y(), 5 + (16 - 22) / 2.0);
        EXPECT_EQ(line.digitRow()->x(), -24);
        EXPECT_EQ(line.plus()->x(), c.plusX);
        if (c.amount < 0) {
            EXPECT_EQ(line.digitRow()->cells()[0]->texture(), uitest::tex("minusb"));
        }
        // The lower right corner of the 100 x 40 button; halves in whole points, rounded down.
        EXPECT_EQ(line.x(), 100);
        EXPECT_EQ(line.y(), 40 - (int(line.height()) >> 1));
        b->setupRewardDisplay(c.amount, "ico_diamant", false);
        EXPECT_EQ(b->bonusLine()->x(), 100 - (int(b->bonusLine()->width()) >> 1));
    }
}

TEST_F(RewardButtonTest, TheBadgeDoesNotShrinkWithThePressedLook) {
    auto stage = platform::Stage::create(720, 480);
    auto b = Button::create<RewardedButton>(uitest::tex("up"));
    stage->addChild(b);
    b->setupRewardDisplay(50, "ico_coin");
    b->setRewardVisible(true);
    // The middle of the 100 x 40 button. The press scales contents(), while the badge hangs on the
    // button itself and keeps its size.
    stage->touch(0, platform::TouchInput::Phase::Down, 50, 20);
    EXPECT_EQ(b->contents()->scaleX(), 0.9);
    EXPECT_EQ(b->bonusLine()->parent(), b.get());
    EXPECT_EQ(b->bonusLine()->scaleX(), 1);
    stage->touch(0, platform::TouchInput::Phase::Up, 50, 20);
}

} // namespace
