/*
 * Checks the colour matrix and the bitmap filters by reading back single pixels. The filter tests
 * change a bitmap in place through apply and start from the same white square, so the sample
 * points only make sense against its position. The last test covers drawing and copying between
 * bitmaps without a filter.
 */
#include "platform/display/Bitmap.hpp"
#include "platform/display/BlurFilter.hpp"
#include "platform/display/ColorMatrixFilter.hpp"
#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/GrayscaleFilter.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {
std::uint32_t alphaAt(const Bitmap& b, int x, int y) { return b.getPixel(x, y) >> 24; }

// Opaque white covers pixels 15 to 24 on both axes, leaving a clear margin of 15 for effects to
// spread into.
Bitmap square() {
    Bitmap b(40, 40);
    b.fillRect(15, 15, 10, 10, 0xFFFFFFFF);
    return b;
}
} // namespace

TEST(ColorMatrix, AdjustmentsOnOnePixel) {
    struct Case {
        const char* name;
        std::function<void(ColorMatrix&)> adjust;
        std::uint32_t in, out;
    } cases[] = {
        {"identity", [](ColorMatrix&) {}, 0xFF336699, 0xFF336699},
        {"brightness +0.2", [](ColorMatrix& m) { m.adjustBrightness(0.2); }, 0xFF000000, 0xFF333333},
        {"saturation -1", [](ColorMatrix& m) { m.adjustSaturation(-1); }, 0xFFFF0000, 0xFF4C4C4C},
        {"contrast -1 goes grey", [](ColorMatrix& m) { m.adjustContrast(-1); }, 0xFFFF0000, 0xFF808080},
        {"invert", [](ColorMatrix& m) { m.invert(); }, 0x80FF8000, 0x80007FFF},
        {"concat: invert then brighten", [](ColorMatrix& m) { m.invert().adjustBrightness(-0.2); }, 0xFF000000,
         0xFFCCCCCC},
    };
    // Adjustments accumulate in a matrix, so each case needs a fresh one. In the concat case black
    // inverts to 255 and then loses 0.2 * 255 = 51, giving 204 (0xCC).
    for (const auto& c : cases) {
        ColorMatrix m;
        c.adjust(m);
        EXPECT_EQ(m.transform(c.in), c.out) << c.name;
    }
    EXPECT_TRUE(GrayscaleFilter(0).matrix().isIdentity());
}

TEST(BitmapFilters, GlowSpreadsAroundAndKeepsTheShape) {
    Bitmap b = square();
    GlowFilter(0xFF0000, 1, 6, 6, 2, 2).apply(b);
    EXPECT_EQ(b.getPixel(20, 20), 0xFFFFFFFFu);  // the shape over its glow
    EXPECT_GT(alphaAt(b, 13, 20), 0u);           // glow outside it
    EXPECT_EQ(b.getPixel(13, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(alphaAt(b, 2, 2), 0u);             // and not far
    EXPECT_LE(GlowFilter(0, 1, 6, 6, 2, 2).padding(), 8);
}

TEST(BitmapFilters, DropShadowFallsAtItsAngle) {
    Bitmap b = square();
    // Distance 5 at 45 degrees shifts the shadow by about 3.5 pixels on each axis, so it reaches
    // (27, 27), beyond the square's last pixel at 24.
    DropShadowFilter(5, 45, 0x000000, 1, 2, 2, 1, 1).apply(b);
    EXPECT_GT(alphaAt(b, 27, 27), 0u); // down and right
    EXPECT_EQ(alphaAt(b, 12, 12), 0u); // not up and left
    Bitmap hidden = square();
    // Without blur the shadow starts near 18.5: (16, 16) lies in the hidden shape but before the
    // shadow, (22, 22) inside both.
    DropShadowFilter(5, 45, 0x000000, 1, 0, 0, 1, 1, false, false, true).apply(hidden);
    EXPECT_EQ(hidden.getPixel(16, 16) >> 24, 0u); // the shape is gone, only its shadow stays
    EXPECT_EQ(hidden.getPixel(22, 22), 0xFF000000u);
}

TEST(BitmapFilters, BlurKeepsColourOfTransparentNeighbours) {
    Bitmap b = square();
    BlurFilter(5, 5, 1).apply(b);
    std::uint32_t edge = b.getPixel(14, 20);
    EXPECT_GT(edge >> 24, 0u);
    EXPECT_EQ(edge & 0xFFFFFF, 0xFFFFFFu); // no darkening from the transparent black around
}

TEST(Bitmap, DrawCompositesWithTransformAndAlpha) {
    Bitmap dst(10, 10, 0xFF0000FF);
    Bitmap src(2, 2, 0xFFFF0000);
    dst.draw(src, Matrix::scaling(2, 2).translate(3, 3), false, 0.5);
    EXPECT_EQ(dst.getPixel(4, 4), 0xFF80007Fu); // half red over blue
    EXPECT_EQ(dst.getPixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel(7, 7), 0xFF0000FFu); // 3 + 4 is outside
    Bitmap copy(4, 4);
    // The requested 10 x 10 area runs past the source and starts at -1 in the target, so both ends
    // are clipped and source (4, 4) lands on (0, 0).
    copy.copyPixels(dst, 3, 3, 10, 10, -1, -1);
    EXPECT_EQ(copy.getPixel(0, 0), dst.getPixel(4, 4));
}
