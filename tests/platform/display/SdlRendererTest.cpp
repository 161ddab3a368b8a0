#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Sprite3D.hpp"
#include "platform/display/Stage.hpp"
#include "platform/ui/Scale9Image.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

// SDL's software renderer over a plain surface: no window, no video driver.
class SoftwareTarget : public ::testing::Test {
protected:
    void open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<SdlRenderer>(sdl);
    }
    void SetUp() override { open(64, 64); }
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // 0xRRGGBB of a pixel (alpha checked to be opaque).
    static std::uint32_t rgb(const Bitmap& b, int x, int y) {
        std::uint32_t p = b.getPixel(x, y);
        EXPECT_EQ(p >> 24, 0xFFu) << x << "," << y;
        return p & 0xFFFFFF;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

TexturePtr halves() {
    // Left half red, right half green.
    Bitmap b(8, 8);
    b.fillRect(0, 0, 4, 8, 0xFFFF0000);
    b.fillRect(4, 0, 4, 8, 0xFF00FF00);
    return Texture::fromBitmap(std::move(b));
}

} // namespace

TEST_F(SoftwareTarget, QuadsAndTransformedImagesLandOnTheRightPixels) {
    auto stage = Stage::create(64, 64, 0x0000FF);
    auto q = std::make_shared<Quad>(20, 20, 0xFF0000);
    q->setPosition(2, 2);
    stage->addChild(q);
    auto img = std::make_shared<Image>(halves());
    img->setSmoothing(false);
    img->setScale(4);              // 32 x 32
    img->setPivot(4, 4);           // about its centre
    img->setPosition(44, 44);
    img->setRotation(std::numbers::pi / 2); // the red half now on top
    stage->addChild(img);
    Bitmap shot = stage->capture(*renderer);
    EXPECT_EQ(rgb(shot, 10, 10), 0xFF0000u);
    EXPECT_EQ(rgb(shot, 1, 1), 0x0000FFu);
    EXPECT_EQ(rgb(shot, 44, 34), 0xFF0000u);
    EXPECT_EQ(rgb(shot, 44, 54), 0x00FF00u);
}

TEST_F(SoftwareTarget, OneTextureIsOneDrawCallAndOneUpload) {
    auto stage = Stage::create(64, 64);
    auto tex = halves();
    for (int i = 0; i < 200; ++i) {
        auto img = std::make_shared<Image>(tex);
        img->setPosition(i % 50, i / 4);
        img->setRotation(i * 0.3);
        stage->addChild(img);
    }
    stage->renderFrame(*renderer);
    stage->renderFrame(*renderer);
    EXPECT_EQ(renderer->lastFrameDrawCalls(), 1);
    EXPECT_EQ(renderer->uploads(), 1);
    // After a device reset the texture comes back on its next use.
    int restored = 0;
    renderer->onContextRestored.add([&] { ++restored; });
    renderer->handleDeviceReset();
    Bitmap shot = stage->capture(*renderer);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(renderer->uploads(), 2);
    EXPECT_NE(shot.getPixel(20, 20) & 0xFFFFFF, 0u);
}

TEST_F(SoftwareTarget, ClipsBlendModesAndTheViewPort) {
    auto stage = Stage::create(32, 32, 0x0000FF);
    stage->setViewPort({0, 0, 64, 64}); // every point is 2 x 2 pixels
    auto clip = std::make_shared<Sprite>();
    clip->setClipRect(Rectangle{0, 0, 8, 32});
    clip->addChild(std::make_shared<Quad>(32, 8, 0xFFFFFF));
    stage->addChild(clip);
    auto add = std::make_shared<Quad>(8, 8, 0xFF0000);
    add->setPosition(16, 16);
    add->setBlendMode(BlendMode::Add);
    stage->addChild(add);
    Bitmap shot = stage->capture(*renderer);
    EXPECT_EQ(rgb(shot, 4, 4), 0xFFFFFFu);
    EXPECT_EQ(rgb(shot, 20, 4), 0x0000FFu); // cut by the clip (pixel 16 = point 8)
    EXPECT_EQ(rgb(shot, 40, 40), 0xFF00FFu); // red added to blue
    EXPECT_EQ(rgb(shot, 30, 30), 0x0000FFu); // point 15: just outside the added quad
}

