// Rewarded videos for rewards over the scripted extension: the crediting table, which event each
// play sends, nothing at all without a video, and credits that are on the device at once.
#include "game/mobile/monetization/RewardedVideoUtils.hpp"

#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "support/ScriptedAds.hpp"
#include "support/TempStoreRoot.hpp"
#include "veske/engine/Game.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using rinkmash::RewardedVideoUtils;

class RewardedVideoUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { startModel(); }
    void TearDown() override {
        // The tracker's random source and sink capture the fixture, so they are removed first.
        // Game is reset before the model whose stats and user data it was given.
        rinkmash::Tracker::reset();
        veske::Game::reset();
        model.reset();
    }
    // Builds a model on the current store root and connects it to Game and Tracker. Calling it
    // again after a registry reset acts as a restart of the game, so it first lets go of the old
    // model.
    void startModel() {
        veske::Game::reset();
        model.reset();
        rinkmash::GameModel::Options options;
        options.timers = &modelTimers;
        model = rinkmash::GameModel::start(options);
        veske::Game::setStats(model->stats);
        veske::Game::setUserData(model->userData);
        // Reads the draw field at each call, so a test can change the sampling after the model has
        // started.
        rinkmash::Tracker::setRandom([this] { return draw; });
        rinkmash::Tracker::setSink([this](const rinkmash::Tracker::Event& e) {
            // An event becomes one line, such as "RewardedVideoForCoins coins 150", with "-" in
            // place of a missing label.
            events.push_back(e.category + " " + e.action + " " + e.label.value_or("-"));
        });
    }
    int coins() const { return model->stats->currency_Coin(); }
    int diamonds() const { return model->stats->currency_Diamond(); }
    int items(const char* id) const { return model->userData->getBonusAmount(id); }

    // Declared first and therefore destroyed last, so the store folder outlasts the ads and the
    // model.
    testsupport::TempStoreRoot root;
    testsupport::ScriptedAds ads;
    // The model is given the address of this queue, so it has to be declared before the model.
    platform::TimerQueue modelTimers;
    std::unique_ptr<rinkmash::GameModel> model;
    double draw = 0.0;
    std::vector<std::string> events;
};

enum class Op { Base, Multiple, Bonus };

// The coins, diamonds and antifreeze fields are the expected gains, not balances.
struct CreditCase {
    const char* name;
    Op op;
    const char* id;
    int amount;
    bool watched;
    int coins;
    int diamonds;
    int antifreeze;
    const char* event;
};

void PrintTo(const CreditCase& c, std::ostream* os) {
    *os << c.name;
}

class Crediting : public RewardedVideoUtilsTest, public ::testing::WithParamInterface<CreditCase> {};

// Plays one video through the method chosen by op and ends it as the case says. Credits are
// measured as differences, so the balances a new model starts with do not matter.
TEST_P(Crediting, PaysOnlyAWatchedVideoThenSendsTheEventThenCallsBack) {
    const auto& c = GetParam();
    ads.deliver();
    const int coins0 = coins(), diamonds0 = diamonds(), antifreeze0 = items("antifreeze");
    std::optional<bool> outcome;
    // Stays at -1 if the callback never runs. The callback stores how many events were out by
    // then, and 1 shows that the event went first.
    int eventsAtCallback = -1;
    auto cb = [&](bool completed) {
        outcome = completed;
        eventsAtCallback = static_cast<int>(events.size());
    };
    RewardedVideoUtils::WindowPtr view;
    switch (c.op) {
    case Op::Base:
        view = RewardedVideoUtils::showVideoForBaseCurrency(c.id, c.amount, "RewardedVideoForCoins", cb);
        break;
    case Op::Multiple:
        // The multiplier 3 goes into the event label only. The amount is paid as given, so 689
        // adds 689 coins and not 2067.
        view = RewardedVideoUtils::showVideoForCoinsMultiple(c.id, c.amount, 3, "RewardedVideoForCoins", cb);
        break;
    case Op::Bonus:
        view = RewardedVideoUtils::showVideoForBonus(c.id, c.amount, "RewardedVideoForBonus", cb);
        break;
    }
    EXPECT_TRUE(view) << "the play hands back its view";
    // Showing the video must not call back yet; the outcome is set when the video ends.
    EXPECT_FALSE(outcome);
    c.watched ? ads.watchToEnd() : ads.closeEarly();
    EXPECT_EQ(coins() - coins0, c.coins);
    EXPECT_EQ(diamonds() - diamonds0, c.diamonds);
    EXPECT_EQ(items("antifreeze") - antifreeze0, c.antifreeze);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front(), c.event);
    EXPECT_EQ(outcome, std::optional<bool>(c.watched));
    EXPECT_EQ(eventsAtCallback, 1) << "the event goes out before the callback";
    // The sound is muted once for the video and restored once, also when the video is closed
    // early.
    EXPECT_EQ(ads.mutes, (std::vector<bool>{true, false}));
}

