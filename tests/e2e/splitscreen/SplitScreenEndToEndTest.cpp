// The real game, headless: a two-player match in split screen. Each control set answers touches in
// its own half only, through the inverse of its container's matrix; both players play; a screenshot
// shows both pictures; after the whistle neither set answers.
#include "e2e/support/GameRun.hpp"

#include "game/level/LevelRequest.hpp"
#include "game/level/controls/ControlLayouts.hpp"
#include "game/main/StartGame.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/MultiplayerScreen.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/splitscreen/SplitScreenLevel.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputController.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include <unistd.h>

namespace {

using namespace rinkmash;
using Side = SplitScreenCamera::Side;

// Takes a game from the main menu into a split-screen match and compares what the two control
// sets, the two pictures and the input channels report. A case calls startMatch, which fills the
// shared level pointer, and then works on that level through run. Stage points from zoneCentre go
// through touch into the app, and the effect is read back from the input channels or the players'
// positions after some frames have run. Because startMatch uses ASSERT macros, which leave just
// the function they stand in, the case must test HasFatalFailure before it touches level.
class SplitScreenEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { run.emplace(); }
    void TearDown() override {
        // The match is let go first, so this pointer cannot keep the level alive after run has
        // destroyed the game and the app.
        level.reset();
        run.reset();
    }
    void startMatch() {
        ASSERT_TRUE(run->reachMenu());
        // The two-player set-up's Play, once the fee is paid, starts the match with the two picks
        // on the rink, which start as the saved ones.
        auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
        ASSERT_TRUE(user);
        user->saveMultiplayerPlayerIDs("SWEDEN", "CANADA");
        auto stats = veske::Game::statsAs<GameStats>();
        ASSERT_TRUE(stats);
        // Ten coins above the fee make the later check independent of the fee's size: once it is
        // paid, exactly 10 must remain.
        stats->setCurrency_Coin(MultiplayerScreen::ENTRY_FEE + 10);
        auto manager = run->engine()->screenManager();
        manager->changeScreenTo(MultiplayerScreen::MULTIPLAYER_SCREEN);
        ASSERT_TRUE(
            run->stepUntil([&] { return run->active() == MultiplayerScreen::MULTIPLAYER_SCREEN; }, 120));
        auto setUp = std::dynamic_pointer_cast<MultiplayerScreen>(manager->activeScreen());
        ASSERT_TRUE(setUp);
        ASSERT_TRUE(setUp->pickLevel() && setUp->pickLevel()->player1());
        EXPECT_EQ(setUp->pickLevel()->player1()->playerID(), "SWEDEN");
        EXPECT_EQ(setUp->pickLevel()->player2()->playerID(), "CANADA");
        run->tapName("next");
        // The tap on next must lead to the question about the fee and not straight into the match;
        // the answer is given by the tap on promptYes.
        ASSERT_TRUE(setUp->feePrompt());
        run->tapName("promptYes");
        // No extra frames are run here, so the coins must be gone within the two frames that the
        // tap itself steps.
        EXPECT_EQ(stats->currency_Coin(), 10);
        ASSERT_TRUE(run->stepUntil(
            [&] { return run->active() == SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN; }, 120));
        level = std::dynamic_pointer_cast<SplitScreenLevel>(
            std::dynamic_pointer_cast<veske::ALevelScreen>(manager->activeScreen())->currentLevel());
        ASSERT_TRUE(level);
        EXPECT_EQ(level->player1preset, "SWEDEN");
        EXPECT_EQ(level->player2preset, "CANADA");
        EXPECT_EQ(level->player1->inputChannel, 1) << "player 1 on the second touch set";
        EXPECT_EQ(level->player2->inputChannel, 2);
        EXPECT_FALSE(level->isCupMatch());
        run->app->step(70); // the face-off
    }
    void touch(int id, platform::TouchInput::Phase phase, platform::Point stagePoint) {
        run->touch(id, phase, stagePoint);
    }
    // The stage point at the centre of a control's zone: the zone is placed in layout space and its
    // container turns and shrinks it onto the screen.
    platform::Point zoneCentre(ControlButton& b, const platform::DisplayObjectContainer& container) const {
        // The hit rectangle is relative to the button's graphic, so the two are added in layout
        // space before the container's matrix is applied. With the graphic at x 100 and a zone of
        // x -10 and width 60, the centre is 100 - 10 + 30 = 120, and the matrix then takes that to
        // the stage.
        const auto z = b.getHitTestRect();
        return container.transformationMatrix().transformPoint(b.graphic->x() + z.x + z.width / 2,
                                                               b.graphic->y() + z.y + z.height / 2);
    }