TEST_F(SoftwareTarget, RenderTexturesAnd3DContainers) {
    auto rt = RenderTexture::create(16, 16);
    Quad red(8, 16, 0xFF0000);
    rt->draw(red, nullptr, 1.0, renderer.get());
    Bitmap inside = rt->readPixels(renderer.get());
    EXPECT_EQ(inside.getPixel(2, 8), 0xFFFF0000u);
    EXPECT_EQ(inside.getPixel(12, 8) >> 24, 0u); // still transparent

    auto stage = Stage::create(64, 64, 0x000000);
    auto shown = std::make_shared<Image>(rt);
    shown->setPosition(40, 0);
    stage->addChild(shown);
    auto s3 = std::make_shared<Sprite3D>();
    s3->setPosition(32, 32);
    auto white = std::make_shared<Quad>(16, 16, 0xFFFFFF);
    white->setPosition(-8, -8);
    s3->addChild(white);
    s3->setZ(stage->focalLength()); // half size about the centre: 8 x 8 around (32, 32)
    stage->addChild(s3);
    Bitmap shot = stage->capture(*renderer);
    EXPECT_EQ(rgb(shot, 42, 8), 0xFF0000u);
    EXPECT_EQ(rgb(shot, 32, 32), 0xFFFFFFu);
    EXPECT_EQ(rgb(shot, 30, 30), 0xFFFFFFu);
    EXPECT_EQ(rgb(shot, 25, 32), 0x000000u); // would be white without the projection
}

