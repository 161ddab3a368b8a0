// The group page, the bracket and the winner page of a cup played through the model with a seeded simulation,
// drawn on a headless 1280x720 stage. A few pixels are checked; with $RINKMASH_SHOT_DIR set the pictures go
// to results_group.png, results_bracket.png, results_winner.png and results_fourth.png there (to look at).

#include "game/display/results/GroupStage.hpp"
#include "game/display/results/KOStage.hpp"
#include "game/display/results/PlaceDisplay.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/ResultsLevel.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/App.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/WorldTestSupport.hpp"
#include "veske/engine/Game.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace rinkmash;

namespace {

constexpr int W = 1280;
constexpr int H = 720;
// Used both as the stage colour and as the value the checks compare against. A sampled pixel that
// differs from it proves that something was drawn there.
constexpr std::uint32_t SKY = 0x8FD0F5;

// Holds the whole drawing setup for one test. The constructor builds app, assets, stage and
// renderer in that order, take() advances one frame and stores its picture, and at() reads that
// stored picture.
struct Shot {
    Shot() {
        platform::AppOptions options;
        options.headless = true;
        options.width = W;
        options.height = H;
        app = std::make_unique<platform::App>(options);
        app->setRenderFrames(false);
        veske::AAssets::resetInstance();
        assets = std::make_unique<worldtest::PackageAssets>();
        // Has to follow the loading of the package, because the source texture is looked up by
        // name. The rectangle is the 2x2 middle at (19, 19) that stretches, while the corners
        // around it keep their size.
        veske::AAssets::createScale9Image(veske::AAssets::getTexture("scale9_3"), BonusCashLine::PANEL_SKIN,
                                          platform::Rectangle{19, 19, 2, 2});
        stage = platform::Stage::create(W, H, SKY);
        stage->fitViewPort(app->stageWidth(), app->stageHeight());
        renderer = std::make_unique<platform::SdlRenderer>(app->sdlRenderer());
        // The callback keeps a pointer to this object, so a Shot must stay where it was built. The
        // unique_ptr members and the declared destructor already rule out copying and moving it.
        draw = app->onRender.add([this] { stage->renderFrame(*renderer); });
    }
    ~Shot() {
        // The render callback is dropped first, so that no frame can be drawn with a stage or
        // renderer that is already gone. The app goes last, because the renderer was built on its
        // SDL renderer.
        draw = {};
        stage.reset();
        renderer.reset();
        assets.reset();
        app.reset();
    }
    // Steps one frame first, so that changes made to the stage since the last shot are in the
    // picture. ASSERT_TRUE leaves only this function when the file can't be written, and pixels
    // then keeps the previous picture.
    void take(const char* name) {
        app->step(1);
        if (const char* dir = std::getenv("RINKMASH_SHOT_DIR")) {
            ASSERT_TRUE(app->screenshot((std::filesystem::path(dir) / name).string()));
        }
        pixels = app->capture(width, height);
    }
    // Four bytes per pixel, row after row: in a 1280 wide picture, (10, 2) starts at byte (2 *
    // 1280 + 10) * 4 = 10280. The fourth byte is left out, so the result compares directly with
    // SKY. Call take() first and stay inside width and height, as nothing is checked here.
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }

    std::unique_ptr<platform::App> app;
    std::unique_ptr<worldtest::PackageAssets> assets;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::SdlRenderer> renderer;
    platform::ScopedConnection draw;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

TEST(ResultsShot, TheGroupPageAndTheBracketOfASeededCupDrawHeadless) {
    Shot shot;
    ASSERT_TRUE(shot.assets->loaded()) << "run `ninja assets` first";
    // Fixed before the cup is created, so that the simulated results, and with them the pages, are
    // the same on each run.
    baseutils::Utils::fastrandomseed = 7301;
    Cup::initCup();
    testsupport::startCupWith("CANADA");

    auto group = std::make_shared<GroupStage>(W);
    auto bracket = std::make_shared<KOStage>(W);
    shot.stage->addChild(group);

    // The group stage as the results screen goes through it: a match, then the page filled.
    const std::pair<int, int> userScores[] = {{3, 1}, {2, 2}, {4, 0}, {1, 3}, {5, 2}, {2, 1}, {3, 3}};
    // Seven scores are an upper limit. The loop stops as soon as the cup leaves the group state,
    // so a group with fewer matches uses only the first of them.
    for (auto [mine, theirs] : userScores) {
        if (Cup::cupState() != Cup::GROUP_STATE) {
            break;
        }
        Cup::recordUserMatch(mine, theirs);
        group->showGroup(Cup::currentGroupID());
    }
    group->showGroup(Cup::currentGroupID());
    // Guards the picture: if the scores ran out before the group was finished, the test stops here
    // instead of checking a half-filled table.
    ASSERT_TRUE(Cup::currentGroup()->allMatchesPlayed());
    shot.take("results_group.png");
    const auto& firstLine = *group->groupResults()[0];
    // The group was added without being moved, so the line's own coordinates serve as stage
    // coordinates. The point lies 150 to the right and 3 below the line's origin.
    EXPECT_NE(shot.at(static_cast<int>(firstLine.x() + 150), static_cast<int>(firstLine.y() + 3)), SKY)
        << "the table is drawn";

    // The knock-out stage until the cup ends: the bracket full, a place medal beside it.
    group->removeFromParent();
    shot.stage->addChild(bracket);
    bracket->updateResults();
    shot.take("results_bracket_start.png");
    int guard = 0;
    // The body sees guard as 1, 2, 3 and at most 4. The user wins 3:1, loses the second match 1:2,
    // and wins 3:1 again in a match that follows. The limit ends the loop even if the cup never
    // left the knock-out state.
    while (Cup::cupState() == Cup::KO_STATE && guard++ < 4) {
        Cup::recordUserMatch(guard == 2 ? 1 : 3, guard == 2 ? 2 : 1);
    }
    bracket->updateResults();
    PlaceDisplay medal("place");
    // Read only after the loop, since the place depends on the matches recorded there.
    medal.setPlace(Cup::getPlayerCupPosition());
    medal.view()->setPosition(60, 600);
    shot.stage->addChild(medal.view());
    shot.take("results_bracket.png");
    const auto& finalBox = *bracket->matchResults()[6];
    EXPECT_NE(
        shot.at(static_cast<int>(finalBox.x() + 3), static_cast<int>(finalBox.y() + finalBox.height() / 2)),
        SKY)
        << "the final's box is drawn";
    // Medal and pages are taken down while the app and the assets still exist, because shot is
    // destroyed only at the end of the test.
    medal.destroy();
    group->dispose();
    bracket->dispose();
}

// Runs the real ResultsLevel inside an engine instead of placing single pages on a stage, for two
// courses of the same cup. The level draws its own winner page, and the test compares pixels
// before and after that page is hidden.
TEST(ResultsShot, TheWinnerPageOfASeededCupDrawsHeadless) {
    constexpr int LW = 854;
    constexpr int LH = 480;
    platform::AppOptions options;
    options.headless = true;
    options.width = LW;
    options.height = LH;
    platform::App app(options);
    app.setRenderFrames(false);
    veske::AAssets::resetInstance();
    worldtest::PackageAssets assets;
    ASSERT_TRUE(assets.loaded()) << "run `ninja assets` first";
    auto stats = std::make_shared<GameStats>();
    veske::Game::setStats(stats);

    platform::Engine framework;
    framework.setViewSize(LW, LH);
    auto stage = platform::Stage::create(LW, LH, SKY);
    stage->addChild(framework.stateLayer());
    platform::SdlRenderer renderer(app.sdlRenderer());
    stage->fitViewPort(app.stageWidth(), app.stageHeight());
    // One app step has to move both the stage's clock and the engine, or the level would never be
    // initialised or updated. The callbacks refer to locals declared above them, so the
    // connections are destroyed before what they use.
    platform::ScopedConnection frame = app.onFrame.add([&](double dt) {
        stage->advanceTime(dt);
        framework.update(dt);
    });
    platform::ScopedConnection draw = app.onRender.add([&] { stage->renderFrame(renderer); });

    struct Case {
        const char* file;
        std::vector<bool> knockOutWins;
    } cases[] = {{"results_winner.png", {true, true, true}}, {"results_fourth.png", {true, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Seeded again for each case, so that the second cup doesn't depend on how many random
        // numbers the first one used.
        baseutils::Utils::fastrandomseed = 7114;
        Cup::initCup();
        testsupport::startCupWith("CANADA");
        auto& cup = *stats->cupStats()->data();
        // Both cases share one stats object, so the goals of the first cup would otherwise be
        // added to the second.
        cup.perCup_scoredGoals = 0;
        cup.perCup_receivedGoals = 0;
        // The cup played through the model, the goals counted as the match would.
        const std::pair<int, int> groupScores[] = {{3, 1}, {2, 0}, {4, 2}, {1, 0}, {5, 2}, {2, 1}, {3, 0}};
        for (auto [mine, theirs] : groupScores) {
            if (Cup::cupState() != Cup::GROUP_STATE) {
                break;
            }
            Cup::recordUserMatch(mine, theirs);
            cup.perCup_scoredGoals += mine;
            cup.perCup_receivedGoals += theirs;
        }
        ASSERT_EQ(Cup::cupState(), Cup::KO_STATE);
        // A win counts 3:1 and a loss 1:2. The second case thus adds 3 + 1 + 1 = 5 scored and 1 +
        // 2 + 2 = 5 received goals to those of the group.
        for (bool win : c.knockOutWins) {
            Cup::recordUserMatch(win ? 3 : 1, win ? 1 : 2);
            cup.perCup_scoredGoals += win ? 3 : 1;
            cup.perCup_receivedGoals += win ? 1 : 2;
        }
        // Both courses end after exactly three matches, since a user who loses the second one
        // still has a third to play.
        ASSERT_EQ(Cup::cupState(), Cup::ENDED_STATE);

        auto level = std::make_shared<ResultsLevel>(nullptr);
        framework.setState(level);
        // Gives the engine a frame to take up the new state before the winner page is prepared.
        app.step(1);
        level->initWinnerScreen();
        level->jumpToSegment(ResultsLevel::WINNER_SEGMENT);
        level->showWinScreen();
        app.step(20);
        if (const char* dir = std::getenv("RINKMASH_SHOT_DIR")) {
            ASSERT_TRUE(app.screenshot((std::filesystem::path(dir) / c.file).string()));
        }
        int w = 0;
        int h = 0;
        auto pixels = app.capture(w, h);
        ASSERT_EQ(w, LW);
        // Refers to pixels and w instead of copying them, so after the second capture below it
        // reads the new picture. Fractions of a coordinate are cut off.
        auto at = [&](double x, double y) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(x)) *
                                            4];
            return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        };
        // Screen coordinates: the winner page fills the view.
        const double left = ResultsLevel::WINNER_SEGMENT * LW;
        const auto& flag = *level->flags().front();
        EXPECT_NE(at(flag.x() - left, flag.y()), SKY) << "the winner's flag is drawn";
        // Kept for comparison, because what appears behind the hidden flag need not be the sky
        // colour.
        const auto before = at(flag.x() - left, flag.y());
        level->hideWinScreen();
        app.step(1);
        pixels = app.capture(w, h);
        EXPECT_NE(at(flag.x() - left, flag.y()), before) << "and hides with the podium";
        EXPECT_GT(level->userCharacter()->x() - left, 0);
        EXPECT_LT(level->userCharacter()->x() - left, LW) << "the user's character is on the page";
        // Releases the level from the engine and steps once, so that the next case starts without
        // the old page.
        framework.setState(nullptr);
        app.step(1);
    }
    // The stats were set globally, so they are cleared for the tests that follow in the same
    // process.
    veske::Game::reset();
}

} // namespace
