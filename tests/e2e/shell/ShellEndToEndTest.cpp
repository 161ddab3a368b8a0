// The real app, headless, from the preloader to the main menu and around every screen, with a
// fresh data folder and the test's own package.
#include "e2e/shell/FixturePackage.hpp"
#include "e2e/support/GameRun.hpp"

#include "baseutils/locale/LocaleManager.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/main/StartGame.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "game/window/CloseAppConfirmWindow.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/achievement/DefaultAchmntPopUp.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// A window with an OK button that closes it.
class OkWindow : public veske::ExternalWindow {
public:
    explicit OkWindow(std::string name) { setName(std::move(name)); }
    veske::ButtonPtr ok;

protected:
    void initialize() override {
        graphics->addChild(std::make_shared<platform::Quad>(300, 160, 0x1E2240));
        ok = veske::Button::create(nullptr, nullptr, nullptr,
                                   std::make_shared<platform::Quad>(220, 56, 0x2F6FE4), "",
                                   veske::GameEvent::CLOSE_WINDOW);
        ok->setPosition(40, 60);
        graphics->addChild(ok);
        centerGraphics();
    }
};

using e2e::GameRun;
using e2e::TempDir;

// The shell runs on its own small package unless a test asks for the built one.
GameRun::Options fixtureOptions(const TempDir& package, const char* languages = "cs-CZ,en-US") {
    GameRun::Options o;
    o.package = shelltest::writeFixturePackage(package.path);
    o.languages = languages;
    return o;
}

// The error reports of a run ("EID:" events; their stack traces follow them) but those the small
// package makes by design: it carries only the pictures and texts the shell needs and no fonts, so
// the game names the pictures and the texts it lacks (a line each) and every font file.
std::vector<std::string> beyondTheFixturesGaps(const std::vector<std::string>& errors) {
    std::vector<std::string> rest;
    for (const auto& e : errors) {
        const bool report = e.find("EID:") != std::string::npos;
        const bool pictures = e.find("in the package; placeholders stand in for them") != std::string::npos;
        const bool texts = e.find("/locale.txt: it lacks") != std::string::npos;
        const bool fonts =
            e.find("msg:fonts/") != std::string::npos &&
            e.find(": no such file; its text falls back to the default face") != std::string::npos;
        if (report && !pictures && !texts && !fonts) {
            rest.push_back(e);
        }
    }
    return rest;
}