namespace {
// Every pixel of two pictures alike.
void expectSamePixels(const Bitmap& a, const Bitmap& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

ImagePtr imageAt(const TexturePtr& texture, double x, double y) {
    auto image = std::make_shared<Image>(texture);
    image->setPosition(x, y);
    return image;
}
} // namespace

TEST_F(SoftwareTarget, WhatALaterOpaquePanelCoversOrWhatLiesOffTheTargetIsLeftOutWithTheSamePixels) {
    open(128, 128);
    auto stage = Stage::create(128, 128, 0x000000);
    stage->addChild(imageAt(halves(), 40, 40));  // wholly under the panel
    stage->addChild(imageAt(halves(), 28, 60));  // across its left edge
    stage->addChild(imageAt(halves(), 200, 10)); // off the stage
    auto panel = std::make_shared<Quad>(64, 64, 0x336699);
    panel->setPosition(32, 32);
    stage->addChild(panel);
    auto glass = std::make_shared<Quad>(20, 20, 0xFFFFFF);
    glass->setAlpha(0.5);
    glass->setPosition(50, 50);
    stage->addChild(glass);

    Bitmap lean = stage->capture(*renderer);
    EXPECT_EQ(renderer->lastFrameHiddenTriangles(), 4);
    renderer->setSkipHidden(false);
    Bitmap plain = stage->capture(*renderer);
    EXPECT_EQ(renderer->lastFrameHiddenTriangles(), 0);
    expectSamePixels(lean, plain);
    EXPECT_EQ(rgb(lean, 30, 62), 0xFF0000u); // the part left of the panel still shows
    EXPECT_EQ(rgb(lean, 44, 44), 0x336699u);
}

TEST_F(SoftwareTarget, OpaquePicturesShownOneTexelPerPixelGoUnblended) {
    open(128, 128);
    auto solid = Texture::fromBitmap(Bitmap(64, 64, 0xFF808080));
    Bitmap holey(64, 64, 0xFF808080);
    holey.setPixel(10, 10, 0x00000000);
    auto stage = Stage::create(128, 128, 0x000000);
    stage->addChild(imageAt(solid, 0, 0));
    stage->addChild(imageAt(Texture::fromBitmap(std::move(holey)), 64, 0)); // one transparent pixel
    stage->addChild(imageAt(solid, 0.5, 64));                               // between pixels: smoothed edges
    auto faded = imageAt(solid, 64, 64);
    faded->setAlpha(0.5);
    stage->addChild(faded);

    Bitmap lean = stage->capture(*renderer);
    EXPECT_DOUBLE_EQ(renderer->lastFrameBlendedPixels(), 3 * 64 * 64);
    renderer->setSkipHidden(false);
    Bitmap plain = stage->capture(*renderer);
    EXPECT_DOUBLE_EQ(renderer->lastFrameBlendedPixels(), renderer->lastFrameFilledPixels());
    expectSamePixels(lean, plain);
}

TEST_F(SoftwareTarget, BatchesThatOnlyAHiddenOneKeptApartBecomeOneDrawCall) {
    open(128, 128);
    auto page = halves();
    auto stage = Stage::create(128, 128, 0x000000);
    stage->addChild(imageAt(page, 0, 0));
    stage->addChild(
        imageAt(Texture::fromBitmap(Bitmap(8, 8, 0xFF0000FF)), 60, 60)); // another texture, covered
    stage->addChild(imageAt(page, 0, 20));
    auto panel = std::make_shared<Quad>(64, 64, 0x336699);
    panel->setPosition(40, 40);
    stage->addChild(panel);

    Bitmap lean = stage->capture(*renderer);
    const int leanCalls = renderer->lastFrameDrawCalls();
    renderer->setSkipHidden(false);
    Bitmap plain = stage->capture(*renderer);
    EXPECT_EQ(leanCalls, renderer->lastFrameDrawCalls() - 2);
    expectSamePixels(lean, plain);
}

TEST_F(SoftwareTarget, PixelsThatCanBeMadeAgainLeaveTheCpuOnceUploadedAndComeBackForANewDevice) {
    auto stage = Stage::create(64, 64, 0x0000FF);
    auto tex = halves();
    int made = 0;
    tex->root()->setPixelSource([&] {
        ++made;
        return *halves()->root()->bitmap();
    });
    auto img = std::make_shared<Image>(tex);
    img->setSmoothing(false);
    img->setScale(8);
    stage->addChild(img);
    Bitmap first = stage->capture(*renderer);
    EXPECT_TRUE(tex->root()->pixelsReleased()) << "the device holds the only copy";
    EXPECT_EQ(made, 0);
    stage->renderFrame(*renderer);
    EXPECT_EQ(made, 0) << "an uploaded texture is drawn without its CPU copy";
    renderer->handleDeviceReset();
    Bitmap again = stage->capture(*renderer);
    EXPECT_EQ(made, 1) << "the new device's upload makes the pixels again";
    EXPECT_EQ(rgb(again, 8, 30), 0xFF0000u);
    EXPECT_EQ(rgb(again, 50, 30), 0x00FF00u);
    EXPECT_EQ(again, first);
    // Pixels without a way back are kept.
    auto plain = halves();
    stage->addChild(std::make_shared<Image>(plain));
    stage->renderFrame(*renderer);
    EXPECT_FALSE(plain->root()->pixelsReleased());
    EXPECT_NE(plain->root()->bitmap(), nullptr);
}

// A picture converted to the renderer's pixel order goes up in bands of rows; a last band shorter
// than the others and the seams between them must land exactly.
TEST_F(SoftwareTarget, APictureTallerThanOneUploadBandArrivesWhole) {
    constexpr int w = 512;
    constexpr int bandRows = SdlRenderer::UPLOAD_BAND_BYTES / (w * 4);
    constexpr int h = bandRows * 2 + bandRows / 3;
    open(w, h);
    Bitmap picture(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            picture.setPixel(x, y,
                             0xFF000000u | std::uint32_t(y % 256) << 16 | std::uint32_t(x % 256) << 8 |
                                 std::uint32_t((x + y) / 4 % 256));
        }
    }
    auto stage = Stage::create(w, h, 0x000000);
    auto img = std::make_shared<Image>(Texture::fromBitmap(Bitmap(picture)));
    img->setSmoothing(false);
    stage->addChild(img);
    EXPECT_EQ(stage->capture(*renderer), picture);
}

TEST_F(SoftwareTarget, AnOpaquePictureFirstShownOneTexelPerPixelAfterItsCopyWasDroppedStillGoesUnblended) {
    open(128, 128);
    auto tex = Texture::fromBitmap(Bitmap(64, 64, 0xFF808080));
    int made = 0;
    tex->root()->setPixelSource([&] {
        ++made;
        return Bitmap(64, 64, 0xFF808080);
    });
    auto stage = Stage::create(128, 128, 0x000000);
    auto img = imageAt(tex, 0, 0);
    img->setScale(2); // not one texel per pixel: uploaded without being asked about
    stage->addChild(img);
    stage->renderFrame(*renderer);
    ASSERT_TRUE(tex->root()->pixelsReleased());
    img->setScale(1);
    stage->renderFrame(*renderer);
    EXPECT_DOUBLE_EQ(renderer->lastFrameBlendedPixels(), 0);
    EXPECT_EQ(made, 0) << "the answer comes from the upload, not from pixels made again";
}

