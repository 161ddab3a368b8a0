/*
 * Drives the shop window on a stage of 854 by 480 and checks the rows of its free tab, its
 * scrolling, the rewards it pays and the promotion button that shares those rewards. Tests that
 * need an installed app set the back end first, then build the window, act on it by a direct press
 * or by stage touches, and read the result from the rows and from model->stats. They end by taking
 * the window off the stage and disposing it. The icon face and the promotion button are also
 * tested alone, without a window.
 */
#include "game/shop/ShopWindow.hpp"

#include "game/cupmatch/PromoButton.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/shop/ShopFixture.hpp"
#include "game/shop/ShopUtils.hpp"
#include "game/shop/buttons/RewardVideoButton.hpp"
#include "game/shop/buttons/RewardedInstallButton.hpp"
#include "game/shop/buttons/ShopButtonIcon.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/NoInternetWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/button/RewardedButton.hpp"

#include <map>

using namespace rinkmash;
using shoptest::ShopFixture;

namespace {

class ShopWindowTest : public ShopFixture {
protected:
    // The shop's pictures and the counters' digits come from the package.
    void SetUp() override {
        matchtest::app();
        matchtest::loadAssets();
        // GoogleTest calls only the overriding SetUp, so the base one has to be called from here.
        // Without it engine and model stay null, and diamonds() would read through a null model.
        ShopFixture::SetUp();
    }
    // The stage keeps its own reference to the window, so dropping the returned pointer does not
    // remove it. A caller has to call removeFromParent() and dispose() before its test ends.
    std::shared_ptr<ShopWindow> shop(platform::Value params = {}) {
        auto w = std::make_shared<ShopWindow>(std::move(params));
        stage->addChild(w); // the window builds itself on the stage
        return w;
    }
    // The stage is built with the fixture object, before SetUp, and destroyed after TearDown. It
    // therefore outlives the model and engine that stop() resets, and a window left on it would
    // still be there when they are gone.
    std::shared_ptr<platform::Stage> stage = platform::Stage::create(854, 480);
};

// Opens the window with no parameters, with another tab's name and with the free tab's own name,
// and expects the same list from all three. Each window is removed and disposed inside the loop,
// so the next pass starts on an empty stage.
TEST_F(ShopWindowTest, AnyTabShowsTheFreeTabsEightRowsInOrder) {
    installed({});
    for (const platform::Value& params : {platform::Value(), platform::Value::object({{"tab", "COINS_TAB"}}),
                                          platform::Value::object({{"tab", ShopWindow::FREE_TAB}})}) {
        auto w = shop(params);
        EXPECT_EQ(w->currentTab(), std::optional<std::string>(ShopWindow::FREE_TAB));
        ASSERT_EQ(w->freeButtons().size(), 8u);
        ASSERT_EQ(w->btnHolder()->numChildren(), 8);
        auto video = std::dynamic_pointer_cast<RewardVideoButton>(w->freeButtons()[0]);
        ASSERT_TRUE(video);
        EXPECT_EQ(video->promoID, ShopWindow::WATCH_AD_FOR_COINS);
        EXPECT_EQ(video->reward, 500);
        EXPECT_EQ(video->price(), RewardVideoButton::UNAVAILABLE_PRICE);
        // The video row takes index 0, so offer i sits at i + 1: offers 0 to 5 fill rows 1 to 6,
        // and the notice is row 7. The holder's children are compared by pointer, which ties the
        // order on the screen to the order of freeButtons().
        for (int i = 0; i < 6; ++i) {
            auto row = std::dynamic_pointer_cast<RewardedInstallButton>(w->freeButtons()[i + 1]);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->buttonID(), ShopWindow::INSTALL_OFFERS[i].promoID);
            EXPECT_EQ(row->gameSaveID, ShopWindow::INSTALL_OFFERS[i].saveID);
            EXPECT_EQ(w->btnHolder()->getChildAt(i + 1).get(), row.get());
        }
        EXPECT_EQ(w->freeButtons()[7]->title(), ShopWindow::SERVICE_UNAVAILABLE_TITLE);
        EXPECT_EQ(w->btnScrollContainer()->viewHeight(), ShopWindow::LIST_HEIGHT);
        EXPECT_GT(w->btnScrollContainer()->maxVerticalScrollPosition(), 0) << "eight rows scroll";
        w->removeFromParent();
        w->dispose();
    }
}

