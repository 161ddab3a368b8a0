/*
 * Draws shapes into bitmaps and textures, encodes a bitmap as JPEG and captures display objects,
 * checking the results pixel by pixel. The shape tests work on bitmaps in memory and need no
 * renderer. The capture tests share a fixture with a software renderer, which they pass explicitly
 * to each call. Pixels are read as alpha, red, green and blue from the high byte down, so a shift
 * by 24 leaves the alpha.
 */
#include "baseutils/display/RenderUtils.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <functional>

using baseutils::RenderUtils;
using platform::Bitmap;
using platform::Point;

namespace {

// Every pixel is fully transparent or fully opaque: no anti-aliased edge.
bool hardEdges(const Bitmap& b) {
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            // The shift leaves the alpha in the range 0 to 255.
            const std::uint32_t a = b.getPixel(x, y) >> 24;
            if (a != 0 && a != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(RenderUtils, Circles) {
    const struct {
        int radius;
        std::uint32_t colour;
    } cases[] = {{10, 0x008000}, {5, 0xCCCCCC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        // A line thickness of 0 draws no outline, so the disc is the fill colour alone.
        const Bitmap b = RenderUtils::circleBitmap(c.radius, c.colour, 1, 0, 0, 1);
        ASSERT_EQ(b.width(), 2 * c.radius);
        ASSERT_EQ(b.height(), 2 * c.radius);
        EXPECT_EQ(b.getPixel(c.radius, c.radius), 0xFF000000 | c.colour);
        EXPECT_EQ(b.getPixel(c.radius, 0), 0xFF000000 | c.colour); // the disc reaches the edges
        // The four corner pixels lie outside the disc: for radius 10 their centres are about 13.4
        // from the middle, for radius 5 about 6.4.
        for (auto [x, y] : {std::pair{0, 0},
                            {2 * c.radius - 1, 0},
                            {0, 2 * c.radius - 1},
                            {2 * c.radius - 1, 2 * c.radius - 1}}) {
            EXPECT_EQ(b.getPixel(x, y) >> 24, 0u) << x << "," << y;
        }
        EXPECT_TRUE(hardEdges(b));
    }
    const auto texture = RenderUtils::getCircleTexture(10, 0x008000);
    EXPECT_EQ(texture->width(), 20);
    EXPECT_EQ(texture->height(), 20);
}

TEST(RenderUtils, AnOutlineOnlyRectangleCoversItsOuterTwoPixels) {
    const Bitmap b = RenderUtils::rectBitmap(20, 10, 0, 0, 2, 0xFF0000, 1);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            // The line is drawn wholly inside the 20 by 10 box: columns 0, 1, 18 and 19 and rows
            // 0, 1, 8 and 9. A line centred on the edge would lose its outer half.
            const bool border = x < 2 || y < 2 || x >= 18 || y >= 8;
            EXPECT_EQ(b.getPixel(x, y), border ? 0xFFFF0000u : 0u) << x << "," << y;
        }
    }
}

TEST(RenderUtils, FilledSquares) {
    const Bitmap yellow = RenderUtils::rectBitmap(25, 25, 0xFFFF00, 1, 0, 0, 1);
    const Bitmap green = RenderUtils::rectBitmap(25, 25, 0x008000, 1, 0, 0, 1);
    for (auto [x, y] : {std::pair{0, 0}, {24, 24}, {12, 3}}) {
        EXPECT_EQ(yellow.getPixel(x, y), 0xFFFFFF00u);
        EXPECT_EQ(green.getPixel(x, y), 0xFF008000u);
    }
    const auto texture = RenderUtils::getTexture(25, 25);
    EXPECT_EQ(texture->root()->bitmap()->getPixel(3, 3), 0xFF008000u); // green unless told otherwise
    // Half of 255 is 127.5, which rounds up to an alpha of 128.
    const Bitmap half = RenderUtils::rectBitmap(4, 4, 0x0000FF, 0.5, 0, 0, 1);
    EXPECT_EQ(half.getPixel(1, 1) >> 24, 128u);
}

TEST(RenderUtils, Polygons) {
    const std::vector<Point> triangle{{10, 10}, {50, 10}, {30, 40}};
    // The bitmap is the points' bounding box, 50 - 10 by 40 - 10, so its pixel (20, 5) is the
    // point (30, 15) of the polygon. In row 25 the slanted sides cross at about x = 16.7 and 23.3,
    // which puts columns 2 and 38 outside.
    const Bitmap b = RenderUtils::polygonBitmap(triangle, 0x0000FF, 1, 0, 0, 1);
    ASSERT_EQ(b.width(), 40);
    ASSERT_EQ(b.height(), 30);
    EXPECT_EQ(RenderUtils::getPolygonTextureOffset(triangle), (Point{10, 10}));
    EXPECT_EQ(b.getPixel(20, 5), 0xFF0000FFu); // inside
    EXPECT_EQ(b.getPixel(2, 25) >> 24, 0u);    // left of the slanted edge
    EXPECT_EQ(b.getPixel(38, 25) >> 24, 0u);   // right of it
    EXPECT_TRUE(hardEdges(b));

    // Coordinates enter the box truncated toward zero.
    EXPECT_EQ(RenderUtils::getPolygonTextureOffset({{-0.5, 2.7}, {10, 10}}), (Point{0, 2}));
    // With -0.5 taken as 0 and 2.7 as 2, the box is 10 - 0 wide and 10 - 2 high. Rounding down
    // would have made it 11 wide.
    const Bitmap cut = RenderUtils::polygonBitmap({{-0.5, 2.7}, {10, 10}, {0, 10}}, 0xFF0000, 1, 0, 0, 1);
    EXPECT_EQ(cut.width(), 10);
    EXPECT_EQ(cut.height(), 8);
}

TEST(RenderUtils, ImpossibleSizesAreRefused) {
    // A size must be from 1 to MAX_TEXTURE_SIZE on both axes. One point, or two on a level line,
    // leave a box with no area. The last two cases guard the arithmetic: a width of 4e9 and a
    // doubled radius of 2^31 both exceed a 32-bit int, so they must be caught before they wrap
    // into something that looks valid.
    const std::function<void()> cases[] = {
        [] { RenderUtils::getTexture(0, 10); },
        [] { RenderUtils::getCircleTexture(0); },
        [] { RenderUtils::getRectTexture(10, -1); },
        [] { RenderUtils::getPolygonTexture({}); },
        [] { RenderUtils::getPolygonTextureOffset({}); },
        [] {
            RenderUtils::getPolygonTexture({{5, 5}});
        },
        [] {
            RenderUtils::getPolygonTexture({{0, 0}, {10, 0}});
        },
        [] { RenderUtils::getTexture(RenderUtils::MAX_TEXTURE_SIZE + 1, 1); },
        [] {
            RenderUtils::getPolygonTexture({{-2e9, 0}, {2e9, 5}, {0, 9}});
        },
        [] { RenderUtils::getCircleTexture(1 << 30); },
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c(), platform::ArgumentError);
    }
}

TEST(RenderUtils, JpegDecodesToTheSameSizeAndColour) {
    // 33 and 17 are not multiples of 8, so the encoder has to fill up partial blocks and still
    // record the true size.
    Bitmap b(33, 17, 0xFF3366CC);
    const auto bytes = RenderUtils::encodeBitmapAsJPG(b);
    ASSERT_GT(bytes.size(), 4u);
    // A JPEG stream opens with the marker FF D8.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    // FF C0 starts a baseline frame and FF C2 a progressive one. In the compressed data an FF byte
    // is followed by 00 or a restart marker, so image content can't imitate either pair.
    bool baseline = false, progressive = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        baseline |= bytes[i] == 0xFF && bytes[i + 1] == 0xC0;
        progressive |= bytes[i] == 0xFF && bytes[i + 1] == 0xC2;
    }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);

    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    // The error handler must be in place before the decompressor is created, since creation
    // reports its own failures through it.
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
    ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&d);
    EXPECT_EQ(d.output_width, 33u);
    EXPECT_EQ(d.output_height, 17u);
    ASSERT_EQ(d.output_components, 3);
    std::vector<JSAMPLE> row(33 * 3);
    while (d.output_scanline < d.output_height) {
        // libjpeg takes an array of row pointers; one row at a time is enough here.
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&d, rows, 1);
        for (int x = 0; x < 33; ++x) {
            // JPEG is lossy, and converting between colour spaces rounds as well, so each channel
            // may be off by up to 6.
            EXPECT_NEAR(row[x * 3 + 0], 0x33, 6);
            EXPECT_NEAR(row[x * 3 + 1], 0x66, 6);
            EXPECT_NEAR(row[x * 3 + 2], 0xCC, 6);
        }
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);

    // The same outlined disc must take fewer bytes at quality 10 than at 95, which shows that the
    // argument reaches the encoder.
    EXPECT_LT(
        RenderUtils::encodeBitmapAsJPG(RenderUtils::circleBitmap(32, 0xFF0000, 1, 3, 0x00FF00, 1), 10).size(),
        RenderUtils::encodeBitmapAsJPG(RenderUtils::circleBitmap(32, 0xFF0000, 1, 3, 0x00FF00, 1), 95)
            .size());
}