TEST(ShellEndToEnd, StartsRoutesOpensWindowsAndQuits) {
    TempDir package("rinkmash-e2e-package");
    GameRun run(fixtureOptions(package));

    // The preloader holds the main class back for its 2000 ms.
    run.app->step(100);
    EXPECT_EQ(run.engine(), nullptr);
    run.shot("shell-preloader.png");
    ASSERT_TRUE(run.reachMenu()) << "never reached the main menu";
    EXPECT_GE(run.app->timeMs(), 2000.0);
    EXPECT_EQ(run.engine()->startupPhase(), veske::VeskEngine::StartupPhase::Running);

    // The bar went 0 -> 50 -> 75 -> 97.5 %, never backwards, and is gone.
    const auto& bar = run.engine()->loadProgressHistory();
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 0.0);
    EXPECT_DOUBLE_EQ(bar.back(), 0.975);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    for (double milestone : {0.5, 0.75}) {
        EXPECT_NE(std::find(bar.begin(), bar.end(), milestone), bar.end()) << milestone;
    }
    EXPECT_EQ(run.engine()->loadDisplay(), nullptr);
    // The first start took the system's first language, stored it, and every asset loaded.
    EXPECT_EQ(run.engine()->getLocale(), "cs-CZ");
    for (const auto& f : run.engine()->assets()->assetManager()->failures()) {
        ADD_FAILURE() << f;
    }
    EXPECT_TRUE(veske::AAssets::getTexture("title"));

    run.app->step(5);
    run.shot("shell-menu.png");
    {
        // The menu's backdrop fills the window and the title lies above the panel.
        const e2e::Picture menu = run.picture();
        ASSERT_EQ(menu.width(), 1280);
        EXPECT_EQ(run.state().get("screen").asString(), veske::ScreenNavID::SCREEN_MAIN_MENU);
        EXPECT_NE(menu.at(5, 5), 0x000000u) << "the backdrop is drawn";
        EXPECT_NE(menu.at(640, 60), menu.at(5, 5)) << "the title is drawn";
    }

    // "ch_scr" to every screen of the round and back with "scr_prev". "scr_level" and
    // "SS_MP_SCREEN" host real matches, which this test package has no art for: the match tests
    // play them with the real package, so the round steps over them from the results screen and
    // from the two-player set-up. The pick screen's own way on to the results needs a chosen
    // country (its end-to-end runs take it), so the round changes to the results directly.
    const std::vector<std::string> round{"P_P_SCR", "RES_SCR", "MP_SCREEN"};
    std::string previous = veske::ScreenNavID::SCREEN_MAIN_MENU;
    auto goNext = [&](const std::string& next) {
        if (next == "MP_SCREEN" || next == veske::ScreenNavID::SCREEN_CREDITS || next == "RES_SCR") {
            run.manager()->changeScreenTo(next);
        } else {
            run.tapName(previous == veske::ScreenNavID::SCREEN_MAIN_MENU ? "playBtn" : "next");
        }
    };
    for (const auto& next : round) {
        goNext(next);
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == next; }, 30)) << previous << " -> " << next;
        if (next == "RES_SCR") {
            // Before a cup the results show its group page, whose way back is the back key alone.
            run.app->injectKey(SDLK_ESCAPE, true);
            run.app->step(1);
            run.app->injectKey(SDLK_ESCAPE, false);
        } else {
            run.tapName("back");
        }
        // The two-player set-up's back leads to the menu, wherever it was entered from.
        const std::string backTo = next == "MP_SCREEN" ? veske::ScreenNavID::SCREEN_MAIN_MENU : previous;
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == backTo; }, 30))
            << next << " back to " << backTo;
        goNext(next);
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == next; }, 30)) << previous << " -> " << next;
        previous = next;
    }
    // The credits lead back to the menu, whichever screen came before.
    goNext(veske::ScreenNavID::SCREEN_CREDITS);
    ASSERT_TRUE(run.stepUntil([&] { return run.active() == veske::ScreenNavID::SCREEN_CREDITS; }, 30))
        << previous << " -> scr_cred";
    run.tapName("backBtn");
    ASSERT_TRUE(run.stepUntil([&] { return run.active() == veske::ScreenNavID::SCREEN_MAIN_MENU; }, 30))
        << "scr_cred back to scr_menu";
    EXPECT_EQ(run.active(), veske::ScreenNavID::SCREEN_MAIN_MENU);

    // Two windows over the menu: the second waits until the first has closed.
    auto screen = run.manager()->activeScreen();
    auto first = std::make_shared<OkWindow>("first");
    auto second = std::make_shared<OkWindow>("second");
    ASSERT_TRUE(screen->openExternalWindow(first));
    ASSERT_TRUE(screen->openExternalWindow(second));
    EXPECT_EQ(screen->openedExtWindow(), first);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_FALSE(platform::Engine::instance()->playing()) << "a window over the menu's scene stops it";
    run.app->step(40);
    EXPECT_FALSE(first->animating());
    run.tap(*first->ok);
    ASSERT_TRUE(run.stepUntil([&] { return screen->openedExtWindow() == second; }, 40));
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(second->parent(), run.manager()->windowLayer().get());
    run.app->step(40);
    run.tapStage(5, 5); // the barrier
    ASSERT_TRUE(run.stepUntil([&] { return screen->openedExtWindow() == nullptr; }, 40));
    EXPECT_TRUE(second->disposed());
    EXPECT_TRUE(platform::Engine::instance()->playing());
    EXPECT_EQ(run.manager()->windowLayer()->numChildren(), 0);

    auto* game = dynamic_cast<rinkmash::Rinkmash*>(run.engine());
    ASSERT_NE(game, nullptr);

    // An achievement unlocked during play shows its pop-up just left of the stage and is recorded.
    const auto& achievements = veske::Game::achievementsManager();
    ASSERT_TRUE(achievements && !achievements->achievements().empty());
    auto unlocked = achievements->achievements().front();
    achievements->unlockAchievementWithTitle(unlocked->title(), true);
    const auto& stageChildren = run.engine()->stage()->children();
    auto popUp = std::dynamic_pointer_cast<veske::DefaultAchmntPopUp>(stageChildren.back());
    ASSERT_TRUE(popUp) << "the pop-up lies on top of the stage";
    EXPECT_EQ(popUp->y(), 32);
    EXPECT_EQ(popUp->x(), -popUp->width());
    EXPECT_TRUE(game->model()->userData->getSavedAchievements().get(unlocked->title()).asBool());

    // Sent to the background: the display stops (the scene was playing) and the loop nearly stops;
    // back again, both come back.
    run.app->injectFocus(false);
    run.app->step(1);
    EXPECT_FALSE(run.engine()->mobileActive());
    EXPECT_FALSE(run.engine()->displayStarted());
    EXPECT_EQ(run.app->frameRate(), 0.001);
    // A minute and a bit in the background: the loop turns without updating.
    const double gameMs = run.app->gameTimeMs();
    run.app->step(61 * 60);
    EXPECT_EQ(run.app->gameTimeMs(), gameMs) << "no game time passes in the background";
    run.app->injectFocus(true);
    // The turn that brings the focus back was counted at the nearly stopped rate; the next updates.
    run.app->step(2);
    EXPECT_TRUE(run.engine()->mobileActive());
    EXPECT_TRUE(run.engine()->displayStarted());
    EXPECT_EQ(run.app->frameRate(), 60.0);
    EXPECT_GT(game->model()->userData->applicationTimeStamp(), 0)
        << "the minutes in the background were counted";

    // The back key on the menu with nothing open asks whether to close the game; the back key
    // again answers no, and the menu stays.
    run.app->injectKey(SDLK_ESCAPE, true);
    run.app->step(2);
    EXPECT_EQ(run.active(), veske::ScreenNavID::SCREEN_MAIN_MENU);
    EXPECT_TRUE(std::dynamic_pointer_cast<rinkmash::CloseAppConfirmWindow>(
        run.manager()->activeScreen()->openedExtWindow()));
    run.app->injectKey(SDLK_ESCAPE, true);
    run.app->step(40);
    EXPECT_EQ(run.active(), veske::ScreenNavID::SCREEN_MAIN_MENU);
    EXPECT_FALSE(run.manager()->activeScreen()->openedExtWindow());

    run.app->quit();
    EXPECT_EQ(beyondTheFixturesGaps(run.errors), std::vector<std::string>{});
}

