/*
 * Renders a small split-screen scene into memory and compares whole frames pixel by pixel, to show
 * that flattening and the backdrop cache change how the scene is drawn but not how it looks. The
 * usual pattern is to take the expected frames with the cache off, switch it on, replay the same
 * poses and compare. Counters on the sprite then show that the cache was really used, which equal
 * pixels alone would not prove. The caches advance as frames are rendered, so the number and order
 * of the captures are part of each test.
 */
#include "game/splitscreen/SplitScreenCamera.hpp"
#include "game/splitscreen/SplitScreenSprite.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace rinkmash;
using Side = SplitScreenCamera::Side;

namespace {

// H / W is 0.5625, and each half shows the rink turned and scaled by that ratio. The 90 units of
// height become a strip 50.625 pixels wide at each side, leaving bare background between the two
// strips.
constexpr int W = 160, H = 90;

// SDL's software renderer over a plain surface: exact pixels, no window.
class SplitScreenFlatten : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<platform::SdlRenderer>(sdl);
        stage = platform::Stage::create(W, H, 0x102030);
        world = std::make_shared<SplitScreenSprite>();
        // The empty matrix stands for a camera that does not move the view, so the halves are set
        // directly and no camera object is needed.
        world->setLeftTransformMatrix(SplitScreenCamera::halfMatrix({}, W, H, Side::Left));
        world->setRightTransformMatrix(SplitScreenCamera::halfMatrix({}, W, H, Side::Right));
        world->leftClipRect = SplitScreenCamera::halfClip(W, H, Side::Left);
        world->rightClipRect = SplitScreenCamera::halfClip(W, H, Side::Right);
        // Two layers as the view makes them: a floor and a picture, a translucent add-blended
        // square and a turned, half-transparent layer.
        auto floor = std::make_shared<platform::Sprite>();
        // The ice is the first child of the first layer and so the lowest piece drawn, while the
        // player in the second layer is the last. The cache tests rely on that order. The
        // translucent and additive pieces matter too, since drawing one of them twice or leaving
        // it out changes the pixels.
        auto ice = std::make_shared<platform::Quad>(W, 20, 0xE0F0FF);
        ice->setY(H - 20);
        floor->addChild(ice);
        platform::Bitmap b(8, 8);
        b.fillRect(0, 0, 4, 8, 0xFFFF0000);
        b.fillRect(4, 0, 4, 8, 0x8000FF00);
        auto picture = std::make_shared<platform::Image>(platform::Texture::fromBitmap(std::move(b)));
        picture->setScale(5);
        picture->setPosition(30, 20);
        floor->addChild(picture);
        auto glow = std::make_shared<platform::Quad>(30, 30, 0x4060FF);
        glow->setAlpha(0.5);
        glow->setBlendMode(platform::BlendMode::Add);
        glow->setPosition(90, 10);
        floor->addChild(glow);
        auto players = std::make_shared<platform::Sprite>();
        players->setAlpha(0.75);
        player = std::make_shared<platform::Quad>(12, 40, 0xFFCC00);
        player->setPosition(120, 30);
        player->setRotation(0.4);
        players->addChild(player);
        world->addChild(floor);
        world->addChild(players);
        stage->addChild(world);
    }
    void TearDown() override {
        // The order runs from user to resource: the scene goes first, then the wrapper around the
        // SDL renderer, then that renderer, and last the surface it draws into. The wrapper does
        // not take the raw pointers over, so they are released here by hand.
        world.reset();
        stage.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Renders one complete frame, both halves included. Every call therefore adds two passes and
    // gives the cache another frame to work with, even when it is only made for a comparison.
    platform::Bitmap shot() { return stage->capture(*renderer); }
    // Stops at the first differing pixel and reports its place, so a wrong frame gives one message
    // and not thousands. Both bitmaps must be at least W by H.
    static bool samePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (a.getPixel(x, y) != b.getPixel(x, y)) {
                    ADD_FAILURE() << "first difference at " << x << "," << y;
                    return false;
                }
            }
        }
        return true;
    }

    // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so the raw pointers need a
    // defined null value from the start.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<SplitScreenSprite> world;
    std::shared_ptr<platform::Quad> player;
};

