/*
 * Drives the loading bar through ratios, byte counts and colour changes, then draws it with SDL's
 * software renderer and probes single pixels. Progress sets both the bar's width and the text, and
 * a colour change redraws at once with the last known progress. The last test covers the overlay
 * layer that the bar is put on, which stays above whatever else the stage receives.
 */
#include "baseutils/display/LoadDisplay.hpp"
#include "baseutils/display/NativeOverlay.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using baseutils::LoadDisplay;

TEST(LoadDisplay, ProgressSetsBarAndText) {
    // Bar width and percentage are both rounded up: 0.333 gives 66.6, so 67 of 200 pixels, and
    // 33.3, so 34%. Even 0.001 shows one pixel and 1%. An empty caption adds no line break before
    // the number.
    const struct {
        const char* caption;
        double ratio;
        double bar;
        const char* text;
    } cases[] = {
        {"Loading game assets", 0, 0, "Loading game assets\n0%"},
        {"", 0.333, 67, "34%"},
        {"", 1, 200, "100%"},
        {"Initializing Game", 0.001, 1, "Initializing Game\n1%"},
    };
    for (const auto& c : cases) {
        LoadDisplay bar;
        bar.text = c.caption;
        bar.progress(c.ratio);
        EXPECT_EQ(bar.barWidth(), c.bar) << c.ratio;
        EXPECT_EQ(bar.textField()->text(), c.text);
        EXPECT_TRUE(bar.frame()->visible());
    }
}

TEST(LoadDisplay, HiddenTextKeepsUpdatingAndColoursRedraw) {
    LoadDisplay bar;
    EXPECT_FALSE(bar.frame()->visible()); // nothing drawn before the first redraw
    bar.setTextColor(0x000000);
    EXPECT_TRUE(bar.frame()->visible()); // the frame at once, with an empty bar
    EXPECT_EQ(bar.barWidth(), 0);

    bar.setShowText(false);
    bar.progress(0.5);
    EXPECT_FALSE(bar.textField()->visible());
    EXPECT_EQ(bar.textField()->text(), "50%");
    // The text colour also paints the bar, while the frame takes the graphic colour.
    EXPECT_EQ(bar.bar()->color(), 0x000000u);

    // 1536 of 4096 bytes is 37.5%, rounded up to 38, but the kilobytes are cut down: 1.5 becomes
    // 1.
    bar.progressEvent(1536, 4096);
    EXPECT_EQ(bar.textField()->text(), "38% (1 of 4 kB)");
    // A total of zero must not end in a division by zero; it counts as no progress.
    bar.progressEvent(0, 0);
    EXPECT_EQ(bar.textField()->text(), "0% (0 of 0 kB)");

    bar.dispose();
    EXPECT_EQ(bar.numChildren(), 0);
}

TEST(LoadDisplay, DrawsBarInsideItsFrame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 80, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the wrapper and the display objects before the raw SDL renderer and
        // its surface are freed below.
        platform::SdlRenderer renderer(sdl);
        auto stage = platform::Stage::create(240, 80, 0x102030);
        auto bar = std::make_shared<LoadDisplay>();
        baseutils::NativeOverlay::of(stage)->addChild(bar);
        bar->setShowText(false);
        bar->setGraphicColor(0xFF0000);
        bar->setTextColor(0x00FF00);
        // Half of 200 pixels starting at x = 5 fills columns 5 to 104, so 105 is the first one
        // showing the background again.
        bar->progress(0.5);
        const platform::Bitmap px = stage->capture(renderer);
        const struct {
            int x, y;
            std::uint32_t rgb;
        } probes[] = {
            {0, 0, 0xFF0000},    {209, 29, 0xFF0000}, {1, 15, 0xFF0000},   // the frame's 2 px line
            {3, 3, 0x102030},    {104, 15, 0x00FF00}, {5, 5, 0x00FF00},    // gap, bar
            {105, 15, 0x102030}, {205, 24, 0x102030}, {210, 30, 0x102030}, // past the bar and the frame
        };
        for (const auto& p : probes) {
            EXPECT_EQ(px.getPixel(p.x, p.y), 0xFF000000 | p.rgb) << p.x << "," << p.y;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST(NativeOverlay, StaysOnTopOfTheStage) {
    auto stage = platform::Stage::create(100, 100);
    auto overlay = baseutils::NativeOverlay::of(stage);
    EXPECT_EQ(baseutils::NativeOverlay::of(stage), overlay);
    // Both sprites arrive after the overlay, one by a plain add and one at index 0, and neither
    // may end up above it.
    stage->addChild(std::make_shared<platform::Sprite>());
    stage->addChildAt(std::make_shared<platform::Sprite>(), 0);
    EXPECT_EQ(stage->getChildAt(-1), overlay);
    EXPECT_EQ(stage->numChildren(), 3);
}
