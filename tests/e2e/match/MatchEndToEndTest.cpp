// The real game, headless, from the preloader to a whole match: the computer on channel 3 against
// a scripted player on channel 2, to the final whistle, the after-match panel and Continue.
#include "e2e/support/GameRun.hpp"
#include "e2e/support/ScriptedPlayer.hpp"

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

TEST(MatchEndToEnd, ComputerAgainstScriptedPlayerToTheFinalWhistleAndContinue) {
    {
        e2e::GameRun run;
        platform::App& app = *run.app;
        ASSERT_TRUE(run.reachMenu());
        auto* engine = run.engine();
        auto manager = engine->screenManager();
        baseutils::Utils::fastrandomseed = 20240611;
        // A plain match (no cup, no spectators): the computer on the left, the touch set on the right.
        using rinkmash::LevelSettings;
        const auto settings = LevelSettings::getLevelSettings(
            LevelSettings::DEFAULT, LevelSettings::CONTROLS_AI, LevelSettings::CONTROLS_ARROWS);
        manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVEL,
                                rinkmash::LevelRequest::toParams(veske::ScreenNavID::SCREEN_LEVEL, *settings,
                                                                 rinkmash::LevelRequest::DEFAULT_PRESET,
                                                                 rinkmash::LevelRequest::DEFAULT_PRESET));
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == veske::ScreenNavID::SCREEN_LEVEL; }, 120));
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
        run.shot("match-kickoff.png");

        // Goals as the rink saw them: a goal sensor touched by the puck, counted once until the puck
        // hangs at a drop point again (touches in the goal pause, while it bounces about the net, are
        // the same goal). A goal in the left goal is player 2's, in the right goal player 1's.
        const int C = level->centre();
        int p1Goals = 0, p2Goals = 0;
        bool backInPlay = true;
        std::vector<platform::ScopedConnection> sensors;
        for (auto [goal, scorer] :
             {std::pair{level->branka1.get(), &p2Goals}, std::pair{level->branka2.get(), &p1Goals}}) {
            const bool left = goal == level->branka1.get();
            sensors.emplace_back(goal->sensor()->onSensorTouched_Sig().add([&, scorer = scorer, left] {
                if (!backInPlay) {
                    return;
                }
                backInPlay = false;
                ++*scorer;
                const double x = level->ball()->x();
                EXPECT_TRUE(left ? x < C : x > C)
                    << "the puck touched the " << (left ? "left" : "right") << " goal's sensor at x " << x;
            }));
        }
        auto atDropPoint = [&] {
            for (const auto* drop :
                 {&level->ballResetPointMiddle, &level->ballResetPoint2P1, &level->ballResetPoint2P2}) {
                if (std::abs(level->ball()->x() - drop->x) < 0.5 &&
                    std::abs(level->ball()->y() - drop->y) < 0.5) {
                    return true;
                }
            }
            return false;
        };

        const double startMs = app.timeMs();
        bool airKickSeen = false;
        auto& input = engine->input();
        int lastKicks1 = level->player1->kicksLanded(), lastKicks2 = level->player2->kicksLanded();
        for (int frame = 0; frame < 60 * 75 && !level->matchEnded(); ++frame) {
            e2e::chasePuck(input, 2, *level->player2, *level->ball());
            app.step(1);
            backInPlay = backInPlay || atDropPoint();
            for (auto [p, last] : {std::pair{level->player1.get(), &lastKicks1},
                                   std::pair{level->player2.get(), &lastKicks2}}) {
                if (p->kicksLanded() > *last) {
                    *last = p->kicksLanded();
                    if (!airKickSeen && !p->onGround() && level->ball()->y() < level->floorY() - 60) {
                        airKickSeen = true;
                        app.step(3);
                        run.shot("match-kick-midair.png");
                    }
                }
            }
        }
        sensors.clear();
        ASSERT_TRUE(level->matchEnded()) << "no final whistle";
        const double matchSeconds = (app.timeMs() - startMs) / 1000.0;
        EXPECT_GE(matchSeconds, 59.0);
        EXPECT_LE(matchSeconds, 61.0);
        EXPECT_EQ(level->timeShown(), 0);
        EXPECT_GT(p1Goals + p2Goals, 0) << "a whole match without a goal";
        EXPECT_EQ(level->player_1Score(), p1Goals);
        EXPECT_EQ(level->player_2Score(), p2Goals);
        EXPECT_TRUE(airKickSeen) << "no kick in mid-air was seen";
        input.resetActiveActions();

        // The panel slides in with the score, in the bold digits.
        ASSERT_TRUE(run.stepUntil([&] { return level->afterLevelWindow->slidIn(); }, 120));
        app.step(150); // the arrow drops onto Continue
        EXPECT_EQ(level->afterLevelWindow->p1ScoreDisplay()->number(), p1Goals);
        EXPECT_EQ(level->afterLevelWindow->p2ScoreDisplay()->number(), p2Goals);
        EXPECT_EQ(level->afterLevelWindow->p1ScoreDisplay()->numberSuffix(), "b");
        run.shot("match-after-panel.png");
        std::cout << "final score " << p1Goals << ":" << p2Goals << " after " << matchSeconds << " s\n";

        // Continue: back to the screen before the match, the level gone.
        auto next = level->afterLevelWindow->nextBtn;
        std::weak_ptr<rinkmash::Level> gone = level;
        level.reset();
        screen.reset();
        run.tap(*next);
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == veske::ScreenNavID::SCREEN_MAIN_MENU; }, 120))
            << "Continue did not leave the level";
        app.step(5);
        EXPECT_TRUE(gone.expired()) << "the level outlived its screen";
    }
}

} // namespace
