// The real game, headless, with the desktop's video stand-in switched on in config.json: a cup match
// to the final whistle, the after-match panel's coins video watched to the end (paid once, on the
// device at once, found by the next start) and the same video closed early (nothing paid).
#include "baseutils/utils/Utils.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/screen/ResultsScreen.hpp"
#include "game/window/ControlsWindow.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "game/cupmatch/CupPanelLines.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/main/StartGame.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/ads/AdDesktopExtension.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>

#include <unistd.h>

namespace {

using namespace rinkmash;

constexpr int FPS = 60;

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& stem)
        : path(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path shotPath(const std::string& file, const TempDir& fallback) {
    const char* dir = std::getenv("RINKMASH_SHOT_DIR");
    return (dir != nullptr ? std::filesystem::path(dir) : fallback.path) / file;
}

// One start of the game on a headless app, up to the main menu.
class GameRun {
public:
    GameRun() {
        platform::AppOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        app = std::make_unique<platform::App>(options);
        app->setRenderFrames(false);
        game = startGame(*app);
        stepUntil([this] { return active() == "scr_menu"; }, 600);
    }
    ~GameRun() {
        game.reset();
        shutdownGame();
        app.reset();
    }
    veske::VeskEngine* engine() const { return game->engine(); }
    std::string active() const {
        auto* e = game->engine();
        auto* m = e ? e->screenManager().get() : nullptr;
        return m && m->activeScreenName() ? *m->activeScreenName() : std::string();
    }
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            app->step(1);
        }
        return done();
    }
    // A finger on the middle of the object, as the player's.
    void tap(const platform::DisplayObject& target) {
        const auto b = target.getBounds(nullptr);
        const auto& stage = engine()->stage();
        const auto& vp = stage->viewPort();
        const float px = float(vp.x + (b.x + b.width / 2) * vp.width / stage->stageWidth());
        const float py = float(vp.y + (b.y + b.height / 2) * vp.height / stage->stageHeight());
        app->injectTouch({0, platform::TouchInput::Phase::Down, px, py});
        app->step(1);
        app->injectTouch({0, platform::TouchInput::Phase::Up, px, py});
        app->step(1);
    }
    std::shared_ptr<GameStats> stats() const { return veske::Game::statsAs<GameStats>(); }
    platform::AdDesktopExtension* ads() const {
        return dynamic_cast<platform::AdDesktopExtension*>(AdMobUtils::extension().get());
    }

    // The way into a cup match, kept in one place: the user's country, a new cup, and the match
    // screen asked for the cup's next match as the results screen asks for it.
    std::shared_ptr<CupLevel> startCupMatch() {
        auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
        if (!user || !Cup::choosePlayer("CANADA")) {
            return nullptr;
        }
        Cup::reset();
        stats()->resetStatsForNewCup();
        user->flushData();
        auto manager = engine()->screenManager();
        // The match draws from the shared fast stream too: the same match every run.
        baseutils::Utils::fastrandomseed = 424242;
        manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVEL, ResultsScreen::nextMatchParams());
        if (!stepUntil([this] { return active() == "scr_level"; }, 120)) {
            return nullptr;
        }
        auto screen = std::dynamic_pointer_cast<veske::ALevelScreen>(manager->activeScreen());
        auto level = screen ? std::dynamic_pointer_cast<CupLevel>(screen->currentLevel()) : nullptr;
        // The first cup match shows the controls at the kick-off; play waits for its OK.
        if (level && stepUntil([&] { return level->openedExtWindow() != nullptr; }, FPS)) {
            if (auto controls = std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow())) {
                app->step(40); // its entry animation
                tap(*controls->okButton());
            }
        }
        return level;
    }
    // The match to its final whistle and the after-match panel slid up.
    bool toTheWhistle(CupLevel& level) {
        return stepUntil([&] { return level.matchEnded(); }, FPS * 90) &&
               stepUntil([&] { return level.afterLevelWindow->slidIn(); }, FPS * 3);
    }

    std::unique_ptr<platform::App> app;
    std::unique_ptr<DelayForResolution> game;
};

class AdsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data.path);
        platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
        setenv("RINKMASH_LANGUAGES", "en-US", 1);
        baseutils::Utils::setSystemRandomSource([rng = std::mt19937(11)]() mutable {
            return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        });
        std::ofstream(data.path / "config.json") << R"({"ads": {"desktopVideo": true, "loadDelayMs": 500}})";
    }
    void TearDown() override {
        baseutils::Utils::setSystemRandomSource({});
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        platform::PackageFiles::setRoot({});
        unsetenv("RINKMASH_LANGUAGES");
    }
    // What the next start of the game finds in the wallet.
    int coinsAtNextStart() {
        platform::Storage::resetRunRegistry();
        GameRun run;
        return run.stats() ? run.stats()->currency_Coin() : -1;
    }

    TempDir data{"rinkmash-ads-e2e"};
};

