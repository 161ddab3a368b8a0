/*
 * Checks a shop row that turns a promo credit held by a Tallyhop client into a fixed diamond
 * reward. The first test feeds states straight to the text function; the rest store a state and
 * credit, build the client over them and bind a row to it. Control then enters by a press or a
 * message dispatched on the client's signal, and the result is read from the diamond balance, the
 * client and the tracked claims. Two tests also restart, to show that wallet and claim state stay
 * in step once saved.
 */
#include "game/shop/buttons/PitchwrightPromoButton.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/mobile/shop/Tallyhop.hpp"
#include "game/shop/ShopFixture.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/net/HttpClient.hpp"

#include <optional>
#include <stdexcept>
#include <vector>

using rinkmash::PitchwrightPromoButton;
using rinkmash::Tallyhop;
using shoptest::ShopFixture;

namespace {

// Differs from the ten diamonds the row pays, so a row that paid out the credit itself would miss
// the expected balance by 15.
constexpr int kCredit = 25;

TEST(PitchwrightRowTexts, EachStateShowsItsKeys) {
    struct Case {
        int state;
        bool available;
        bool loading;
        bool usable;
        const char* title;
        const char* price;
    };
    // For an uninitialised client with an account, available gives S1 even while loading, loading
    // alone gives S2 and neither gives S5. Without an account the same offer drops to S5, while
    // READY_TO_CLAIM_STATE keeps S6. The last row passes a bare 7 and gets the S5 pair too.
    const Case cases[] = {
        {Tallyhop::UNINITIALIZED_STATE, true, false, true, "S1_TEXT", "S1_BTN"},
        {Tallyhop::UNINITIALIZED_STATE, true, true, true, "S1_TEXT", "S1_BTN"},
        {Tallyhop::UNINITIALIZED_STATE, false, true, true, "S2_TEXT", "S2_BTN"},
        {Tallyhop::UNINITIALIZED_STATE, false, false, true, "S5_TEXT", "S5_BTN"},
        {Tallyhop::SENDING_USER_ID_STATE, false, false, true, "S2_TEXT", "S2_BTN"},
        {Tallyhop::CREATING_USER_STATE, true, false, true, "S4_TEXT", "S4_BTN"},
        {Tallyhop::READY_TO_CLAIM_STATE, false, false, true, "S6_TEXT", "S6_BTN"},
        // Without an account nothing can be asked of the service; a stored credit still pays.
        {Tallyhop::UNINITIALIZED_STATE, true, true, false, "S5_TEXT", "S5_BTN"},
        {Tallyhop::SENDING_USER_ID_STATE, false, false, false, "S5_TEXT", "S5_BTN"},
        {Tallyhop::CREATING_USER_STATE, false, false, false, "S5_TEXT", "S5_BTN"},
        {Tallyhop::READY_TO_CLAIM_STATE, false, false, false, "S6_TEXT", "S6_BTN"},
        {7, false, false, true, "S5_TEXT", "S5_BTN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " available " << c.available << " loading "
                                        << c.loading << " usable " << c.usable);
        const auto texts = PitchwrightPromoButton::textsFor(c.state, c.available, c.loading, c.usable);
        EXPECT_TRUE(texts.localised);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.price, c.price);
    }
    for (const bool usable : {true, false}) {
        const auto claimed = PitchwrightPromoButton::textsFor(Tallyhop::COMPLETED_STATE, true, true, usable);
        EXPECT_FALSE(claimed.localised);
        EXPECT_EQ(claimed.title, "Reward Claimed");
        EXPECT_EQ(claimed.price, "-");
    }
}

// A row whose pay fails after it has put its diamonds in.
class FailingPayRow : public PitchwrightPromoButton {
public:
    using PitchwrightPromoButton::PitchwrightPromoButton;
    bool fail = true;

protected:
    // The base call comes first so that the diamonds are already in when the exception leaves;
    // thrown earlier, it would leave nothing to take back and the test would prove less.
    void onApplyReward(int amount) override {
        PitchwrightPromoButton::onApplyReward(amount);
        if (fail) {
            throw std::runtime_error("wallet refused");
        }
    }
};

class PitchwrightRowTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        rinkmash::Tracker::setSendAll(true);
        // The sink captures this fixture, so it must not outlive it. Other categories are dropped
        // to keep claims.size() exact.
        rinkmash::Tracker::setSink([this](const rinkmash::Tracker::Event& e) {
            if (e.category == PitchwrightPromoButton::CLAIM_CATEGORY) {
                claims.push_back(e);
            }
        });
    }
    void TearDown() override {
        client.reset();
        rinkmash::Tracker::reset();
        ShopFixture::TearDown();
    }

    // The client over its stored state; an account pointing at a closed port when `usable`.
    Tallyhop& makeClient(int state, int credit = 0, bool usable = false) {
        client.reset();
        // A negative state leaves the store as it is: makeClient(-1) gives a client that comes up
        // with what the previous one saved, which is how the tests read a claim back after a
        // restart.
        if (state >= 0) {
            baseutils::DataStorage store(Tallyhop::STORE_ID);
            store.set("state", state);
            store.set("reward", credit);
            store.flushData();
        }
        Tallyhop::Settings settings;
        if (usable) {
            settings.baseUrl = "https://127.0.0.1:9";
            settings.login = "12345678";
            settings.encryptionKey = "0123456789abcdef";
            settings.signingKey = "abcdefghij0123456789";
        }
        client.emplace(settings, platform::net::HttpClient::shared());
        // The reference points into the optional, so it must not be used after the next
        // makeClient() or client.reset().
        return *client;
    }

    std::optional<Tallyhop> client;
    std::vector<rinkmash::Tracker::Event> claims;
};

TEST_F(PitchwrightRowTest, AConfirmedCreditPaysTenDiamondsOnceAndReportsTheCredit) {
    Tallyhop& t = makeClient(Tallyhop::READY_TO_CLAIM_STATE, kCredit);
    auto row = veske::Button::create<PitchwrightPromoButton>(t);
    const int before = diamonds();

    // The message names CREATING_USER_STATE while the client itself stands at
    // READY_TO_CLAIM_STATE, so the message's number need not be the claim state for the row to
    // pay.
    t.onMsgReceived_Sig.dispatch(Tallyhop::CREATING_USER_STATE, platform::Value());
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS) << "10, not the credit";
    EXPECT_EQ(t.advertState(), Tallyhop::COMPLETED_STATE);
    EXPECT_EQ(t.getReward(), 0);
    EXPECT_EQ(row->title(), "Reward Claimed");
    EXPECT_EQ(row->price(), "-");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].action, "PW_CrossPromo AND");
    // The event carries the credit of 25 although 10 diamonds were paid. The claim also sets the
    // credit to 0, so the amount to report has to be taken before that.
    EXPECT_EQ(claims[0].label, "25");
    EXPECT_EQ(claims[0].value, 25.0);

    t.onMsgReceived_Sig.dispatch(Tallyhop::COMPLETED_STATE, platform::Value());
    row->press();
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS) << "a second claim pays nothing";
    EXPECT_EQ(claims.size(), 1u);

    row->dispose();
    client.reset();
    restart();
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS) << "saved with the claim";
    Tallyhop& again = makeClient(-1);
    EXPECT_EQ(again.advertState(), Tallyhop::COMPLETED_STATE);
    auto next = veske::Button::create<PitchwrightPromoButton>(again);
    EXPECT_EQ(next->title(), "Reward Claimed");
    next->press();
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS);
}

TEST_F(PitchwrightRowTest, APayThatThrowsLeavesTheCreditToClaimAndTheWalletAsItWas) {
    Tallyhop& t = makeClient(Tallyhop::READY_TO_CLAIM_STATE, kCredit);
    auto row = veske::Button::create<FailingPayRow>(t);
    const int before = diamonds();

    // The pay throws inside press(), yet the call returns normally: the exception is caught on the
    // way and the ten diamonds the base class put in are taken back.
    row->press();
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(t.advertState(), Tallyhop::READY_TO_CLAIM_STATE);
    EXPECT_EQ(t.getReward(), kCredit);

    restart();
    EXPECT_EQ(diamonds(), before);
    Tallyhop& reloaded = makeClient(-1);
    EXPECT_EQ(reloaded.advertState(), Tallyhop::READY_TO_CLAIM_STATE);
    EXPECT_EQ(reloaded.getReward(), kCredit);
    auto retry = veske::Button::create<FailingPayRow>(reloaded);
    retry->fail = false;
    retry->press();
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS);
    EXPECT_EQ(reloaded.advertState(), Tallyhop::COMPLETED_STATE);
}

