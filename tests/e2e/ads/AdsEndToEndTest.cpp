// The real game, headless, with the desktop's video stand-in switched on in config.json: a cup match
// to the final whistle, the after-match panel's coins video watched to the end (paid once, on the
// device at once, found by the next start) and the same video closed early (nothing paid).
#include "e2e/support/GameRun.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/cupmatch/CupPanelLines.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/ResultsScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ControlsWindow.hpp"
#include "platform/app/App.hpp"
#include "platform/services/ads/AdDesktopExtension.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

using namespace rinkmash;
using e2e::GameRun;

constexpr int FPS = 60;

std::shared_ptr<GameStats> stats() {
    return veske::Game::statsAs<GameStats>();
}

platform::AdDesktopExtension* ads() {
    return dynamic_cast<platform::AdDesktopExtension*>(AdMobUtils::extension().get());
}

// The way into a cup match, kept in one place: the user's country, a new cup, and the match
// screen asked for the cup's next match as the results screen asks for it.
std::shared_ptr<CupLevel> startCupMatch(GameRun& run) {
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    if (!user || !Cup::choosePlayer("CANADA")) {
        return nullptr;
    }
    Cup::reset();
    stats()->resetStatsForNewCup();
    user->flushData();
    auto* manager = run.manager();
    // The match draws from the shared fast stream too: the same match every run.
    baseutils::Utils::fastrandomseed = 424242;
    manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVEL, ResultsScreen::nextMatchParams());
    if (!run.stepUntil([&] { return run.active() == veske::ScreenNavID::SCREEN_LEVEL; }, 120)) {
        return nullptr;
    }
    auto screen = std::dynamic_pointer_cast<veske::ALevelScreen>(manager->activeScreen());
    auto level = screen ? std::dynamic_pointer_cast<CupLevel>(screen->currentLevel()) : nullptr;
    // The first cup match shows the controls at the kick-off; play waits for its OK.
    if (level && run.stepUntil([&] { return level->openedExtWindow() != nullptr; }, FPS)) {
        if (auto controls = std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow())) {
            run.app->step(40); // its entry animation
            run.tap(*controls->okButton());
        }
    }
    return level;
}

// The match to its final whistle and the after-match panel slid up.
bool toTheWhistle(GameRun& run, CupLevel& level) {
    return run.stepUntil([&] { return level.matchEnded(); }, FPS * 90) &&
           run.stepUntil([&] { return level.afterLevelWindow->slidIn(); }, FPS * 3);
}

class AdsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(data.path / "config.json") << R"({"ads": {"desktopVideo": true, "loadDelayMs": 500}})";
    }
    // One start of the game on the test's data folder, up to the main menu.
    GameRun::Options options() const {
        GameRun::Options o;
        o.data = data.path;
        o.seed = 11;
        return o;
    }
    // What the next start of the game finds in the wallet.
    int coinsAtNextStart() {
        GameRun run(options());
        return run.reachMenu() && stats() ? stats()->currency_Coin() : -1;
    }

    e2e::TempDir data{"rinkmash-ads-e2e"};
};

