/*
 * Runs the bonus lines of the after-level panel with scripted video ads and checks what they show
 * and what they pay. attach fixes the offers through prepared draws, deliver makes a video ready,
 * a press starts it, and closeEarly or watchToEnd decides whether anything is given. The coins
 * offer builds on the amount from setBonusCash, so that is set before the press.
 */
#include "game/cupmatch/CupPanelLines.hpp"

#include "game/cupmatch/BonusImage.hpp"
#include "game/cupmatch/NetworkState.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/level/AfterLevelWindow.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "support/ScriptedAds.hpp"
#include "support/TempStoreRoot.hpp"
#include "veske/engine/Game.hpp"

#include <gtest/gtest.h>

using namespace rinkmash;

namespace {

class CupPanelLinesTest : public ::testing::Test {
protected:
    // The stats and user data are handed to veske::Game before the panel is built, so they are in
    // place while it is set up.
    void SetUp() override {
        matchtest::app();
        matchtest::loadAssets();
        PlayerSetup::clearCache();
        GameModel::Options options;
        options.timers = &timers;
        model = GameModel::start(options);
        veske::Game::setStats(model->stats);
        veske::Game::setUserData(model->userData);
        Tracker::setRandom([] { return 0.0; });
        Tracker::setSink([this](const Tracker::Event& e) { events.push_back(e.category + " " + e.action); });
        panel = std::make_shared<AfterLevelWindow>(LevelSettings::getLevelSettings(1, 2, 0), "SWEDEN",
                                                   "CANADA", 336);
    }
    // Goes from the dependent to the owner: the lines before the panel they are attached to, and
    // the references in veske::Game before the model they came from.
    void TearDown() override {
        NetworkState::setConnected(false);
        Tracker::reset();
        lines.reset();
        panel->dispose();
        veske::Game::reset();
        model.reset();
    }
    // Offers drawn from a fixed sequence: the item, its amount, then the coins' multiplier.
    void attach(std::vector<double> draws) {
        // The lambda owns its copy of the draws and its own position, so it stays valid after
        // attach returns. Past the end it starts again, so {0.0} yields 0.0 for each draw; the
        // list must not be empty, since its size is the divisor.
        lines = CupPanelLines::attach(
            *panel, [draws, i = std::size_t(0)]() mutable { return draws[i++ % draws.size()]; });
    }
    int coins() const { return model->stats->currency_Coin(); }

    testsupport::TempStoreRoot root;
    testsupport::ScriptedAds ads;
    platform::TimerQueue timers;
    std::unique_ptr<GameModel> model;
    std::shared_ptr<AfterLevelWindow> panel;
    std::shared_ptr<CupPanelLines> lines;
    std::vector<std::string> events;
};

TEST_F(CupPanelLinesTest, TheOnlineLineSaysWhatIsPaidOrWhatWouldBe) {
    attach({0.0});
    lines->setOnlineCash(200);
    EXPECT_EQ(lines->onlineText(), "Online Bonus: 0 (Available: 200)");
    NetworkState::setConnected(true);
    // The amount is set again after the connection changes, and the text is then the one for a
    // bonus that is paid. Offline the same 200 stands in brackets and the paid part reads 0.
    lines->setOnlineCash(200);
    EXPECT_EQ(lines->onlineText(), "Online Bonus: 200");
    lines->setBonusCash(230);
    EXPECT_EQ(lines->bonusCashDisplay->cash(), 230);
}

TEST_F(CupPanelLinesTest, TheCoinsVideoPaysTheMultipleLessOneOnceAndOnlyWhenWatched) {
    attach({0.7, 0.5, 0.5});
    // Comes from the third draw: 0.5 gives a multiplier of 3, while 0.9 gives 4 in the last test.
    EXPECT_EQ(lines->bonusCashMultiplier, 3);
    lines->setBonusCash(230);
    EXPECT_FALSE(lines->watchAdForCoinsBtn->enabled()) << "no video loaded";
    EXPECT_TRUE(lines->watchAdForCoinsBtn->visible());
    ads.deliver();
    EXPECT_TRUE(lines->watchAdForCoinsBtn->enabled()) << "the loaded video refreshes the offers";

    const int before = coins();
    lines->watchAdForCoins();
    EXPECT_FALSE(lines->watchAdForCoinsBtn->enabled()) << "no second press while the video runs";
    EXPECT_FALSE(lines->watchAdForBonusBtn->enabled());
    ads.closeEarly();
    EXPECT_EQ(coins(), before) << "a video not watched to the end pays nothing";
    EXPECT_TRUE(lines->watchAdForCoinsBtn->visible());
    EXPECT_EQ(events.back(), "RewardedVideoForCoins 3x") << "the event goes out all the same";
    // The video closed early is used up, so another has to be delivered before the button can be
    // pressed again.
    ads.deliver();
    EXPECT_TRUE(lines->watchAdForCoinsBtn->enabled());
    lines->watchAdForCoins();
    ads.watchToEnd();
    // 230 * 3 - 1 = 689: the multiple of the bonus cash less a single coin, not less the 230
    // already shown.
    EXPECT_EQ(coins(), before + 689);
    EXPECT_TRUE(lines->watchedAdForCoins);
    EXPECT_FALSE(lines->watchAdForCoinsBtn->visible());
    EXPECT_EQ(events.back(), "RewardedVideoForCoins 3x");
}

TEST_F(CupPanelLinesTest, TheItemVideoRaisesTheCountThatTheCountersShow) {
    attach({0.7, 0.5, 0.5});
    ASSERT_EQ(lines->videoBonusType, "antiall");
    ASSERT_EQ(lines->videoBonusAmount, 4);
    // Made before the video, so it has to pick up the change from the user data by itself; the
    // test does not refresh it.
    BonusImage counter("antiall", model->userData);
    ads.deliver();
    lines->watchAdForBonus();
    ads.watchToEnd();
    // The user data held 3 of this item and the video adds the 4 drawn above.
    EXPECT_EQ(model->userData->getBonusAmount("antiall"), 7);
    EXPECT_EQ(counter.shownAmount(), 7);
    EXPECT_FALSE(lines->watchAdForBonusBtn->visible());
    counter.dispose();
}

TEST_F(CupPanelLinesTest, AVideoThatEndsAfterThePanelIsGoneTouchesNothingOfIt) {
    attach({0.1, 0.9, 0.9});
    ads.deliver();
    lines->setBonusCash(100);
    lines->watchAdForCoins();
    std::weak_ptr<CupPanelLines> weak = lines;
    lines->dispose();
    lines.reset();
    // Proves that the running video keeps no owning pointer to the lines; otherwise they would
    // live on until it ended.
    EXPECT_TRUE(weak.expired());
    const int before = coins();
    ads.watchToEnd();
    // The amount must survive without the lines: 100 * 4 - 1 = 399, from the bonus cash and
    // multiplier in force at the press.
    EXPECT_EQ(coins(), before + 100 * 4 - 1) << "the video was watched: it still pays";
}

} // namespace