TEST_F(PitchwrightRowTest, AStoredCreditOfZeroIsNeverPaid) {
    Tallyhop& t = makeClient(Tallyhop::READY_TO_CLAIM_STATE, 0);
    auto row = veske::Button::create<PitchwrightPromoButton>(t);
    const int before = diamonds();
    // With nothing to pay, neither a press nor a message may move the client to completed; it
    // stays ready to claim and no event goes out.
    row->press();
    t.onMsgReceived_Sig.dispatch(Tallyhop::READY_TO_CLAIM_STATE, platform::Value());
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(t.advertState(), Tallyhop::READY_TO_CLAIM_STATE);
    EXPECT_TRUE(claims.empty());
}

TEST_F(PitchwrightRowTest, APressMovesTheClientOnByItsState) {
    struct Case {
        int state;
        bool usable;
        bool contentOnCreation;
        bool contentAfterPress;
        bool registrationAfterPress;
        int stateAfterPress;
    };
    // Creating the row already starts a content request for an uninitialised client with an
    // account, so the true after the press in the first row is that same request. A press starts a
    // registration from SENDING_USER_ID_STATE and a content request from CREATING_USER_STATE. The
    // state stays put in these rows, as no answer has been handled yet.
    const Case cases[] = {
        // An inactive offer (none has come yet): the press sends nothing.
        {Tallyhop::UNINITIALIZED_STATE, true, true, true, false, Tallyhop::UNINITIALIZED_STATE},
        {Tallyhop::SENDING_USER_ID_STATE, true, false, false, true, Tallyhop::SENDING_USER_ID_STATE},
        {Tallyhop::CREATING_USER_STATE, true, false, true, false, Tallyhop::CREATING_USER_STATE},
        {Tallyhop::COMPLETED_STATE, true, false, false, false, Tallyhop::COMPLETED_STATE},
        // Without an account nothing goes out.
        {Tallyhop::UNINITIALIZED_STATE, false, false, false, false, Tallyhop::UNINITIALIZED_STATE},
        {Tallyhop::SENDING_USER_ID_STATE, false, false, false, false, Tallyhop::SENDING_USER_ID_STATE},
        {Tallyhop::CREATING_USER_STATE, false, false, false, false, Tallyhop::CREATING_USER_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " usable " << c.usable);
        Tallyhop& t = makeClient(c.state, 0, c.usable);
        auto row = veske::Button::create<PitchwrightPromoButton>(t);
        EXPECT_EQ(t.contentInFlight(), c.contentOnCreation);
        row->press();
        EXPECT_EQ(t.contentInFlight(), c.contentAfterPress);
        EXPECT_EQ(t.newUserInFlight(), c.registrationAfterPress);
        EXPECT_EQ(t.advertState(), c.stateAfterPress);
        row->dispose();
    }
}

TEST_F(PitchwrightRowTest, ADisposedRowNoLongerPaysTheClientsMessages) {
    Tallyhop& t = makeClient(Tallyhop::READY_TO_CLAIM_STATE, kCredit);
    auto row = veske::Button::create<PitchwrightPromoButton>(t);
    const int before = diamonds();
    row->dispose();
    // With a row still listening, a message to a client ready to claim pays ten diamonds, so an
    // unchanged balance shows that dispose() took its listener off.
    t.onMsgReceived_Sig.dispatch(Tallyhop::READY_TO_CLAIM_STATE, platform::Value());
    t.onRequestFailed_Sig.dispatch();
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(t.getReward(), kCredit) << "the client lives on with its credit";
}

} // namespace