TEST_F(SplitScreenFlatten, AFlattenedContainerDrawsTheSamePixelsInBothHalves) {
    const platform::Bitmap plain = shot();
    // Screen point (5, 45) maps back to rink x 80 and y about 81, inside the ice strip that begins
    // at y 70. The point at W / 2 lies between the two strips and shows the background. Without
    // this check two blank frames would also pass as equal.
    EXPECT_NE(plain.getPixel(5, 45), plain.getPixel(W / 2, 45)) << "the left picture is drawn";
    EXPECT_FALSE(world->isFlattened());
    world->flatten();
    EXPECT_TRUE(world->isFlattened()) << "requested";
    EXPECT_EQ(world->cachedBatches(), 0u) << "compiled only by the next render";
    EXPECT_TRUE(samePixels(shot(), plain));
    EXPECT_GT(world->cachedBatches(), 0u);
    EXPECT_TRUE(world->isFlattened());
    // Two frames have been captured by now, one plain and one flattened, with a left and a right
    // pass each: 2 x 2 = 4.
    EXPECT_EQ(world->passesDrawn(), 4) << "two passes a frame, flattened or not";
    EXPECT_TRUE(samePixels(shot(), plain)) << "drawn again from the cache";
}

TEST_F(SplitScreenFlatten, TheCacheHoldsTheContentUntilUnflattened) {
    world->flatten();
    const platform::Bitmap cached = shot();
    player->setX(20);
    EXPECT_TRUE(samePixels(shot(), cached)) << "a flattened container stands still";
    world->unflatten();
    EXPECT_FALSE(world->isFlattened());
    EXPECT_EQ(world->cachedBatches(), 0u);
    const platform::Bitmap moved = shot();
    // The comparison is written out here because samePixels() records a failure at a difference,
    // and a difference is what this test wants. Both loops end at the first one found.
    bool differs = false;
    for (int y = 0; y < H && !differs; ++y) {
        for (int x = 0; x < W && !differs; ++x) {
            differs = moved.getPixel(x, y) != cached.getPixel(x, y);
        }
    }
    EXPECT_TRUE(differs) << "unflattened, the children are drawn as they are now";
}

TEST_F(SplitScreenFlatten, AFlattenRequestReachesEveryDescendant) {
    int heard = 0;
    // The player is a grandchild of world, so hearing the event shows that it goes below the
    // direct children. The count of 1 also rules out a second delivery through the layer between
    // them.
    player->addEventListener(SplitScreenSprite::FLATTEN, [&](platform::Event&) { ++heard; });
    world->flatten();
    EXPECT_EQ(heard, 1);
}

TEST_F(SplitScreenFlatten, TheBackdropCacheDrawsTheSamePixelsAsEveryPieceDrawn) {
    constexpr std::size_t PIECES = 4; // the floor's three and the player
    // Still, the cache takes one more piece each frame.
    std::vector<double> playerX = {120, 120, 120, 120, 120, 100, 90, 80, 80, 80, 80};
    std::vector<platform::Bitmap> expected;
    world->setBackdropCacheEnabled(false);
    // Records the expected picture for each position with the cache off. The second loop walks
    // through the same positions in the same order, so frames match by index.
    for (double x : playerX) {
        player->setX(x);
        expected.push_back(shot());
        EXPECT_EQ(world->piecesFromCache(0), 0u);
    }
    world->setBackdropCacheEnabled(true);
    for (std::size_t frame = 0; frame < playerX.size(); ++frame) {
        player->setX(playerX[frame]);
        EXPECT_TRUE(samePixels(shot(), expected[frame])) << "frame " << frame;
        // The player stands at 120 for frames 0 to 4, so by frame 4 all four pieces have been
        // taken in. It moves in frames 5 to 7 and rests at 80 from then on, and by frame 10 the
        // cache is complete again.
        if (frame == PIECES || frame == playerX.size() - 1) {
            EXPECT_EQ(world->piecesFromCache(0), PIECES) << "frame " << frame << ": nothing moved";
            EXPECT_EQ(world->piecesFromCache(1), PIECES);
        }
        // At frame 6 the player goes from 100 to 90. It is drawn last, so the three floor pieces
        // beneath it can still come from the cache.
        if (frame == PIECES + 2) {
            EXPECT_EQ(world->piecesFromCache(0), PIECES - 1) << "the moving player is drawn as it is";
        }
    }
    const int redraws = world->backdropRedraws();
    shot();
    EXPECT_EQ(world->backdropRedraws(), redraws) << "a still picture is copied, not drawn again";
}