// The event goes out in all rows, including the videos closed early and the unknown ids. An
// unknown currency or item still calls back with true, since the video was watched, but changes
// none of the three balances.
INSTANTIATE_TEST_SUITE_P(
    Table, Crediting,
    ::testing::Values(
        CreditCase{"Coins", Op::Base, "coins", 150, true, 150, 0, 0, "RewardedVideoForCoins coins 150"},
        CreditCase{"Diamonds", Op::Base, "diamonds", 5, true, 0, 5, 0, "RewardedVideoForCoins diamonds 5"},
        CreditCase{"AnItem", Op::Bonus, "antifreeze", 3, true, 0, 0, 3, "RewardedVideoForBonus antifreeze 3"},
        CreditCase{"DiamondsAsBonus", Op::Bonus, "diamonds", 2, true, 0, 2, 0,
                   "RewardedVideoForBonus diamonds 2"},
        CreditCase{"MultipliedCoins", Op::Multiple, "coins", 689, true, 689, 0, 0,
                   "RewardedVideoForCoins 3x 689"},
        CreditCase{"AmountZero", Op::Base, "coins", 0, true, 0, 0, 0, "RewardedVideoForCoins coins 0"},
        CreditCase{"ClosedEarly", Op::Base, "coins", 150, false, 0, 0, 0, "RewardedVideoForCoins coins 150"},
        CreditCase{"ItemClosedEarly", Op::Bonus, "antifreeze", 3, false, 0, 0, 0,
                   "RewardedVideoForBonus antifreeze 3"},
        CreditCase{"UnknownCurrency", Op::Base, "gold", 150, true, 0, 0, 0, "RewardedVideoForCoins gold 150"},
        CreditCase{"UnknownItem", Op::Bonus, "jetpack", 3, true, 0, 0, 0, "RewardedVideoForBonus jetpack 3"}),
    [](const ::testing::TestParamInfo<CreditCase>& p) { return std::string(p.param.name); });

// With the default draw of 0.0 the crediting table sees events from all three methods. At 0.5 the
// base currency and bonus events are sampled out, and only "2x 10" remains.
TEST_F(RewardedVideoUtilsTest, OnlyTheMultipliedCoinsEventEscapesSampling) {
    draw = 0.5;
    for (int op = 0; op < 3; ++op) {
        ads.deliver();
        if (op == 0) {
            RewardedVideoUtils::showVideoForBaseCurrency("coins", 10, "RewardedVideoForCoins");
        } else if (op == 1) {
            RewardedVideoUtils::showVideoForCoinsMultiple("coins", 10, 2, "RewardedVideoForCoins");
        } else {
            RewardedVideoUtils::showVideoForBonus("antiall", 2, "RewardedVideoForBonus");
        }
        ads.watchToEnd();
    }
    EXPECT_EQ(events, std::vector<std::string>{"RewardedVideoForCoins 2x 10"});
}