TEST_F(AdsEndToEnd, TheCoinsVideoWatchedToTheEndPaysOnceAndIsSaved) {
    int paid = 0;
    int coinsAfter = 0;
    {
        GameRun run(options());
        ASSERT_TRUE(run.reachMenu());
        ASSERT_TRUE(AdMobUtils::initialized()) << "config.json switched the video stand-in on";
        ASSERT_TRUE(ads());
        auto level = startCupMatch(run);
        ASSERT_TRUE(level && level->isCupMatch());
        ASSERT_TRUE(toTheWhistle(run, *level)) << "no final whistle";
        run.app->step(FPS * 2);
        auto& lines = *level->panelLines;
        ASSERT_TRUE(lines.watchAdForCoinsBtn->visible());
        ASSERT_TRUE(lines.watchAdForCoinsBtn->enabled()) << "the video loaded at start-up";
        paid = lines.bonusCashAmount * lines.bonusCashMultiplier - 1;
        ASSERT_GT(paid, 0);
        std::cout << "coins video offer: " << lines.bonusCashAmount << " x " << lines.bonusCashMultiplier
                  << " - 1 = " << paid << " (coin line " << lines.bonusCashDisplay->cash() << ")\n";
        const int before = stats()->currency_Coin();
        run.shot("ads-panel-offers.png");

        run.tap(*lines.watchAdForCoinsBtn);
        run.app->step(FPS);
        ASSERT_TRUE(ads()->overlay()) << "the video is on screen";
        EXPECT_TRUE(run.engine()->soundMuteOverride()) << "the game is silent while it plays";
        EXPECT_EQ(run.engine()->soundControlState(), 0) << "and the user's setting untouched";
        EXPECT_FALSE(lines.watchAdForCoinsBtn->enabled());
        run.shot("ads-video-over-panel.png");
        // The panel under the video takes no touch.
        run.tap(*lines.watchAdForBonusBtn);
        run.tap(*level->afterLevelWindow->nextBtn);
        EXPECT_EQ(run.active(), veske::ScreenNavID::SCREEN_LEVEL);

        run.app->step(FPS * platform::AdDesktopExtension::VIDEO_SECONDS);
        EXPECT_EQ(ads()->overlay()->countdownText(), "Reward granted");
        run.tap(*ads()->overlay()->closeButton());
        run.app->step(5);
        EXPECT_FALSE(ads()->overlay());
        EXPECT_FALSE(run.engine()->soundMuteOverride());
        EXPECT_EQ(stats()->currency_Coin() - before, paid);
        EXPECT_TRUE(lines.watchedAdForCoins);
        EXPECT_FALSE(lines.watchAdForCoinsBtn->visible()) << "a watched offer goes";
        EXPECT_FALSE(lines.watchedAdForBonus);

        // Nothing more is paid however long the panel stays up.
        run.app->step(FPS * 3);
        EXPECT_EQ(stats()->currency_Coin() - before, paid);
        coinsAfter = stats()->currency_Coin();
    }
    EXPECT_EQ(coinsAtNextStart(), coinsAfter) << "the video's coins were on the device at once";
}

TEST_F(AdsEndToEnd, TheCoinsVideoClosedEarlyPaysNothing) {
    int coinsAfter = 0;
    {
        GameRun run(options());
        ASSERT_TRUE(run.reachMenu());
        auto level = startCupMatch(run);
        ASSERT_TRUE(level);
        ASSERT_TRUE(toTheWhistle(run, *level));
        run.app->step(FPS * 2);
        auto& lines = *level->panelLines;
        ASSERT_TRUE(lines.watchAdForCoinsBtn->enabled());
        const int before = stats()->currency_Coin();
        run.tap(*lines.watchAdForCoinsBtn);
        run.app->step(FPS * 2);
        ASSERT_TRUE(ads()->overlay());
        run.tap(*ads()->overlay()->closeButton());
        run.app->step(FPS * 10);
        EXPECT_FALSE(ads()->overlay());
        EXPECT_FALSE(run.engine()->soundMuteOverride());
        EXPECT_EQ(stats()->currency_Coin(), before);
        EXPECT_FALSE(lines.watchedAdForCoins);
        EXPECT_TRUE(lines.watchAdForCoinsBtn->visible()) << "the offer stays";
        EXPECT_TRUE(lines.watchAdForCoinsBtn->enabled()) << "a new video loaded after the close";
        coinsAfter = stats()->currency_Coin();
    }
    EXPECT_EQ(coinsAtNextStart(), coinsAfter);
}

TEST_F(AdsEndToEnd, WithoutConfigurationThereAreNoAds) {
    std::filesystem::remove(data.path / "config.json");
    GameRun run(options());
    ASSERT_TRUE(run.reachMenu());
    EXPECT_FALSE(AdMobUtils::initialized());
    EXPECT_FALSE(ads());
    auto level = startCupMatch(run);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->panelLines->watchAdForCoinsBtn->enabled()) << "the offers stay greyed out";
}

} // namespace