namespace {

// SDL's software renderer over a plain surface: no window and no video driver needed.
class Captures : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<platform::SdlRenderer>(sdl);
        stage = platform::Stage::create(32, 32, 0x0000FF);
        // The quad covers pixels 4 to 11 on both axes: (6, 6) lies on it and (20, 20) on the bare
        // stage.
        auto quad = std::make_shared<platform::Quad>(8, 8, 0xFF0000);
        quad->setPosition(4, 4);
        stage->addChild(quad);
    }
    void TearDown() override {
        // The wrapper was built on the raw renderer, and that draws into the surface, so they are
        // released in the reverse order.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::shared_ptr<platform::Stage> stage;
};

} // namespace

TEST_F(Captures, ScreenShots) {
    const Bitmap clear = RenderUtils::takeScreenShot(*stage, nullptr, 1, true, renderer.get());
    ASSERT_EQ(clear.width(), 32);
    EXPECT_EQ(clear.getPixel(6, 6), 0xFFFF0000u);
    EXPECT_EQ(clear.getPixel(20, 20) >> 24, 0u);
    // With this scene the third argument makes no difference: 0.5 gives the same bitmap as 1.
    EXPECT_EQ(RenderUtils::takeScreenShot(*stage, nullptr, 0.5, true, renderer.get()), clear);

    // The target starts out empty, and the capture has to give it its size as well as its pixels.
    Bitmap into;
    RenderUtils::takeScreenShot(*stage, &into, 1, false, renderer.get());
    EXPECT_EQ(into.getPixel(20, 20), 0xFF0000FFu); // the stage's colour
    EXPECT_EQ(into.getPixel(6, 6), 0xFFFF0000u);
}

TEST_F(Captures, ContainersIntoTextures) {
    auto texture = platform::RenderTexture::create(16, 16);
    ASSERT_NE(texture, nullptr);
    auto container = std::make_shared<platform::Sprite>();
    container->addChild(std::make_shared<platform::Quad>(16, 16, 0x00FF00)); // a quarter of the stage
    // The renderer has a 32 by 32 frame behind it, so drawing into the 16 by 16 texture is scaled
    // by 16 / 32 and the 16 pixel quad covers 8 pixels.
    renderer->beginFrame({32, 32, {}, std::nullopt, 1.0});
    renderer->endFrame();
    RenderUtils::renderToTexture(*texture, *container, 1, 1, true, 0x123456, renderer.get());
    const Bitmap px = texture->readPixels(renderer.get());
    EXPECT_EQ(px.getPixel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(px.getPixel(12, 12) >> 24, 0u); // cleared at alpha 0

    // A scale of 2 cancels the halving, so the quad now fills the texture and reaches (12, 12).
    RenderUtils::renderToTexture(*texture, *container, 2, 2, false, 0, renderer.get());
    EXPECT_EQ(texture->readPixels(renderer.get()).getPixel(12, 12), 0xFF00FF00u);
}