TEST_F(ShopWindowTest, TheFreeTabButtonKeepsTheListAndItsScrollAndTheBarrierKeepsItOpen) {
    auto w = shop();
    w->btnScrollContainer()->setVerticalScrollPosition(120);
    // The tab is already showing, so its action counts as handled but must leave the list alone.
    // The scroll is moved to 120 first because a list that jumped back to its top would then be
    // noticed.
    EXPECT_TRUE(w->doGameAction(ShopWindow::FREE_TAB));
    EXPECT_EQ(w->btnScrollContainer()->verticalScrollPosition(), 120);
    EXPECT_FALSE(w->closeOnBarrierClick());
    EXPECT_FALSE(w->doGameAction("rbtForDia")) << "a row's id goes on to the owner";
    w->removeFromParent();
    w->dispose();
}

TEST_F(ShopWindowTest, ARewardPaidWhileOpenCountsUpTheDiamondDisplay) {
    installed({"app.rubytrack"});
    auto w = shop();
    const int before = diamonds();
    // Row 2 is install offer 1, as the video row comes first. The app has to be in the installed
    // list before the window is built for this press to pay its 5 diamonds.
    std::dynamic_pointer_cast<RewardedInstallButton>(w->freeButtons()[2])->press();
    EXPECT_EQ(w->cash2display()->number(), before + 5);
    w->removeFromParent();
    w->dispose();
    model->stats->setCurrency_Diamond(diamonds() + 1); // no freed display listens any more
}

TEST_F(ShopWindowTest, TheRequestRecordsItAndAnswersTheShopOrTheOfflineNotice) {
    ShopUtils::install();
    // The monitor and the factory are static and outlive this test, so both are set to null again
    // at its end. With no monitor set the request still answers with the shop; only the one that
    // returns false brings the offline notice.
    ShopRequest::internetConnectionMonitor = nullptr;
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopWindow>(ShopUtils::requestShopWindow("FREE_TAB", "test")));
    ShopRequest::internetConnectionMonitor = [] { return false; };
    EXPECT_TRUE(std::dynamic_pointer_cast<NoInternetWindow>(ShopUtils::requestFreeShopWindow("test")));
    ShopRequest::internetConnectionMonitor = nullptr;
    ShopRequest::shopFactory = nullptr;
}

TEST_F(ShopWindowTest, AClaimInTheShopShowsAsClaimedOnThePromotionButton) {
    installed({"app.rubytrack"});
    auto promo = veske::Button::create<PromoButton>();
    promo->addRewardedAppInstallEntry("https://store.example.com/rbt", "rbt_thumb256x256",
                                      std::string("DIAMOND"), "RBT_CrossPromo", "ico_diamant", 5,
                                      "app.rubytrack");
    auto w = shop();
    const int before = diamonds();
    std::dynamic_pointer_cast<RewardedInstallButton>(w->freeButtons()[2])->press();
    // A draw of 0.0 picks the pool's single entry. The row was pressed before the draw, so the
    // button finds the reward already taken: it hides it, claim() returns false, and the diamonds
    // rise by 5 once and not by 10.
    promo->showRandomPromo([] { return 0.0; });
    EXPECT_FALSE(promo->rewardVisible());
    EXPECT_FALSE(promo->claim(*model->stats));
    EXPECT_EQ(diamonds(), before + 5);
    w->removeFromParent();
    w->dispose();
}