// A panel pieced from nine parts, as the windows' backgrounds are: at 1.5 screen pixels a point and
// at positions between pixels, the software renderer rounds each part on its own, so parts that
// merely touch in points left a row or column of the background between them.
TEST_F(SoftwareTarget, NineSlicePanelsHaveNoSeamAtFractionalScalesAndPositions) {
    open(240, 180);
    Bitmap white(30, 30);
    white.fillRect(0, 0, 30, 30, 0xFFFFFFFF);
    auto textures = std::make_shared<Scale9Textures>(Texture::fromBitmap(std::move(white), false, false, 1.5),
                                                     Rectangle{9, 9, 2, 2});
    struct Case {
        double x, y, w, h;
    } cases[] = {{10.3, 7.7, 101.1, 63.4}, {3.5, 20.25, 77.7, 41.9}, {0.2, 0.9, 140.6, 100.3}};
    for (const auto& c : cases) {
        // The stage at 1.5 pixels a point, as on a 1280 x 720 screen.
        auto stage = Stage::create(160, 120, 0x000000);
        stage->setViewPort({0, 0, 240, 180});
        auto panel = std::make_shared<Scale9Image>(textures);
        panel->setPosition(c.x, c.y);
        panel->setSize(c.w, c.h);
        stage->addChild(panel);
        Bitmap frame = stage->capture(*renderer);
        // Every pixel well inside the panel is the panel's.
        const int x0 = int(std::ceil(c.x * 1.5)) + 1, x1 = int((c.x + c.w) * 1.5) - 1;
        const int y0 = int(std::ceil(c.y * 1.5)) + 1, y1 = int((c.y + c.h) * 1.5) - 1;
        int background = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                background += rgb(frame, x, y) != 0xFFFFFF;
            }
        }
        EXPECT_EQ(background, 0) << "a panel at " << c.x << "," << c.y << " sized " << c.w << "x" << c.h;
    }
}

// SDL's software rasteriser overflows on a large triangle whose third corner lies far into a large
// texture (the split-screen match at 2560 x 1440 crashed on the ice); such triangles go in pieces
// that cover the same pixels, and small ones are left alone.
TEST(SoftwareSplit, LargeTrianglesFarIntoATextureGoInPiecesThatCoverTheSameArea) {
    auto v = [](float x, float y, float u, float w) { return RenderVertex{x, y, 255, 255, 255, 255, u, w}; };
    const double limit = 0.9 * 2147483648.0;
    auto area = [](const std::vector<RenderVertex>& vs, const std::vector<int>& is) {
        double total = 0;
        for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
            const auto &a = vs[std::size_t(is[i])], &b = vs[std::size_t(is[i + 1])],
                       &c = vs[std::size_t(is[i + 2])];
            total += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
        return total;
    };
    std::vector<RenderVertex> out;
    std::vector<int> outIndices;
    // A quad of the ice, 1280 x 1440 pixels, rotated, in the bottom rows of a 2048 x 2048 page.
    const std::vector<RenderVertex> big{v(0, 0, 0.2f, 0.99f), v(1280, 0, 0.4f, 0.99f),
                                        v(1280, 1440, 0.4f, 0.95f), v(0, 1440, 0.2f, 0.95f)};
    const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(splitForSoftware(big, quad, 2048, 2048, limit, out, outIndices));
    EXPECT_GT(outIndices.size(), quad.size());
    EXPECT_NEAR(area(out, outIndices), 1280.0 * 1440.0, 1.0);
    // The same quad small, or in a small texture: drawn as it is.
    const std::vector<RenderVertex> small{v(0, 0, 0.2f, 0.99f), v(200, 0, 0.4f, 0.99f),
                                          v(200, 100, 0.4f, 0.95f), v(0, 100, 0.2f, 0.95f)};
    EXPECT_FALSE(splitForSoftware(small, quad, 2048, 2048, limit, out, outIndices));
    EXPECT_FALSE(splitForSoftware(big, quad, 64, 64, limit, out, outIndices));
}