TEST_F(AdsEndToEnd, TheCoinsVideoWatchedToTheEndPaysOnceAndIsSaved) {
    int paid = 0;
    int coinsAfter = 0;
    {
        GameRun run;
        ASSERT_EQ(run.active(), "scr_menu");
        ASSERT_TRUE(AdMobUtils::initialized()) << "config.json switched the video stand-in on";
        ASSERT_TRUE(run.ads());
        auto level = run.startCupMatch();
        ASSERT_TRUE(level && level->isCupMatch());
        ASSERT_TRUE(run.toTheWhistle(*level)) << "no final whistle";
        run.app->step(FPS * 2);
        auto& lines = *level->panelLines;
        ASSERT_TRUE(lines.watchAdForCoinsBtn->visible());
        ASSERT_TRUE(lines.watchAdForCoinsBtn->enabled()) << "the video loaded at start-up";
        paid = lines.bonusCashAmount * lines.bonusCashMultiplier - 1;
        ASSERT_GT(paid, 0);
        std::cout << "coins video offer: " << lines.bonusCashAmount << " x " << lines.bonusCashMultiplier
                  << " - 1 = " << paid << " (coin line " << lines.bonusCashDisplay->cash() << ")\n";
        const int before = run.stats()->currency_Coin();
        ASSERT_TRUE(run.app->screenshot(shotPath("ads-panel-offers.png", data).string()));

        run.tap(*lines.watchAdForCoinsBtn);
        run.app->step(FPS);
        ASSERT_TRUE(run.ads()->overlay()) << "the video is on screen";
        EXPECT_TRUE(run.engine()->soundMuteOverride()) << "the game is silent while it plays";
        EXPECT_EQ(run.engine()->soundControlState(), 0) << "and the user's setting untouched";
        EXPECT_FALSE(lines.watchAdForCoinsBtn->enabled());
        ASSERT_TRUE(run.app->screenshot(shotPath("ads-video-over-panel.png", data).string()));
        // The panel under the video takes no touch.
        run.tap(*lines.watchAdForBonusBtn);
        run.tap(*level->afterLevelWindow->nextBtn);
        EXPECT_EQ(run.active(), "scr_level");

        run.app->step(FPS * platform::AdDesktopExtension::VIDEO_SECONDS);
        EXPECT_EQ(run.ads()->overlay()->countdownText(), "Reward granted");
        run.tap(*run.ads()->overlay()->closeButton());
        run.app->step(5);
        EXPECT_FALSE(run.ads()->overlay());
        EXPECT_FALSE(run.engine()->soundMuteOverride());
        EXPECT_EQ(run.stats()->currency_Coin() - before, paid);
        EXPECT_TRUE(lines.watchedAdForCoins);
        EXPECT_FALSE(lines.watchAdForCoinsBtn->visible()) << "a watched offer goes";
        EXPECT_FALSE(lines.watchedAdForBonus);

        // Nothing more is paid however long the panel stays up.
        run.app->step(FPS * 3);
        EXPECT_EQ(run.stats()->currency_Coin() - before, paid);
        coinsAfter = run.stats()->currency_Coin();
    }
    EXPECT_EQ(coinsAtNextStart(), coinsAfter) << "the video's coins were on the device at once";
}

TEST_F(AdsEndToEnd, TheCoinsVideoClosedEarlyPaysNothing) {
    int coinsAfter = 0;
    {
        GameRun run;
        auto level = run.startCupMatch();
        ASSERT_TRUE(level);
        ASSERT_TRUE(run.toTheWhistle(*level));
        run.app->step(FPS * 2);
        auto& lines = *level->panelLines;
        ASSERT_TRUE(lines.watchAdForCoinsBtn->enabled());
        const int before = run.stats()->currency_Coin();
        run.tap(*lines.watchAdForCoinsBtn);
        run.app->step(FPS * 2);
        ASSERT_TRUE(run.ads()->overlay());
        run.tap(*run.ads()->overlay()->closeButton());
        run.app->step(FPS * 10);
        EXPECT_FALSE(run.ads()->overlay());
        EXPECT_FALSE(run.engine()->soundMuteOverride());
        EXPECT_EQ(run.stats()->currency_Coin(), before);
        EXPECT_FALSE(lines.watchedAdForCoins);
        EXPECT_TRUE(lines.watchAdForCoinsBtn->visible()) << "the offer stays";
        EXPECT_TRUE(lines.watchAdForCoinsBtn->enabled()) << "a new video loaded after the close";
        coinsAfter = run.stats()->currency_Coin();
    }
    EXPECT_EQ(coinsAtNextStart(), coinsAfter);
}

TEST_F(AdsEndToEnd, WithoutConfigurationThereAreNoAds) {
    std::filesystem::remove(data.path / "config.json");
    GameRun run;
    EXPECT_FALSE(AdMobUtils::initialized());
    EXPECT_FALSE(run.ads());
    auto level = run.startCupMatch();
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->panelLines->watchAdForCoinsBtn->enabled()) << "the offers stay greyed out";
}

} // namespace