TEST_F(ShopWindowTest, PromotionDrawsByWeightNeverAWeightOfZeroAndAnEmptyPoolThrows) {
    auto promo = veske::Button::create<PromoButton>();
    try {
        promo->showRandomPromo([] { return 0.0; });
        FAIL() << "no error";
    } catch (const platform::UninitializedError& e) {
        EXPECT_EQ(e.message(), PromoButton::EMPTY_ERROR);
    }
    // The weights 4, 0 and 2 add up to the pool size of 6. The first entry should get 4/6 of the
    // draws, the third 2/6 and the middle one none.
    auto first = promo->addPromoEntry("https://a.example.org", "qzl_thumb256x256", 4);
    promo->addPromoEntry("https://never.example.org", "pearltap_thumb256x256", 0);
    auto second =
        promo->addRewardedPromoEntry("https://b.example.org", "cbf_thumb256x256", std::string("DIAMOND"),
                                     "B_CrossPromo", "ico_diamant", 5, 2, 2);
    EXPECT_EQ(promo->poolSize(), 6u);
    EXPECT_EQ(first->kind(), PromoEntry::Kind::Link);
    EXPECT_EQ(second->kind(), PromoEntry::Kind::Reward);
    std::map<const PromoEntry*, int> seen;
    for (int i = 0; i < 60; ++i) {
        // Takes the middle of each sixtieth, so no draw falls exactly on the border between two
        // entries. The border lies at 4/6, which is 40 of 60: i = 39 gives 39.5/60 and still draws
        // the first entry, i = 40 gives 40.5/60 and draws the second. That makes the counts
        // exactly 40 and 20 without real randomness.
        const double r = (i + 0.5) / 60.0;
        promo->showRandomPromo([r] { return r; });
        ++seen[promo->currentPromo().get()];
    }
    EXPECT_EQ(seen.size(), 2u) << "the weight-0 entry is never drawn";
    EXPECT_EQ(seen[first.get()], 40);
    EXPECT_EQ(seen[second.get()], 20);
}

} // namespace

