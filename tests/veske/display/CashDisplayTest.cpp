/*
 * Drives a CashDisplay through the wallet signal it listens to: a test builds the counter over the
 * fixture's signal, dispatches a new balance with its change, then reads the stored number, the
 * digit cells and the floating labels. The labels are picked out of the counter's children by
 * type. Animation progresses when a test calls uitest::advance, so a label's fade, slide and climb
 * can be checked at chosen moments.
 */
#include "veske/display/UiTestPackage.hpp"

#include "veske/display/BonusCashInLevel.hpp"
#include "veske/display/CashDisplay.hpp"

#include <gtest/gtest.h>

using veske::BonusCashInLevel;
using veske::CashDisplay;

namespace {

class CashDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::ensureAssets(); }

    // The floating labels: the children below the plate.
    static std::vector<std::shared_ptr<BonusCashInLevel>> labels(const CashDisplay& c) {
        std::vector<std::shared_ptr<BonusCashInLevel>> out;
        for (const auto& child : c.children()) {
            if (auto l = std::dynamic_pointer_cast<BonusCashInLevel>(child)) {
                out.push_back(l);
            }
        }
        return out;
    }

    CashDisplay::CashSignal wallet;
};

TEST_F(CashDisplayTest, LayoutAndTheFirstBalanceShowAtOnce) {
    auto c = std::make_shared<CashDisplay>("ico_coin", wallet, 1234, true, 8);
    EXPECT_EQ(c->number(), 1234);
    EXPECT_EQ(c->numChildren(), 3);
    EXPECT_EQ(c->icon()->x(), 8);
    // The digits run from y 8 to 24 with their middle at 16, so an icon top at 4 means a 24 high
    // icon.
    EXPECT_EQ(c->icon()->y(), 4) << "centred on the 16-point digits at y 8";
    EXPECT_EQ(c->digitRow()->x(), 142);
    EXPECT_EQ(c->digitRow()->y(), 8);
    for (const auto& cell : c->digitRow()->cells()) {
        // The counter is animated here, yet the opening balance must not pop.
        EXPECT_FALSE(veske::UIContext::juggler().containsTweens(cell));
    }
}

TEST_F(CashDisplayTest, ASpendFloatsAMinusLabelThroughItsTimeline) {
    auto c = std::make_shared<CashDisplay>("ico_coin", wallet, 1234, true, 8);
    // The new balance comes first, then the signed change: 1234 - 250 = 984.
    wallet.dispatch(984, -250);
    EXPECT_EQ(c->number(), 984);
    auto ls = labels(*c);
    ASSERT_EQ(ls.size(), 1u);
    auto label = ls.front();
    EXPECT_EQ(c->getChildIndex(label.get()), 0) << "behind plate, icon and digits";
    EXPECT_EQ(label->cash(), -250);
    EXPECT_FALSE(label->plus()->visible());
    EXPECT_EQ(label->alpha(), 0);
    EXPECT_EQ(label->x(), 130);
    EXPECT_EQ(label->y(), 45);
    double height = label->height();

    struct Moment {
        double at;
        double alpha, x, y;
    };
    double now = 0;
    // Times count from the dispatch, so the loop advances by the differences 0.15, 0.15, 1.2 and
    // 0.3. The label fades in while sliding 20 to the right, rests until 1.5, then climbs by its
    // own height.
    for (const auto& m : {Moment{0.15, 0.5, 140, 45}, Moment{0.3, 1, 150, 45}, Moment{1.5, 1, 150, 45},
                          Moment{1.8, 1, 150, 45 - height}}) {
        uitest::advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(label->alpha(), m.alpha, 0.03);
        EXPECT_NEAR(label->x(), m.x, 0.7);
        EXPECT_NEAR(label->y(), m.y, 0.7);
    }
    // Two more frames carry the timeline past its end. The local pointer keeps the label alive, so
    // disposed() can still be asked after it has left the counter.
    uitest::advance(2.0 / 60);
    EXPECT_TRUE(label->disposed());
    EXPECT_TRUE(labels(*c).empty());
}

TEST_F(CashDisplayTest, AnUnchangedWriteFloatsPlusZeroAndAQuickSecondLabelSitsLower) {
    auto c = std::make_shared<CashDisplay>("ico_coin", wallet, 500, true, 8);
    wallet.dispatch(500, 0);
    auto first = labels(*c).front();
    EXPECT_TRUE(first->plus()->visible());
    EXPECT_EQ(first->cash(), 0);
    // At 0.5 the first label is still in its resting stretch, so the two overlap in time and the
    // second has to make room.
    uitest::advance(0.5);
    wallet.dispatch(600, 100);
    auto ls = labels(*c);
    ASSERT_EQ(ls.size(), 2u);
    // Takes whichever label is not the first, so the check does not depend on child order.
    auto second = ls.front() == first ? ls.back() : ls.front();
    EXPECT_GT(second->y(), first->y());
    uitest::advance(2.0);
    EXPECT_TRUE(labels(*c).empty());
}

TEST_F(CashDisplayTest, ANonAnimatedCounterChangesAtOnceAndFloatsNothing) {
    auto c = std::make_shared<CashDisplay>("ico_diamant", wallet, 3);
    // The balance needs eight digits: number() keeps it whole while the row stops at its largest
    // value.
    wallet.dispatch(10000000, 9999997);
    EXPECT_EQ(c->number(), 10000000);
    EXPECT_TRUE(labels(*c).empty());
    int nines = 0;
    for (const auto& cell : c->digitRow()->cells()) {
        nines += cell->visible() && cell->texture() == uitest::tex("9b");
    }
    EXPECT_EQ(nines, 7) << "seven cells hold at most 9999999";
    c->dispose();
    wallet.dispatch(1, 1); // a disposed counter no longer listens
    EXPECT_EQ(wallet.numListeners(), 0u);
}

} // namespace
