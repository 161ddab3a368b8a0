// The real game, headless: a two-player match in split screen. Each control set answers touches in
// its own half only, through the inverse of its container's matrix; both players play; a screenshot
// shows both pictures; after the whistle neither set answers.
#include "game/level/LevelRequest.hpp"
#include "game/level/controls/ControlLayouts.hpp"
#include "game/main/StartGame.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/MultiplayerScreen.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/splitscreen/SplitScreenLevel.hpp"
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

#include <unistd.h>

namespace {

using namespace rinkmash;
using Side = SplitScreenCamera::Side;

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

class SplitScreenEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data.path);
        platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
        setenv("RINKMASH_LANGUAGES", "en-US", 1);
        platform::AppOptions options;
        options.headless = true;
        options.width = 1280;
        options.height = 720;
        app = std::make_unique<platform::App>(options);
        app->setRenderFrames(false);
        game = startGame(*app);
    }
    void TearDown() override {
        level.reset();
        game.reset();
        shutdownGame();
        app.reset();
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        platform::PackageFiles::setRoot({});
        unsetenv("RINKMASH_LANGUAGES");
    }
    std::string active() const {
        auto* m = game->engine() ? game->engine()->screenManager().get() : nullptr;
        return m && m->activeScreenName() ? *m->activeScreenName() : std::string();
    }
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            app->step(1);
        }
        return done();
    }
    void startMatch() {
        ASSERT_TRUE(stepUntil([&] { return active() == "scr_menu"; }, 600));
        // The two-player set-up's Play starts the match with the two saved picks.
        auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
        ASSERT_TRUE(user);
        user->saveMultiplayerPlayerIDs("SWEDEN", "CANADA");
        auto manager = game->engine()->screenManager();
        manager->changeScreenTo("MP_SCREEN");
        ASSERT_TRUE(stepUntil([&] { return active() == "MP_SCREEN"; }, 120));
        auto setUp = std::dynamic_pointer_cast<MultiplayerScreen>(manager->activeScreen());
        ASSERT_TRUE(setUp);
        const auto request = LevelRequest::read(setUp->nextParams());
        EXPECT_FALSE(request.settings->isCupMatch);
        EXPECT_TRUE(request.settings->showSpectators);
        EXPECT_EQ(request.player1preset, "SWEDEN");
        EXPECT_EQ(request.player2preset, "CANADA");
        const auto next = setUp->getChildByName("next");
        ASSERT_TRUE(next);
        const auto b = next->getBounds(nullptr);
        const platform::Point centre{b.x + b.width / 2, b.y + b.height / 2};
        touch(0, platform::TouchInput::Phase::Down, centre);
        app->step(1);
        touch(0, platform::TouchInput::Phase::Up, centre);
        ASSERT_TRUE(
            stepUntil([&] { return active() == SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN; }, 120));
        level = std::dynamic_pointer_cast<SplitScreenLevel>(
            std::dynamic_pointer_cast<veske::ALevelScreen>(manager->activeScreen())->currentLevel());
        ASSERT_TRUE(level);
        EXPECT_EQ(level->player1preset, "SWEDEN");
        EXPECT_EQ(level->player2preset, "CANADA");
        EXPECT_EQ(level->player1->inputChannel, 1) << "player 1 on the second touch set";
        EXPECT_EQ(level->player2->inputChannel, 2);
        EXPECT_FALSE(level->isCupMatch());
        app->step(70); // the face-off
    }
    // Window pixels of a stage point.
    platform::Point toWindow(platform::Point stagePoint) const {
        const auto& stage = game->engine()->stage();
        const auto& vp = stage->viewPort();
        return {vp.x + stagePoint.x * vp.width / stage->stageWidth(),
                vp.y + stagePoint.y * vp.height / stage->stageHeight()};
    }
    void touch(int id, platform::TouchInput::Phase phase, platform::Point stagePoint) {
        const auto px = toWindow(stagePoint);
        app->injectTouch({id, phase, float(px.x), float(px.y)});
    }
    // The stage point at the centre of a control's zone: the zone is placed in layout space and its
    // container turns and shrinks it onto the screen.
    platform::Point zoneCentre(ControlButton& b, const platform::DisplayObjectContainer& container) const {
        const auto z = b.getHitTestRect();
        return container.transformationMatrix().transformPoint(b.graphic->x() + z.x + z.width / 2,
                                                               b.graphic->y() + z.y + z.height / 2);
    }

    TempDir data{"rinkmash-split-e2e"};
    std::unique_ptr<platform::App> app;
    std::unique_ptr<DelayForResolution> game;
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
    EXPECT_NEAR(level->optionsBtn->x() + level->optionsBtn->width() / 2, W / 2, 1);
    EXPECT_GT(level->timeDisplay->y(), level->optionsBtn->y() + level->optionsBtn->height());

    auto& input = game->engine()->input();
    struct SetOf {
        int channel;
        std::vector<ControlButton*> buttons;
        std::shared_ptr<platform::Sprite> container;
        bool leftHalf;
    };
    const SetOf sets[] = {
        {1,
         {level->leftBtn2.get(), level->rightBtn2.get(), level->jumpBtn2.get(), level->kickBtn2.get()},
         level->leftControls,
         true},
        {2,
         {level->leftBtn.get(), level->rightBtn.get(), level->jumpBtn.get(), level->kickBtn.get()},
         level->rightControls,
         false}};
    int touchID = 1;
    for (const auto& set : sets) {
        for (ControlButton* b : set.buttons) {
            const auto at = zoneCentre(*b, *set.container);
            EXPECT_EQ(at.x < W / 2, set.leftHalf) << b->name() << " lies in the wrong half";
            touch(touchID, platform::TouchInput::Phase::Down, at);
            app->step(1);
            EXPECT_TRUE(input.isDown(b->action(), set.channel)) << b->name() << " at " << at.x << "," << at.y;
            EXPECT_FALSE(input.isDown(b->action(), 3 - set.channel)) << b->name() << " pressed the other set";
            touch(touchID, platform::TouchInput::Phase::Up, at);
            app->step(1);
            EXPECT_FALSE(input.isDown(b->action(), set.channel)) << b->name();
            ++touchID;
        }
    }
    // The middle strip between the pictures belongs to neither set.
    touch(40, platform::TouchInput::Phase::Down, {W / 2, H * 0.75});
    app->step(1);
    for (const char* action : {"left", "right", "jump", "kick"}) {
        EXPECT_FALSE(input.isDown(action, 1));
        EXPECT_FALSE(input.isDown(action, 2));
    }
    touch(40, platform::TouchInput::Phase::Up, {W / 2, H * 0.75});

    // Both people play for a while: each runs at the puck with a finger on its own set.
    const auto p1Right = zoneCentre(*level->rightBtn2, *level->leftControls);
    const auto p2Left = zoneCentre(*level->leftBtn, *level->rightControls);
    const double x1 = level->player1->x(), x2 = level->player2->x();
    touch(50, platform::TouchInput::Phase::Down, p1Right);
    touch(51, platform::TouchInput::Phase::Down, p2Left);
    app->step(40);
    EXPECT_GT(level->player1->x(), x1 + 20) << "player 1 ran right on the left set";
    EXPECT_LT(level->player2->x(), x2 - 20) << "player 2 ran left on the right set";
    ASSERT_TRUE(app->screenshot(shotPath("split-screen-play.png", data).string()));
    touch(50, platform::TouchInput::Phase::Up, p1Right);
    touch(51, platform::TouchInput::Phase::Up, p2Left);
    app->step(2);

    // On a desktop the two keyboard halves drive the same two channels.
    const double k1 = level->player1->x(), k2 = level->player2->x();
    app->injectKey(SDLK_a, true);
    app->injectKey(SDLK_RIGHT, true);
    app->step(30);
    app->injectKey(SDLK_a, false);
    app->injectKey(SDLK_RIGHT, false);
    app->step(2);
    EXPECT_LT(level->player1->x(), k1 - 10) << "A runs player 1 left";
    EXPECT_GT(level->player2->x(), k2 + 10) << "Right runs player 2 right";

    // The exit of the options ends the match: neither set answers any more.
    level->doGameAction(Level::EXIT_MP_LEVEL);
    EXPECT_TRUE(level->matchEnded());
    EXPECT_FALSE(level->leftBtn2->visible());
    touch(60, platform::TouchInput::Phase::Down, p1Right);
    touch(61, platform::TouchInput::Phase::Down, p2Left);
    app->step(1);
    EXPECT_FALSE(input.isDown("right", 1));
    EXPECT_FALSE(input.isDown("left", 2));
    touch(60, platform::TouchInput::Phase::Up, p1Right);
    touch(61, platform::TouchInput::Phase::Up, p2Left);
    ASSERT_TRUE(stepUntil([&] { return level->afterLevelWindow->slidIn(); }, 120));
    app->step(150);
    ASSERT_TRUE(app->screenshot(shotPath("split-screen-panel.png", data).string()));
}