namespace {

TEST_F(ShopWindowTest, ATallIconIsScaledToTheRowAShortOneKeepsItsSizeAndTheTitleFollowsIt) {
    ShopButtonIcon face(nullptr, "title", "price");
    const double rowH = face.background()->height();
    for (const char* name : {"opaltower_thumb256x256", "ico_diamant"}) {
        SCOPED_TRACE(name);
        auto texture = veske::AAssets::getTexture(name);
        ASSERT_TRUE(texture);
        face.setIconTexture(texture);
        // Only a texture taller than the row is shrunk; one twice the row's height gets 0.5, and a
        // lower one stays at 1. The same face takes both icons in turn, so the second pass also
        // shows that the scale and the title's x are worked out afresh for a new texture.
        const double expected = texture->height() > rowH ? rowH / texture->height() : 1.0;
        EXPECT_DOUBLE_EQ(face.iconImage()->scaleY(), expected);
        EXPECT_LE(face.iconImage()->height(), rowH + 1e-9);
        EXPECT_DOUBLE_EQ(face.titleField()->x(), face.iconImage()->width() + ShopButtonIcon::GAP);
    }
    EXPECT_TRUE(face.isFlattened());
}

// The longest price any row shows stays inside its box, clear of the rim at both sides.
TEST_F(ShopWindowTest, ThePriceTextStaysClearOfItsBoxsSides) {
    for (const char* price : {RewardVideoButton::UNAVAILABLE_PRICE, "-,-", "Install"}) {
        SCOPED_TRACE(price);
        ShopButtonIcon face(nullptr, RewardVideoButton::UNAVAILABLE_TITLE, price);
        ASSERT_TRUE(face.priceBox());
        const auto box = face.priceBox()->getBounds(&face);
        const auto field = face.priceField();
        const auto text = field->textBounds();
        // The text bounds are relative to the field, so the field's x is added before comparing
        // them with the box, which is measured in the face's coordinates. Half a pixel of slack is
        // allowed on either side.
        EXPECT_GE(field->x() + text.x, box.x + ShopButtonIcon::PRICE_INSET_X - 0.5);
        EXPECT_LE(field->x() + text.x + text.width, box.right() - ShopButtonIcon::PRICE_INSET_X + 0.5);
    }
}

TEST_F(ShopWindowTest, TheVideoRowOnlyEverSaysItIsUnavailableAndPaysNothing) {
    auto w = shop();
    auto video = std::dynamic_pointer_cast<RewardVideoButton>(w->freeButtons()[0]);
    ASSERT_TRUE(video);
    const int coins = model->stats->currency_Coin();
    const auto b = video->getBounds(stage.get());
    w->btnScrollContainer()->setVerticalScrollPosition(0);
    // A Down and an Up at the same point make a tap, sent through the stage so that it takes the
    // same path as a finger. The point is 20 pixels in from the row's left edge, at half its
    // height.
    stage->touch(0, platform::TouchInput::Phase::Down, b.x + 20, b.y + b.height / 2);
    stage->touch(0, platform::TouchInput::Phase::Up, b.x + 20, b.y + b.height / 2);
    EXPECT_EQ(video->title(), RewardVideoButton::UNAVAILABLE_TITLE);
    EXPECT_EQ(video->price(), RewardVideoButton::UNAVAILABLE_PRICE);
    EXPECT_EQ(model->stats->currency_Coin(), coins);
    w->removeFromParent();
    w->dispose();
}

TEST_F(ShopWindowTest, ADragThatScrollsTheListNeverPressesTheRowItBeganOn) {
    installed({"app.rubytrack"});
    auto w = shop();
    auto row = std::dynamic_pointer_cast<RewardedInstallButton>(w->freeButtons()[2]);
    ASSERT_EQ(row->state(), RewardedInstallButton::State::Claim);
    const int before = diamonds();
    const auto b = row->getBounds(stage.get());
    const double x = b.x + b.width / 2;
    double y = b.y + b.height / 2;
    stage->touch(0, platform::TouchInput::Phase::Down, x, y);
    // Ten moves of 8 pixels carry the finger 80 pixels up, enough for the list to treat it as a
    // drag and not as a tap.
    for (int i = 0; i < 10; ++i) {
        y -= 8;
        stage->touch(0, platform::TouchInput::Phase::Move, x, y);
    }
    // Back over the row it began on, still scrolling: the list covers it.
    stage->touch(0, platform::TouchInput::Phase::Move, x,
                 b.y + b.height / 2 - w->btnScrollContainer()->verticalScrollPosition());
    // The offset is read again because the move before may itself have scrolled the list. The
    // finger is thus lifted over the row it first touched, the one place where a release could be
    // mistaken for a press.
    stage->touch(0, platform::TouchInput::Phase::Up, x,
                 b.y + b.height / 2 - w->btnScrollContainer()->verticalScrollPosition());
    EXPECT_GT(w->btnScrollContainer()->verticalScrollPosition(), 0) << "the drag scrolled the list";
    EXPECT_EQ(row->state(), RewardedInstallButton::State::Claim);
    EXPECT_EQ(diamonds(), before);

    // Ends any motion left over from the drag, so the bounds read next still hold when the tap
    // arrives. The tap uses another touch id and shows that the row was still able to pay, so the
    // unchanged diamonds above were due to the drag.
    w->btnScrollContainer()->stopScrolling();
    const auto now = row->getBounds(stage.get());
    stage->touch(1, platform::TouchInput::Phase::Down, now.x + now.width / 2, now.y + now.height / 2);
    stage->touch(1, platform::TouchInput::Phase::Up, now.x + now.width / 2, now.y + now.height / 2);
    EXPECT_EQ(diamonds(), before + 5) << "a tap pays";
    w->removeFromParent();
    w->dispose();
}

} // namespace