TEST(ShellEndToEnd, ASecondStartKeepsTheLanguageAndTheWalletEvenWithoutTheUserList) {
    TempDir data("rinkmash-e2e-second");
    for (int start = 0; start < 2; ++start) {
        TempDir package("rinkmash-e2e-package");
        GameRun::Options o = fixtureOptions(package, start == 0 ? "en-US" : "cs-CZ");
        o.data = data.path;
        GameRun run(o);
        ASSERT_TRUE(run.reachMenu());
        EXPECT_EQ(run.engine()->getLocale(), "en-US") << "start " << start;
        EXPECT_EQ(run.engine()->localeManager()->localeChain().front(), "en-US");
        auto stats = veske::Game::statsAs<rinkmash::GameStats>();
        ASSERT_TRUE(stats);
        if (start == 0) {
            EXPECT_EQ(stats->currency_Coin(), 5000);
            ASSERT_TRUE(stats->grant("coins", 100));
        } else {
            EXPECT_EQ(stats->currency_Coin(), 5100) << "the saved statistics, not a fresh wallet";
        }
        run.game.reset();
        // The game store with the user list is lost between the two starts; the user map stays.
        std::filesystem::remove(platform::Storage::pathFor("AMF"));
    }
}

TEST(ShellEndToEnd, RunsInTheAppsOwnLoopUntilItQuits) {
    TempDir package("rinkmash-e2e-package");
    GameRun::Options o = fixtureOptions(package, "en-US");
    o.preload.waitMs = 0;
    GameRun run(o);
    int menuFrames = 0;
    auto watch = run.app->onRender.add([&] {
        if (run.active() == veske::ScreenNavID::SCREEN_MAIN_MENU && ++menuFrames == 3) {
            run.app->quit();
        }
    });
    run.app->setRenderFrames(true);
    run.app->run();
    EXPECT_EQ(menuFrames, 3);
    EXPECT_EQ(beyondTheFixturesGaps(run.errors), std::vector<std::string>{});
}

TEST(ShellEndToEnd, StartsWithTheBuiltPackage) {
    std::filesystem::path built = RINKMASH_BUILD_DATA;
    if (!std::filesystem::exists(built / "textureAtlas/1.5x/atlas.json")) {
        GTEST_SKIP() << "the package is not built";
    }
    GameRun::Options o;
    o.package = built;
    o.languages = "cs-CZ,en-US";
    GameRun run(o);
    ASSERT_TRUE(run.reachMenu(1200));
    for (const auto& f : run.engine()->assets()->assetManager()->failures()) {
        ADD_FAILURE() << f;
    }
    run.app->step(5);
    run.shot("shell-menu-package.png");
    const e2e::Picture menu = run.picture();
    ASSERT_EQ(menu.width(), 1280);
    EXPECT_NE(menu.at(640, 120), menu.at(5, 5)) << "the title is drawn over the backdrop";
}

} // namespace
