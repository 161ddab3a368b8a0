// The real game, headless, from the preloader to a whole match: the computer on channel 3 against
// a scripted player on channel 2, to the final whistle, the after-match panel and Continue.
#include "baseutils/utils/Utils.hpp"
#include "game/level/Level.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/main/StartGame.hpp"
#include "game/screen/LevelScreen.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/input/InputController.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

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

// Runs at the puck, jumps at it when it is overhead and kicks whenever it is in reach.
void scriptedPlayer(platform::InputController& input, rinkmash::VeskPlayer& me, const rinkmash::Ball& puck) {
    constexpr int ch = 2;
    const double dx = puck.x() - me.x();
    const bool right = dx > 12, left = dx < -12;
    right ? input.press("right", ch) : input.release("right", ch);
    left ? input.press("left", ch) : input.release("left", ch);
    if (std::abs(dx) < 40 && puck.y() < me.y() - 30 && puck.y() > me.y() - 200) {
        input.tap("jump", ch);
    }
    if (me.inRange()) {
        input.tap("kick", ch);
    }
}

TEST(MatchEndToEnd, ComputerAgainstScriptedPlayerToTheFinalWhistleAndContinue) {
    TempDir data("rinkmash-match-e2e");
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot(data.path);
    platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
    setenv("RINKMASH_LANGUAGES", "en-US", 1);
    {
        platform::AppOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        platform::App app(options);
        app.setRenderFrames(false);
        auto game = rinkmash::startGame(app);
        auto active = [&] {
            auto* e = game->engine();
            auto* m = e ? e->screenManager().get() : nullptr;
            return m && m->activeScreenName() ? *m->activeScreenName() : std::string();
        };
        auto stepUntil = [&](const std::function<bool()>& done, int maxFrames) {
            for (int i = 0; i < maxFrames && !done(); ++i) {
                app.step(1);
            }
            return done();
        };
        ASSERT_TRUE(stepUntil([&] { return active() == "scr_menu"; }, 600));
        auto* engine = game->engine();
        auto manager = engine->screenManager();
        baseutils::Utils::fastrandomseed = 20240611;
        // A plain match (no cup, no spectators): the computer on the left, the touch set on the right.
        using rinkmash::LevelSettings;
        const auto settings = LevelSettings::getLevelSettings(
            LevelSettings::DEFAULT, LevelSettings::CONTROLS_AI, LevelSettings::CONTROLS_ARROWS);
        manager->changeScreenTo(
            "scr_level", rinkmash::LevelRequest::toParams("scr_level", *settings, "DEFAULT", "DEFAULT"));
        ASSERT_TRUE(stepUntil([&] { return active() == "scr_level"; }, 120));
        auto screen = std::dynamic_pointer_cast<rinkmash::LevelScreen>(manager->activeScreen());
        ASSERT_TRUE(screen);
        auto level = std::dynamic_pointer_cast<rinkmash::Level>(screen->currentLevel());
        ASSERT_TRUE(level);
        EXPECT_FALSE(level->isCupMatch()) << "no cup settings, no cup match";
        EXPECT_EQ(level->levelHeight(), 480);
        EXPECT_TRUE(level->player1AI) << "the computer drives player 1";
        EXPECT_EQ(level->player1->inputChannel, 3);
        EXPECT_EQ(level->player2->inputChannel, 2);
        EXPECT_FALSE(level->player2AI);

        app.step(20);
        ASSERT_TRUE(app.screenshot(shotPath("match-kickoff.png", data).string()));

        const double startMs = app.timeMs();
        const int C = level->centre();
        int p1Goals = 0, p2Goals = 0;
        bool airKickShot = false;
        auto& input = engine->input();
        int lastKicks1 = level->player1->kicksLanded(), lastKicks2 = level->player2->kicksLanded();
        for (int frame = 0; frame < 60 * 75 && !level->matchEnded(); ++frame) {
            scriptedPlayer(input, *level->player2, *level->ball());
            const int s1 = level->player_1Score(), s2 = level->player_2Score();
            app.step(1);
            // A goal in the left goal is player 2's, in the right goal player 1's.
            if (level->player_2Score() > s2) {
                ++p2Goals;
                EXPECT_LT(level->ball()->x(), C) << "player 2 was credited with a goal on the right";
            }
            if (level->player_1Score() > s1) {
                ++p1Goals;
                EXPECT_GT(level->ball()->x(), C) << "player 1 was credited with a goal on the left";
            }
            for (auto [p, last] : {std::pair{level->player1.get(), &lastKicks1},
                                   std::pair{level->player2.get(), &lastKicks2}}) {
                if (p->kicksLanded() > *last) {
                    *last = p->kicksLanded();
                    if (!airKickShot && !p->onGround() && level->ball()->y() < level->floorY() - 60) {
                        app.step(3);
                        airKickShot = app.screenshot(shotPath("match-kick-midair.png", data).string());
                    }
                }
            }
        }
        ASSERT_TRUE(level->matchEnded()) << "no final whistle";
        const double matchSeconds = (app.timeMs() - startMs) / 1000.0;
        EXPECT_GE(matchSeconds, 59.0);
        EXPECT_LE(matchSeconds, 61.0);
        EXPECT_EQ(level->timeShown(), 0);
        EXPECT_GT(p1Goals + p2Goals, 0) << "a whole match without a goal";
        EXPECT_EQ(level->player_1Score(), p1Goals);
        EXPECT_EQ(level->player_2Score(), p2Goals);
        EXPECT_TRUE(airKickShot) << "no kick in mid-air was seen";
        input.resetActiveActions();

        // The panel slides in with the score, in the bold digits.
        ASSERT_TRUE(stepUntil([&] { return level->afterLevelWindow->slidIn(); }, 120));
        app.step(150); // the arrow drops onto Continue
        EXPECT_EQ(level->afterLevelWindow->p1ScoreDisplay()->number(), p1Goals);
        EXPECT_EQ(level->afterLevelWindow->p2ScoreDisplay()->number(), p2Goals);
        EXPECT_EQ(level->afterLevelWindow->p1ScoreDisplay()->numberSuffix(), "b");
        ASSERT_TRUE(app.screenshot(shotPath("match-after-panel.png", data).string()));
        std::cout << "final score " << p1Goals << ":" << p2Goals << " after " << matchSeconds << " s\n";

        // Continue: back to the screen before the match, the level gone.
        auto next = level->afterLevelWindow->nextBtn;
        const auto b = next->getBounds(nullptr);
        const auto& stage = engine->stage();
        const auto& vp = stage->viewPort();
        const float px = float(vp.x + (b.x + b.width / 2) * vp.width / stage->stageWidth());
        const float py = float(vp.y + (b.y + b.height / 2) * vp.height / stage->stageHeight());
        std::weak_ptr<rinkmash::Level> gone = level;
        level.reset();
        screen.reset();
        app.injectTouch({0, platform::TouchInput::Phase::Down, px, py});
        app.step(1);
        app.injectTouch({0, platform::TouchInput::Phase::Up, px, py});
        ASSERT_TRUE(stepUntil([&] { return active() == "scr_menu"; }, 120))
            << "Continue did not leave the level";
        app.step(5);
        EXPECT_TRUE(gone.expired()) << "the level outlived its screen";
        game.reset();
        rinkmash::shutdownGame();
    }
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot({});
    platform::PackageFiles::setRoot({});
    unsetenv("RINKMASH_LANGUAGES");
}

} // namespace