TEST_F(SplitScreenEndToEnd, ALayoutForTheSecondSetMovesOnlyTheSecondSet) {
    ASSERT_TRUE(stepUntil([&] { return active() == "scr_menu"; }, 600));
    // A stored layout that is none of the four gives that set the default one.
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    ASSERT_TRUE(user);
    user->setMPControls("layout_9", 2);
    user->setMPControls("layout_2", 1);
    startMatch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->secondSetLayout(), "layout_3");
    EXPECT_EQ(level->currentLayout(), "layout_2");
    const auto mainBefore = level->leftBtn->getHitTestRect();
    const auto mainPos = std::pair{level->leftBtn->graphic->x(), level->leftBtn->graphic->y()};
    const std::string other = level->secondSetLayout() == "layout_4" ? "layout_1" : "layout_4";
    EXPECT_TRUE(level->doGameAction(other, platform::Value::object({{"controls", "MP2"}})));
    EXPECT_EQ(level->secondSetLayout(), other);
    EXPECT_EQ(level->leftBtn->getHitTestRect(), mainBefore);
    EXPECT_EQ(level->leftBtn->graphic->x(), mainPos.first);
    EXPECT_EQ(level->leftBtn->graphic->y(), mainPos.second);
    const std::string mainOther = level->currentLayout() == "layout_4" ? "layout_1" : "layout_4";
    const std::string second = level->secondSetLayout();
    level->doGameAction(mainOther, platform::Value::object({{"controls", "MP1"}}));
    EXPECT_EQ(level->currentLayout(), mainOther);
    EXPECT_EQ(level->secondSetLayout(), second);
    level->doGameAction(second == "layout_2" ? "layout_3" : "layout_2");
    EXPECT_EQ(level->secondSetLayout(), second) << "no controls key: the main set";
}

} // namespace