// No video has been delivered, so each call must return an empty view and leave no trace: no
// callback, event, mute or show request, even after the queue has settled.
TEST_F(RewardedVideoUtilsTest, WithoutAVideoNothingHappensAtAll) {
    EXPECT_FALSE(RewardedVideoUtils::isVideoAvailable());
    bool called = false;
    auto cb = [&](bool) { called = true; };
    EXPECT_FALSE(RewardedVideoUtils::showVideoForBaseCurrency("coins", 150, "RewardedVideoForCoins", cb));
    EXPECT_FALSE(RewardedVideoUtils::showVideoForCoinsMultiple("coins", 150, 2, "RewardedVideoForCoins", cb));
    EXPECT_FALSE(RewardedVideoUtils::showVideoForBonus("antiall", 2, "RewardedVideoForBonus", cb));
    EXPECT_FALSE(RewardedVideoUtils::showVideo([&](bool, const platform::Value&) { called = true; }));
    ads.settle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ads.mutes.empty());
    EXPECT_EQ(ads.extension->count("showRewardedVideo"), 0);
}

// The params are handed back to the callback untouched and are not read as a reward, so the amount
// of 100 in them adds no coins and sends no event.
TEST_F(RewardedVideoUtilsTest, APlainVideoCreditsNothingAndReturnsTheCallersParams) {
    ads.deliver();
    const int coins0 = coins();
    std::string got;
    RewardedVideoUtils::showVideo(
        [&](bool completed, const platform::Value& p) {
            got = (completed ? "true " : "false ") + p.get("currency").asString();
        },
        platform::Value::object({{"currency", "coins"}, {"amount", 100}}));
    ads.watchToEnd();
    EXPECT_EQ(got, "true coins");
    EXPECT_EQ(coins(), coins0);
    EXPECT_TRUE(events.empty());
}

// The test keeps its own pointer to the view, so it can see that the view is disposed when the
// video ends although nobody opened it.
TEST_F(RewardedVideoUtilsTest, TheReturnedViewIsReleasedWhenTheVideoEndsUnopened) {
    ads.deliver();
    auto view = RewardedVideoUtils::showVideoForBaseCurrency("coins", 10, "RewardedVideoForCoins");
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->disposed());
    ads.watchToEnd();
    EXPECT_TRUE(view->disposed());
}

TEST_F(RewardedVideoUtilsTest, AVideoThatNeverShowsEndsFalseAndTheNextOneCanPlay) {
    ads.deliver();
    std::vector<bool> outcomes;
    RewardedVideoUtils::showVideoForBaseCurrency("coins", 10, "RewardedVideoForCoins",
                                                 [&](bool c) { outcomes.push_back(c); });
    // The extension reports nothing after the show request, so the timeout alone ends the play. It
    // has to report false and bring the sound back, or the game would stay muted and waiting.
    ads.advance(veske::BasicRewardedVideoMediator::SHOW_TIMEOUT_MS);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(ads.mutes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(RewardedVideoUtils::isVideoAvailable());
    // The first load belongs to the abandoned video and the second to its replacement.
    EXPECT_EQ(ads.extension->count("loadRewardedVideo"), 2)
        << "the abandoned video makes room for a new load";
    ads.deliver();
    ASSERT_TRUE(RewardedVideoUtils::showVideoForBaseCurrency("coins", 10, "RewardedVideoForCoins",
                                                             [&](bool c) { outcomes.push_back(c); }));
    ads.watchToEnd();
    // The first play adds no further outcome when the second one ends.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_EQ(ads.extension->count("showRewardedVideo"), 2);
}

// The test never saves anything itself, so the credits can survive the restart below only if the
// crediting calls stored them.
TEST_F(RewardedVideoUtilsTest, EveryCreditIsOnTheDeviceAtOnce) {
    ads.deliver();
    const int coins0 = coins();
    const int antiall0 = items("antiall");
    RewardedVideoUtils::showVideoForCoinsMultiple("coins", 300, 2, "RewardedVideoForCoins");
    ads.watchToEnd();
    ads.deliver();
    RewardedVideoUtils::showVideoForBonus("antiall", 4, "RewardedVideoForBonus");
    ads.watchToEnd();
    // A new run on the same device.
    platform::Storage::resetRunRegistry();
    // With the registry cleared, the new model has to load from the store folder instead of using
    // objects that are still open. It must find 300 more coins, not 600, since the multiplier does
    // not change the amount paid.
    startModel();
    EXPECT_EQ(coins(), coins0 + 300);
    EXPECT_EQ(items("antiall"), antiall0 + 4);
}

} // namespace
