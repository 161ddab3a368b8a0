// The real game, headless: every match window opened over a cup match, each saved as a picture
// (into RINKMASH_SHOT_DIR when it is set) so that a person can look at them, and each read back to
// see that it is drawn.
#include "e2e/support/GameRun.hpp"

#include "driver/MatchRoutes.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/main/StartGame.hpp"
#include "game/window/AchWindow.hpp"
#include "game/window/CloseAppConfirmWindow.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/NoInternetWindow.hpp"
#include "game/window/OptionsWindow.hpp"
#include "game/window/SurrenderConfirmWindow.hpp"
#include "game/window/Tutorial1Window.hpp"
#include "game/window/Tutorial2Window.hpp"
#include "game/window/Tutorial3Window.hpp"
#include "platform/app/App.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace rinkmash;

namespace {

// Counts the different pixel values in the picture. A picture filled with one colour gives 1, so
// the count tells a drawn window from an empty frame without a reference image.
std::size_t distinctColours(const e2e::Picture& picture) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.at(x, y));
        }
    }
    return colours.size();
}

// One cup match serves all the windows: they are opened over the same level in turn, photographed
// and checked, so what one window leaves behind in the level is there for the next.
TEST(WindowShots, EveryMatchWindowOverACupMatch) {
    {
        e2e::GameRun run;
        platform::App& app = *run.app;
        ASSERT_TRUE(run.reachMenu());
        auto* manager = run.manager();
        // The player and a new cup are set up before the level screen is entered, since the match
        // opened below is a cup match.
        Cup::choosePlayer("CANADA");
        Cup::reset();
        manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVEL, driver::cupMatchParams());
        app.step(60);
        auto screen = std::dynamic_pointer_cast<veske::ALevelScreen>(manager->activeScreen());
        ASSERT_TRUE(screen);
        auto level = std::dynamic_pointer_cast<CupLevel>(screen->currentLevel());
        ASSERT_TRUE(level);
        // The match has opened its controls window by itself by now. The first row of the table
        // depends on this, as it photographs that window and makes none.
        ASSERT_TRUE(std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow()));

        using Make = std::function<veske::ExternalWindowPtr()>;
        // The achievements row captures this by reference and reads it when its turn comes, so the
        // engine's list has to stay alive through the loop.
        const auto& achievements = veske::Game::achievementsManager()->achievements();
        // The rows hold makers instead of windows, so a window is built only when the one before
        // it has been closed. An empty maker means that the window already open is used.
        const std::vector<std::pair<std::string, Make>> windows = {
            {"controls", nullptr},
            {"options-cup",
             [] {
                 return std::make_shared<OptionsWindow>(
                     platform::Value::object({{OptionsWindow::MP_KEY, false}}));
             }},
            {"options-two-player",
             [] {
                 return std::make_shared<OptionsWindow>(
                     platform::Value::object({{OptionsWindow::MP_KEY, true}}));
             }},
            {"tutorial-1",
             [] {
                 return std::make_shared<Tutorial1Window>(platform::Value::object({{"delay", 0}}));
             }},
            {"tutorial-2",
             [] {
                 return std::make_shared<Tutorial2Window>(platform::Value::object({{"delay", 0}}));
             }},
            {"tutorial-3",
             [] {
                 return std::make_shared<Tutorial3Window>(platform::Value::object({{"delay", 0}}));
             }},
            {"achievements",
             [&] {
                 return std::make_shared<AchWindow>(
                     veske::DefaultAchmntWindow::AchievementList(achievements.begin(), achievements.end()));
             }},
            {"surrender-question", [] { return std::make_shared<SurrenderConfirmWindow>(); }},
            {"exit-question", [] { return std::make_shared<CloseAppConfirmWindow>(); }},
            {"offline-notice", [] { return std::make_shared<NoInternetWindow>(); }},
        };
        for (const auto& [name, make] : windows) {
            SCOPED_TRACE(name);
            if (make) {
                // The previous window is closed first, so that the level has room for the next and
                // openedExtWindow() returns the one just made.
                level->closeExternalWindow();
                ASSERT_TRUE(level->openExternalWindow(make()));
            }
            // Sixty steps go by before the picture is taken, so the window is not caught on its
            // first frame.
            app.step(60);
            run.shot("window-" + name + ".png");
            // SCOPED_TRACE adds the row's name to a failure, and EXPECT lets the remaining windows
            // still be photographed.
            EXPECT_GT(distinctColours(run.picture()), 50u);
            // The cast gives null for the other windows, so the click sounds are checked for the
            // two options rows alone.
            if (auto pause = std::dynamic_pointer_cast<OptionsWindow>(level->openedExtWindow())) {
                EXPECT_TRUE(pause->closeButton()->releasedCSound) << "the game's buttons click";
                EXPECT_TRUE(pause->row().front()->releasedCSound);
            }
        }
        // The test's own references to the level and then the screen are dropped before run is
        // destroyed at the end of the scope.
        level.reset();
        screen.reset();
    }
}

} // namespace