// The split-screen's rotated ice at 2560 x 1440 through the real software rasteriser: no crash,
// and every pixel is the texture's.
TEST_F(SoftwareTarget, ALargeRotatedPictureFarIntoALargeTextureIsDrawnWhole) {
    open(1280, 1440);
    Bitmap page(2048, 2048);
    page.fillRect(0, 0, 2048, 2048, 0xFF00FF00);
    auto texture = Texture::fromTexture(Texture::fromBitmap(std::move(page)), Rectangle{400, 1900, 400, 140});
    auto stage = Stage::create(1280, 1440, 0x000000);
    auto img = std::make_shared<Image>(texture);
    img->setSize(1450, 1295);
    img->setRotation(std::numbers::pi / 2);
    img->setPosition(1288, -5);
    stage->addChild(img);
    Bitmap frame = stage->capture(*renderer);
    int other = 0;
    for (int y = 0; y < 1440; y += 7) {
        for (int x = 0; x < 1280; x += 7) {
            other += rgb(frame, x, y) != 0x00FF00;
        }
    }
    EXPECT_EQ(other, 0);
}

// The software renderer puts every corner on the whole pixel it truncates to: a batch snapped there
// draws the same pixels as drawn as it was, and moved by whole pixels draws them moved by as much.
// Render textures (which may go as plain copies) and batches it would split are not snapped.
TEST_F(SoftwareTarget, ASnappedBatchDrawsTheSamePixelsAndMovedByWholePixelsTheSamePixelsMoved) {
    open(48, 48);
    Bitmap b(8, 8, 0xFF2060C0);
    b.fillRect(2, 2, 4, 4, 0x80FFC040);
    auto texture = Texture::fromBitmap(std::move(b));
    const TextureData* data = texture->root().get();
    auto v = [](float x, float y, float u, float w) { return RenderVertex{x, y, 255, 255, 255, 200, u, w}; };
    // A quarter turn, scaled and on fractions of pixels, as a half of the split screen draws it.
    const std::vector<RenderVertex> turned{v(30.7f, 3.3f, 0, 0), v(30.7f, 25.6f, 1, 0), v(9.2f, 25.6f, 1, 1),
                                           v(9.2f, 3.3f, 0, 1)};
    const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    auto draw = [&](const std::vector<RenderVertex>& vertices) {
        FrameSetup setup;
        setup.clearColor = 0x103040;
        renderer->beginFrame(setup);
        renderer->drawPixelTriangles(data, BlendMode::Normal, true, false, std::nullopt, vertices.data(),
                                     vertices.size(), quad.data(), quad.size());
        renderer->endFrame();
        return renderer->readPixels();
    };
    const Bitmap asItWas = draw(turned);
    std::vector<RenderVertex> snapped = turned;
    ASSERT_TRUE(renderer->snapToPixels(data, snapped, quad));
    EXPECT_EQ(snapped[0].x, 30.0f);
    EXPECT_EQ(snapped[0].y, 3.0f);
    EXPECT_EQ(snapped[0].u, turned[0].u) << "texture coordinates stay";
    constexpr int DX = 11, DY = 9;
    std::vector<RenderVertex> moved = snapped;
    for (RenderVertex& m : moved) {
        m.x += DX;
        m.y += DY;
    }
    const Bitmap same = draw(snapped);
    const Bitmap shifted = draw(moved);
    int differences = 0, drawn = 0;
    for (int y = 0; y + DY < 48; ++y) {
        for (int x = 0; x + DX < 48; ++x) {
            differences += same.getPixel(x, y) != asItWas.getPixel(x, y);
            differences += shifted.getPixel(x + DX, y + DY) != asItWas.getPixel(x, y);
            drawn += asItWas.getPixel(x, y) != asItWas.getPixel(0, 0);
        }
    }
    EXPECT_GT(drawn, 300) << "the picture shows";
    EXPECT_EQ(differences, 0);

    auto target = RenderTexture::create(16, 16);
    std::vector<RenderVertex> untouched = turned;
    EXPECT_FALSE(renderer->snapToPixels(target->root().get(), untouched, quad));
    Bitmap page(2048, 2048, 0xFF00FF00);
    auto large = Texture::fromBitmap(std::move(page));
    const std::vector<RenderVertex> huge{v(0, 0, 0.2f, 0.99f), v(1280, 0, 0.4f, 0.99f), v(1280, 1440, 0.4f, 0.95f),
                                         v(0, 1440, 0.2f, 0.95f)};
    std::vector<RenderVertex> turnedHuge{huge[1], huge[2], huge[3], huge[0]};
    EXPECT_FALSE(renderer->snapToPixels(large->root().get(), turnedHuge, quad)) << "drawn in pieces";
    EXPECT_EQ(untouched[0].x, turned[0].x) << "nothing changed";
}
