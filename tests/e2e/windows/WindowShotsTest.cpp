// The real game, headless: every match window opened over a cup match, each saved as a picture
// (into RINKMASH_SHOT_DIR when it is set) so that a person can look at them.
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
#include "platform/app/PackageFiles.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace rinkmash;

namespace {

std::size_t distinctColours(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (s == nullptr) {
        return 0;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    std::set<std::uint32_t> colours;
    auto* px = static_cast<std::uint32_t*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; ++i) {
        colours.insert(px[i]);
    }
    SDL_FreeSurface(rgba);
    return colours.size();
}

TEST(WindowShots, EveryMatchWindowOverACupMatch) {
    const fs::path data = fs::temp_directory_path() / ("rinkmash-window-shots-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const char* shotDir = std::getenv("RINKMASH_SHOT_DIR");
    const fs::path shots = shotDir != nullptr ? fs::path(shotDir) : data;
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot(data);
    platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
    setenv("RINKMASH_LANGUAGES", "en-US", 1);
    {
        platform::AppOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        platform::App app(options);
        app.setRenderFrames(false);
        auto game = startGame(app);
        auto manager = [] { return veske::Game::screenManager(); };
        auto active = [&] {
            return manager() && manager()->activeScreenName() ? *manager()->activeScreenName()
                                                              : std::string();
        };
        for (int i = 0; i < 600 && active() != "scr_menu"; ++i) {
            app.step(1);
        }
        ASSERT_EQ(active(), "scr_menu");
        Cup::choosePlayer("CANADA");
        Cup::reset();
        manager()->changeScreenTo("scr_level", driver::cupMatchParams());
        app.step(60);
        auto screen = std::dynamic_pointer_cast<veske::ALevelScreen>(manager()->activeScreen());
        ASSERT_TRUE(screen);
        auto level = std::dynamic_pointer_cast<CupLevel>(screen->currentLevel());
        ASSERT_TRUE(level);
        ASSERT_TRUE(std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow()));

        using Make = std::function<veske::ExternalWindowPtr()>;
        const auto& achievements = veske::Game::achievementsManager()->achievements();
        const std::vector<std::pair<std::string, Make>> windows = {
            {"controls", nullptr},
            {"options-cup",
             [] {
                 return std::make_shared<OptionsWindow>(platform::Value::object({{"mp", false}}));
             }},
            {"options-two-player",
             [] {
                 return std::make_shared<OptionsWindow>(platform::Value::object({{"mp", true}}));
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
                level->closeExternalWindow();
                ASSERT_TRUE(level->openExternalWindow(make()));
            }
            app.step(60);
            const fs::path file = shots / ("window-" + name + ".png");
            ASSERT_TRUE(app.screenshot(file.string()));
            EXPECT_GT(distinctColours(file), 50u);
            if (auto pause = std::dynamic_pointer_cast<OptionsWindow>(level->openedExtWindow())) {
                EXPECT_TRUE(pause->closeButton()->releasedCSound) << "the game's buttons click";
                EXPECT_TRUE(pause->row().front()->releasedCSound);
            }
        }
        level.reset();
        screen.reset();
        game.reset();
        shutdownGame();
    }
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot({});
    platform::PackageFiles::setRoot({});
    unsetenv("RINKMASH_LANGUAGES");
    fs::remove_all(data);
}

} // namespace
