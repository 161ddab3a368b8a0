/*
 * Checks how images cut into nine or three parts spread those parts over a requested size. Most
 * checks read sliceRects after setSize and compare the rectangles with values worked out by hand.
 * One test goes further and renders a stage into a NullRenderer, whose recorded calls show the
 * vertices and texture coordinates that are really drawn.
 */
#include "platform/display/NullRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/ui/Scale3Image.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(Scale9Image, GeometryAtSeveralSizes) {
    // The centre runs from 10 to 20 on both axes of a 30 x 30 texture, so each margin is 10.
    auto textures = std::make_shared<Scale9Textures>(Texture::empty(30, 30), Rectangle{10, 10, 10, 10});
    struct Case {
        double w, h, textureScale;
        Rectangle topLeft, centre, bottomRight;
    } cases[] = {
        {30, 30, 1, {0, 0, 10, 10}, {10, 10, 10, 10}, {20, 20, 10, 10}},      // its own size
        {100, 50, 1, {0, 0, 10, 10}, {10, 10, 80, 30}, {90, 40, 10, 10}},     // corners keep their size
        {15, 40, 1, {0, 0, 7.5, 10}, {7.5, 10, 0, 20}, {7.5, 30, 7.5, 10}},  // narrower than two corners
        {100, 60, 2, {0, 0, 20, 20}, {20, 20, 60, 20}, {80, 40, 20, 20}},     // texture scale
    };
    // At 100 x 50 the centre gets 100 - 20 by 50 - 20. At width 15 two corners of 10 do not fit,
    // so each takes 7.5 and the centre shrinks to 0. Texture scale 2 doubles the corners to 20.
    for (const auto& c : cases) {
        Scale9Image img(textures, c.textureScale);
        img.setSize(c.w, c.h);
        auto r = img.sliceRects();
        // Parts are numbered row by row from the top left, so 4 is the centre and 8 the last
        // corner.
        EXPECT_EQ(r[0], c.topLeft) << c.w << "x" << c.h;
        EXPECT_EQ(r[4], c.centre) << c.w << "x" << c.h;
        EXPECT_EQ(r[8], c.bottomRight) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(img.width(), c.w);
        EXPECT_DOUBLE_EQ(img.scaleX(), 1); // a size, not a scale
    }
}

TEST(Scale9Image, DrawsItsPartsInOneBatchWithTheRightTextureCoordinates) {
    auto tex = Texture::empty(30, 30);
    auto textures = std::make_shared<Scale9Textures>(tex, Rectangle{10, 10, 10, 10});
    auto img = std::make_shared<Scale9Image>(textures);
    img->setSize(200, 100);
    auto stage = Stage::create(300, 300);
    stage->addChild(img);
    NullRenderer r(300, 300);
    stage->renderFrame(r);
    ASSERT_EQ(r.calls().size(), 1u);
    const auto& call = r.calls()[0];
    ASSERT_EQ(call.quadCount(), 9u);
    // The bottom-right corner: its last third of the texture, drawn 10 x 10 at the far corner.
    const RenderVertex* br = &call.vertices[8 * 4];
    EXPECT_FLOAT_EQ(br[0].x, 190);
    EXPECT_FLOAT_EQ(br[0].y, 90);
    EXPECT_FLOAT_EQ(br[2].x, 200);
    EXPECT_NEAR(br[0].u, 2.0 / 3, 1e-6);
    EXPECT_NEAR(br[2].v, 1.0, 1e-6);
    // A texture swap keeps the size.
    img->setTextures(std::make_shared<Scale9Textures>(Texture::empty(60, 60), Rectangle{20, 20, 20, 20}));
    EXPECT_DOUBLE_EQ(img->width(), 200);
    // The centre would end at 25 + 10 = 35, outside the 30 wide texture.
    EXPECT_THROW(Scale9Textures(tex, Rectangle{25, 0, 10, 10}), ArgumentError);
}

TEST(Scale3Image, EndsKeepTheirProportions) {
    auto textures = std::make_shared<Scale3Textures>(Texture::empty(30, 10), 10, 10);
    Scale3Image img(textures);
    // Twice the texture's height, so the ends double from 10 to 20 and the middle takes the
    // remaining 60.
    img.setSize(100, 20);
    auto r = img.sliceRects();
    EXPECT_EQ(r[0], (Rectangle{0, 0, 20, 20}));
    EXPECT_EQ(r[1], (Rectangle{20, 0, 60, 20}));
    EXPECT_EQ(r[2], (Rectangle{80, 0, 20, 20}));
    auto vertical = std::make_shared<Scale3Textures>(Texture::empty(10, 30), 5, 20, Scale3Textures::Direction::Vertical);
    Scale3Image v(vertical);
    // Regions of 5 and 20 leave 5 for the last end. At scale 1 the two ends want 10 but only 8 is
    // there, so each gets 4.
    v.setSize(10, 8); // shorter than both ends: they share what there is
    auto vr = v.sliceRects();
    EXPECT_EQ(vr[0], (Rectangle{0, 0, 10, 4}));
    EXPECT_EQ(vr[2], (Rectangle{0, 4, 10, 4}));
}