TEST_F(SplitScreenFlatten, PiecesThatComeBackToWhereTheyWereAreCopiedFromTilesWithTheSamePixels) {
    // A row of bobbing heads in a container of their own under the player, half-transparent in
    // part, and a translucent scarf over two of them drawn after them.
    auto* players = dynamic_cast<platform::DisplayObjectContainer*>(world->getChildAt(1).get());
    ASSERT_NE(players, nullptr);
    platform::Bitmap face(6, 10, 0xFF3366CC);
    face.fillRect(1, 1, 4, 4, 0x80FFFFFF);
    auto texture = platform::Texture::fromBitmap(std::move(face));
    auto crowd = std::make_shared<platform::Sprite>();
    constexpr int HEADS = 4;
    constexpr double HEADS_Y = 40;
    std::vector<std::shared_ptr<platform::Image>> heads;
    for (int i = 0; i < HEADS; ++i) {
        auto head = std::make_shared<platform::Image>(texture);
        head->setPosition(20 + 16 * i, HEADS_Y);
        crowd->addChild(head);
        heads.push_back(head);
    }
    players->addChildAt(crowd, 0);
    auto scarf = std::make_shared<platform::Quad>(30, 4, 0x20C040);
    scarf->setAlpha(0.5);
    scarf->setPosition(20, 45);
    players->addChildAt(scarf, 1);
    // Each head bobs through the same heights, a step a frame, the player comes back to where it was.
    constexpr int FRAMES = 40;
    // A head repeats its height every 16 frames, so 40 frames go through the cycle two and a half
    // times. The offset of 3 steps per head keeps neighbours out of step. The player changes place
    // every 5 frames, and 100.3 puts it between whole pixels.
    auto pose = [&](int frame) {
        for (int i = 0; i < HEADS; ++i) {
            const int phase = (frame + 3 * i) % 16;
            heads[std::size_t(i)]->setY(HEADS_Y - 1.3 * std::sin(3.14159265358979 * phase / 8));
        }
        player->setX(frame % 10 < 5 ? 120 : 100.3);
    };
    std::vector<platform::Bitmap> expected;
    world->setBackdropCacheEnabled(false);
    for (int frame = 0; frame < FRAMES; ++frame) {
        pose(frame);
        expected.push_back(shot());
    }
    world->setBackdropCacheEnabled(true);
    std::size_t fromTiles = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        pose(frame);
        EXPECT_TRUE(samePixels(shot(), expected[std::size_t(frame)])) << "frame " << frame;
        // Adds up both halves and keeps the best frame, since the early frames have no earlier
        // heights to copy from. Four heads in two halves can give eight copies, so a result above
        // 4 is within reach.
        fromTiles = std::max(fromTiles, world->piecesFromTiles(0) + world->piecesFromTiles(1));
    }
    EXPECT_GT(fromTiles, std::size_t(HEADS)) << "heads come back to heights they showed before";
    EXPECT_GT(world->tilesHeld(0), 0u);
    EXPECT_GT(world->tilesHeld(1), 0u);
}

TEST_F(SplitScreenFlatten, APieceOfTheBackdropThatChangesIsDrawnAgain) {
    auto glow = world->getChildAt(0);
    auto* floor = dynamic_cast<platform::DisplayObjectContainer*>(glow.get());
    ASSERT_NE(floor, nullptr);
    auto ice = floor->getChildAt(0);
    world->setBackdropCacheEnabled(false);
    const platform::Bitmap before = shot();
    ice->setAlpha(0.5);
    const platform::Bitmap faded = shot();
    ice->setAlpha(1);
    world->setBackdropCacheEnabled(true);
    // The cache fills over several still frames, so it gets five before the test relies on it
    // being in use.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(samePixels(shot(), before));
    }
    ASSERT_GT(world->piecesFromCache(0), 0u);
    ice->setAlpha(0.5);
    EXPECT_TRUE(samePixels(shot(), faded)) << "the faded floor shows at once";
    // The ice lies under everything else, so once it changes no piece comes from the cache in that
    // frame. A moving player, which is drawn last, leaves the other three cached.
    EXPECT_EQ(world->piecesFromCache(0), 0u);
    EXPECT_TRUE(samePixels(shot(), faded));
    EXPECT_TRUE(samePixels(shot(), faded));
    EXPECT_GT(world->piecesFromCache(0), 0u) << "cached again once it stands still";
}

TEST_F(SplitScreenFlatten, WhatIsDrawnBeforeTheHalvesKeepsThemOutOfTheCache) {
    // A half-transparent sheet over the whole screen, placed at index 0 so that it is drawn before
    // world. The halves then blend with a colour that a picture built on the plain background
    // would not contain.
    auto below = std::make_shared<platform::Quad>(W, H, 0x808080);
    below->setAlpha(0.5);
    stage->addChildAt(below, 0);
    world->setBackdropCacheEnabled(false);
    const platform::Bitmap plain = shot();
    world->setBackdropCacheEnabled(true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(samePixels(shot(), plain));
    }
    EXPECT_EQ(world->piecesFromCache(0), 0u) << "the screen under the halves is not the clear colour";
}

} // namespace