    std::optional<e2e::GameRun> run;
    std::shared_ptr<SplitScreenLevel> level;
};

TEST_F(SplitScreenEndToEnd, EachSetAnswersOnlyInItsOwnHalfAndBothPicturesShowTheRink) {
    startMatch();
    ASSERT_FALSE(HasFatalFailure());
    const double W = level->levelWidth(), H = level->levelHeight();
    auto* view = level->splitView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->rootTouchable());
    // The containers use the pictures' own mapping.
    for (auto [side, container] :
         {std::pair{Side::Left, level->leftControls}, std::pair{Side::Right, level->rightControls}}) {
        const auto expected = SplitScreenLevel::controlsMatrix(side, W, H);
        const auto got = container->transformationMatrix();
        // Three points that do not lie on one line fix a flat matrix mapping completely, so
        // agreement on these means the matrices agree everywhere, turning and shrinking included.
        for (auto p : {platform::Point{0, H}, platform::Point{W, 0}, platform::Point{100, 200}}) {
            EXPECT_NEAR(got.transformPoint(p).x, expected.transformPoint(p).x, 1e-6);
            EXPECT_NEAR(got.transformPoint(p).y, expected.transformPoint(p).y, 1e-6);
        }
        // The rink's pictures: the same mapping, within a fraction of a point (the stage is 853.3 wide).
        const auto& drawn = side == Side::Left ? view->viewRoot()->leftTransformMatrix()
                                               : view->viewRoot()->rightTransformMatrix();
        for (auto p : {platform::Point{0, H}, platform::Point{W, 0}, platform::Point{100, 200}}) {
            EXPECT_NEAR(drawn.transformPoint(p).x, expected.transformPoint(p).x, 0.2);
            EXPECT_NEAR(drawn.transformPoint(p).y, expected.transformPoint(p).y, 0.2);
        }
    }
    EXPECT_EQ(level->optionsBtn->y(), 10);
    // The button's centre is compared, not its edge, so the check holds for whatever width the
    // button has.
    EXPECT_NEAR(level->optionsBtn->x() + level->optionsBtn->width() / 2, W / 2, 1);
    // Stage y grows downwards, so the clock has to start below the button's lower edge: with a
    // button 40 high at y 10, its y must be above 50.
    EXPECT_GT(level->timeDisplay->y(), level->optionsBtn->y() + level->optionsBtn->height());

    auto& input = run->engine()->input();
    // The container must be the one that holds these buttons, since zoneCentre maps through it.
    // The button pointers are borrowed from the level, which has to stay alive while the sets are
    // in use.
    struct SetOf {
        int channel;
        std::vector<ControlButton*> buttons;
        std::shared_ptr<platform::Sprite> container;
        bool leftHalf;
    };
    // Mind the names: the buttons ending in 2 are the left half's and drive channel 1, while the
    // plain ones are the right half's and drive channel 2.
    const SetOf sets[] = {
        {1,
         {level->leftBtn2.get(), level->rightBtn2.get(), level->jumpBtn2.get(), level->kickBtn2.get()},
         level->leftControls,
         true},
        {2,
         {level->leftBtn.get(), level->rightBtn.get(), level->jumpBtn.get(), level->kickBtn.get()},
         level->rightControls,
         false}};
    // Each button is pressed with a touch id of its own. The eight buttons use up 1 to 8, clear of
    // the ids from 40 on that the later steps use.
    int touchID = 1;
    for (const auto& set : sets) {
        for (ControlButton* b : set.buttons) {
            const auto at = zoneCentre(*b, *set.container);
            EXPECT_EQ(at.x < W / 2, set.leftHalf) << b->name() << " lies in the wrong half";
            touch(touchID, platform::TouchInput::Phase::Down, at);
            // A frame is run between the touch and the reading, so the game has had its turn with
            // the event.
            run->app->step(1);
            EXPECT_TRUE(input.isDown(b->action(), set.channel)) << b->name() << " at " << at.x << "," << at.y;
            // The channels are 1 and 2, so 3 minus one gives the other: 3 - 1 = 2 and 3 - 2 = 1.
            EXPECT_FALSE(input.isDown(b->action(), 3 - set.channel)) << b->name() << " pressed the other set";
            touch(touchID, platform::TouchInput::Phase::Up, at);
            run->app->step(1);
            EXPECT_FALSE(input.isDown(b->action(), set.channel)) << b->name();
            ++touchID;
        }
    }
    // The middle strip between the pictures belongs to neither set.
    touch(40, platform::TouchInput::Phase::Down, {W / 2, H * 0.75});
    run->app->step(1);
    for (const char* action : {"left", "right", "jump", "kick"}) {
        EXPECT_FALSE(input.isDown(action, 1));
        EXPECT_FALSE(input.isDown(action, 2));
    }
    touch(40, platform::TouchInput::Phase::Up, {W / 2, H * 0.75});

    // Both people play for a while: each runs at the puck with a finger on its own set.
    const auto p1Right = zoneCentre(*level->rightBtn2, *level->leftControls);
    const auto p2Left = zoneCentre(*level->leftBtn, *level->rightControls);
    // The starting places are taken before the fingers go down, so the distances below measure
    // just this run.
    const double x1 = level->player1->x(), x2 = level->player2->x();
    touch(50, platform::TouchInput::Phase::Down, p1Right);
    touch(51, platform::TouchInput::Phase::Down, p2Left);
    run->app->step(40);
    EXPECT_GT(level->player1->x(), x1 + 20) << "player 1 ran right on the left set";
    EXPECT_LT(level->player2->x(), x2 - 20) << "player 2 ran left on the right set";
    run->shot("split-screen-play.png");
    {
        // The middle of the rink is drawn in both pictures; the strip between them stays empty.
        const e2e::Picture picture = run->picture();
        // The points below are scaled to window pixels, so the capture must have the window's
        // width, 1280 by default. If the view port fills the window and the stage is 853.3 wide,
        // stage x 426.65 is read at pixel 640.
        ASSERT_EQ(picture.width(), 1280);
        const platform::Point gap = run->toWindow({W / 2, H / 2});
        // The pixel in the gap serves as the sample of emptiness, so no colour is written into the
        // test.
        const std::uint32_t empty = picture.at(int(gap.x), int(gap.y));
        for (const auto* drawn :
             {&view->viewRoot()->leftTransformMatrix(), &view->viewRoot()->rightTransformMatrix()}) {
            // The same rink point goes through each picture's own matrix, which gives two places
            // in the window, and both must differ from the gap.
            const platform::Point at = run->toWindow(drawn->transformPoint(platform::Point{W / 2, H / 2}));
            EXPECT_NE(picture.at(int(at.x), int(at.y)), empty) << "nothing drawn at " << at.x << "," << at.y;
        }
    }
    // Both fingers are lifted before the keys are tried, because a held touch would go on pressing
    // right on channel 1 and left on channel 2.
    touch(50, platform::TouchInput::Phase::Up, p1Right);
    touch(51, platform::TouchInput::Phase::Up, p2Left);
    run->app->step(2);

    // On a desktop the two keyboard halves drive the same two channels.
    const double k1 = level->player1->x(), k2 = level->player2->x();
    // The keys send each player the opposite way from the touches before, so movement left over
    // from the touches cannot pass for an answer to the keys.
    run->app->injectKey(SDLK_a, true);
    run->app->injectKey(SDLK_RIGHT, true);
    run->app->step(30);
    run->app->injectKey(SDLK_a, false);
    run->app->injectKey(SDLK_RIGHT, false);
    run->app->step(2);
    EXPECT_LT(level->player1->x(), k1 - 10) << "A runs player 1 left";
    EXPECT_GT(level->player2->x(), k2 + 10) << "Right runs player 2 right";

    // The exit of the options ends the match: neither set answers any more.
    level->doGameAction(Level::EXIT_MP_LEVEL);
    EXPECT_TRUE(level->matchEnded());
    EXPECT_FALSE(level->leftBtn2->visible());
    // These are the spots that moved the players earlier, so silence now means the sets are off
    // and not that the fingers missed.
    touch(60, platform::TouchInput::Phase::Down, p1Right);
    touch(61, platform::TouchInput::Phase::Down, p2Left);
    run->app->step(1);
    EXPECT_FALSE(input.isDown("right", 1));
    EXPECT_FALSE(input.isDown("left", 2));
    touch(60, platform::TouchInput::Phase::Up, p1Right);
    touch(61, platform::TouchInput::Phase::Up, p2Left);
    ASSERT_TRUE(run->stepUntil([&] { return level->afterLevelWindow->slidIn(); }, 120));
    run->app->step(150);
    run->shot("split-screen-panel.png");
}

