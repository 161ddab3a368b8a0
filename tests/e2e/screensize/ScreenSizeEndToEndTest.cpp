// Every screen shape the game meets, from 4:3 to 21:9, at phone and monitor sizes: the whole
// window is game (no band the pictures leave uncovered), and a window resized later still shows the
// whole stage, with every button where a tap reaches it.

#include "e2e/support/GameRun.hpp"
#include "game/main/Rinkmash.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double BASE_HEIGHT = 480;

// Pixels of the window that are pure black: what the display is cleared with where nothing is drawn.
int blackPixels(const e2e::Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            n += p.at(x, y) == 0x000000;
        }
    }
    return n;
}

std::string sizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

TEST(ScreenSizeEndToEnd, TheMenuAndAMatchFillEveryScreenShape) {
    struct Case {
        int w, h;
    } cases[] = {{1920, 1080}, {2560, 1440}, {2340, 1080}, {1024, 768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(sizeName(c.w, c.h));
        e2e::GameRunOptions options;
        options.width = c.w;
        options.height = c.h;
        e2e::GameRun run(options);
        ASSERT_TRUE(run.reachMenu());
        const auto& stage = run.engine()->stage();
        // The base size as large as it fits, the stage extended in the longer direction, and never
        // narrower than the match needs.
        const double scale =
            std::min({c.w / 720.0, c.h / BASE_HEIGHT, c.w / rinkmash::Rinkmash::MINIMUM_STAGE_WIDTH});
        EXPECT_DOUBLE_EQ(stage->stageWidth(), c.w / scale);
        EXPECT_DOUBLE_EQ(stage->stageHeight(), c.h / scale);
        EXPECT_GE(stage->stageWidth(), rinkmash::Rinkmash::MINIMUM_STAGE_WIDTH);
        EXPECT_GE(stage->stageHeight(), BASE_HEIGHT);
        EXPECT_EQ(stage->viewPort(), (platform::Rectangle{0, 0, double(c.w), double(c.h)}));
        run.app->step(30);
        run.shot("menu-" + sizeName(c.w, c.h) + ".png");
        EXPECT_EQ(blackPixels(run.picture()), 0) << "the menu";

        run.tapName("playBtn");
        run.app->step(60);
        run.tapName("next");
        run.app->step(120);
        run.tapName("group_CANADA");
        run.app->step(150);
        run.tapName("next");
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == "RES_SCR"; }));
        run.app->step(30);
        run.tapName("nextBtn");
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == "scr_level"; }));
        run.app->step(120);
        // The controls window of the first match (its text is black) goes first.
        run.tapName("okBtn");
        run.app->step(60);
        run.shot("match-" + sizeName(c.w, c.h) + ".png");
        EXPECT_EQ(blackPixels(run.picture()), 0) << "the match";
    }
}

TEST(ScreenSizeEndToEnd, AResizedWindowShowsTheWholeStageAndItsCornerButtonsWork) {
    e2e::GameRun run;
    ASSERT_TRUE(run.reachMenu());
    const auto& stage = run.engine()->stage();
    const double stageW = stage->stageWidth();
    const double stageH = stage->stageHeight();

    run.app->setWindowSize(800, 600);
    run.app->step(2);
    ASSERT_EQ(run.app->stageWidth(), 800);
    ASSERT_EQ(run.app->stageHeight(), 600);
    // The stage keeps its size and is shown whole, as large as it fits, with bars above and below.
    EXPECT_DOUBLE_EQ(stage->stageWidth(), stageW);
    EXPECT_DOUBLE_EQ(stage->stageHeight(), stageH);
    const auto vp = stage->viewPort();
    EXPECT_DOUBLE_EQ(vp.width, 800);
    EXPECT_NEAR(vp.height, 800 * stageH / stageW, 1e-9);
    EXPECT_DOUBLE_EQ(vp.x, 0);
    EXPECT_DOUBLE_EQ(vp.y, std::floor((600 - vp.height) / 2));
    run.shot("resized-800x600.png");
    {
        const e2e::Picture p = run.picture();
        ASSERT_EQ(p.width(), 800);
        EXPECT_EQ(p.at(400, 2), 0x000000u) << "the bar above the stage";
        EXPECT_EQ(p.at(400, 597), 0x000000u) << "the bar below the stage";
        EXPECT_NE(p.at(400, int(vp.y) + 2), 0x000000u) << "the stage's top row";
    }

    // The language button sits in the stage's top right corner; a tap on it in the window opens
    // the language window, and its OK closes it again.
    run.tapName("languageBtn");
    run.app->step(60);
    EXPECT_EQ(run.state().get("window").asString(), "LanguageWindow");
    run.tapName("okBtn");
    run.app->step(60);
    EXPECT_TRUE(run.state().get("window").isNone());

    // Back to a larger window: the same stage, larger.
    run.app->setWindowSize(1600, 900);
    run.app->step(2);
    EXPECT_DOUBLE_EQ(stage->stageWidth(), stageW);
    EXPECT_NEAR(stage->viewPort().width, 1600, 1e-9);
    EXPECT_NEAR(stage->viewPort().height, 900, 0.5);
}