// Changes one set's layout at a time and checks that the other keeps its own. The main set is the
// one with leftBtn, read by currentLayout; the second is read by secondSetLayout.
TEST_F(SplitScreenEndToEnd, ALayoutForTheSecondSetMovesOnlyTheSecondSet) {
    ASSERT_TRUE(run->reachMenu());
    // A stored layout that is none of the four gives that set the default one.
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    ASSERT_TRUE(user);
    // The layouts are stored before startMatch, so the match is created with them in place. The
    // menu is reached beforehand to have user data to write to; startMatch's own reachMenu then
    // finds the menu showing and runs no frames.
    user->setMPControls("layout_9", 2);
    user->setMPControls("layout_2", 1);
    startMatch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->secondSetLayout(), "layout_3");
    EXPECT_EQ(level->currentLayout(), "layout_2");
    const auto mainBefore = level->leftBtn->getHitTestRect();
    const auto mainPos = std::pair{level->leftBtn->graphic->x(), level->leftBtn->graphic->y()};
    // The new layout must differ from the present one, or a request that did nothing would pass.
    // Here the set is on layout_3, so layout_4 is asked for.
    const std::string other = level->secondSetLayout() == "layout_4" ? "layout_1" : "layout_4";
    EXPECT_TRUE(level->doGameAction(other, platform::Value::object({{"controls", "MP2"}})));
    EXPECT_EQ(level->secondSetLayout(), other);
    // Zone and graphic position are both compared, because a button's touch area is the sum of the
    // two and a change in either would move it.
    EXPECT_EQ(level->leftBtn->getHitTestRect(), mainBefore);
    EXPECT_EQ(level->leftBtn->graphic->x(), mainPos.first);
    EXPECT_EQ(level->leftBtn->graphic->y(), mainPos.second);
    const std::string mainOther = level->currentLayout() == "layout_4" ? "layout_1" : "layout_4";
    const std::string second = level->secondSetLayout();
    level->doGameAction(mainOther, platform::Value::object({{"controls", "MP1"}}));
    EXPECT_EQ(level->currentLayout(), mainOther);
    EXPECT_EQ(level->secondSetLayout(), second);
    // The second set is on layout_4 by now, so this asks for layout_2. The choice never equals the
    // second set's layout, so a change that reached the wrong set would show.
    level->doGameAction(second == "layout_2" ? "layout_3" : "layout_2");
    EXPECT_EQ(level->secondSetLayout(), second) << "no controls key: the main set";
}

} // namespace
