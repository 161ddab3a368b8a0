/*
 * Checks the rectangle packer and the font atlases built with it. Packing writes the chosen
 * position back into the rectangle that was passed in, and the packer keeps a list of free areas
 * that must stay clear of what it has placed. The tests go from one rectangle with a margin,
 * through the choice between free areas and the growth of the canvas, to random sets, and end with
 * glyph atlases drawn from a fixed-metrics font.
 */
#include "platform/display/DisplayTestSupport.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/error/Error.hpp"
#include "veske/font/packer/AtlasPacker.hpp"
#include "veske/font/packer/utils/GMaxRectPacker.hpp"

#include <gtest/gtest.h>

#include <random>

using veske::GMaxRectPacker;
using veske::GPackerRectangle;
using veske::GPackerRectanglePtr;
using Area = GMaxRectPacker::Area;

namespace {

TEST(PackerTest, AMarginReservesABlockAndTheRectangleSitsInsideIt) {
    GMaxRectPacker packer(64, 64);
    auto r = GPackerRectangle::get(0, 0, 10, 12, "r");
    ASSERT_TRUE(packer.packRectangle(r, 2));
    // A margin of 2 on each side makes the reserved block 10 + 4 by 12 + 4, and the rectangle
    // keeps its own size at offset 2, 2. The padding is back at 0 afterwards, so the size read
    // from it is the caller's.
    EXPECT_EQ(r->getRect(), (platform::Rectangle{2, 2, 10, 12}));
    EXPECT_EQ(r->padding, 0);
    // The free areas start after the 14 x 16 block.
    for (const auto& f : packer.getFreeAreas()) {
        EXPECT_FALSE(f.intersects({0, 0, 14, 16})) << f;
    }
    EXPECT_EQ(r->toString(), "[r] x: 2 y: 2 w: 10 h: 12 bd:  p: 0");
}

TEST(PackerTest, AFullCanvasRectangleLeavesNoFreeArea) {
    GMaxRectPacker packer(32, 16);
    auto r = GPackerRectangle::get(0, 0, 32, 16);
    ASSERT_TRUE(packer.packRectangle(r));
    EXPECT_EQ(r->getRect(), (platform::Rectangle{0, 0, 32, 16}));
    // No leftover of zero width or height may stay in the list; a later request would otherwise
    // find an area that has no room.
    EXPECT_TRUE(packer.getFreeAreas().empty());
    EXPECT_FALSE(packer.packRectangle(GPackerRectangle::get(0, 0, 1, 1))) << "no room, no growth";
}

TEST(PackerTest, PlacementRulesAndTheirTies) {
    struct Case {
        std::string name;
        std::vector<Area> areas;
        int w, h;
        int rule;
        int expected;
    };
    using P = GMaxRectPacker;
    // The expected value is an index into the areas. For the short side, 30 x 10 leaves 70 and 10
    // in the first area but 5 and 30 in the second, so 5 beats 10. For the long side, the
    // leftovers 70 and 2 lose to 10 and 30, since 30 is below 70. In the area tie both measure
    // 2000, and width 40 beats width 100 although it comes later; the other rules keep the earlier
    // area on a tie.
    const std::vector<Case> cases = {
        {"bottom-left: smallest y", {{50, 10, 50, 50}, {0, 0, 30, 30}}, 10, 10, P::BOTTOM_LEFT, 1},
        {"bottom-left: same y, smaller x", {{50, 0, 50, 50}, {20, 0, 30, 30}}, 10, 10, P::BOTTOM_LEFT, 1},
        {"short side: the tighter fit", {{0, 0, 100, 20}, {0, 0, 35, 40}}, 30, 10, P::SHORT_SIDE_FIT, 1},
        {"long side: the smaller longer leftover",
         {{0, 0, 100, 12}, {0, 0, 40, 40}},
         30,
         10,
         P::LONG_SIDE_FIT,
         1},
        {"area: the smallest", {{0, 0, 100, 100}, {0, 0, 20, 20}}, 10, 10, P::AREA_FIT, 1},
        {"area tie: the narrower wins, also later",
         {{0, 0, 100, 20}, {0, 0, 40, 50}},
         10,
         10,
         P::AREA_FIT,
         1},
        {"short side tie: the earlier", {{0, 0, 100, 20}, {0, 0, 20, 100}}, 10, 10, P::SHORT_SIDE_FIT, 0},
        {"long side tie: the earlier", {{0, 0, 50, 20}, {0, 0, 20, 50}}, 10, 10, P::LONG_SIDE_FIT, 0},
        {"bottom-left tie: the earlier", {{0, 0, 50, 20}, {0, 0, 20, 50}}, 10, 10, P::BOTTOM_LEFT, 0},
        {"nothing fits", {{0, 0, 5, 50}, {0, 0, 50, 5}}, 10, 10, P::AREA_FIT, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GMaxRectPacker::chooseArea(c.areas, c.w, c.h, c.rule), c.expected);
    }
}

TEST(PackerTest, AutoExpandGrowsWidthFirstInPowersOfTwo) {
    GMaxRectPacker packer(1, 1, 2048, 2048, true);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(packer.packRectangle(GPackerRectangle::get(0, 0, 1, 1)));
        sizes.emplace_back(packer.getWidth(), packer.getHeight());
    }
    // A square canvas doubles its width, and one wider than high doubles its height, each time
    // only when the next square finds no room: 2 x 2 is full after four squares, 4 x 2 after
    // eight.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                         {1, 1}, {2, 1}, {2, 2}, {2, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 4}}));
}

TEST(PackerTest, APackingThatCannotPlaceEverythingSaysSoAndNeverPassesItsMaximum) {
    struct Case {
        std::string name;
        GMaxRectPacker packer;
        std::vector<std::pair<int, int>> sizes;
        int maxWidth, maxHeight;
    };
    // Two squares of 40 need 80 in one direction, more than 64, and two of 60 need 120, more than
    // 100. In the second case the next doubling from 64 would give 128, past the maximum of 100.
    std::vector<Case> cases;
    cases.push_back({"fixed canvas", GMaxRectPacker(64, 64), {{40, 40}, {40, 40}}, 64, 64});
    cases.push_back({"growth up to a maximum that is not a power of two",
                     GMaxRectPacker(1, 1, 100, 60, true),
                     {{60, 60}, {60, 60}},
                     100,
                     60});
    cases.push_back({"wider than the maximum", GMaxRectPacker(1, 1, 512, 512, true), {{600, 10}}, 512, 512});
    // Taken by reference, since packing changes the packer held in the case and its size is read
    // afterwards.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GPackerRectanglePtr> list;
        for (auto [w, h] : c.sizes) {
            list.push_back(GPackerRectangle::get(0, 0, w, h));
        }
        EXPECT_FALSE(c.packer.g2d_packRectangles(list));
        EXPECT_LT(c.packer.getRectangles().size(), list.size());
        EXPECT_LE(c.packer.getWidth(), c.maxWidth);
        EXPECT_LE(c.packer.getHeight(), c.maxHeight);
    }
    EXPECT_THROW(GMaxRectPacker(0, 4), platform::IllegalOperationError);
}

TEST(PackerTest, RandomSetsArePlacedInsideTheCanvasWithoutOverlapAndKeepTheirSizes) {
    // The fixed seed makes a failure repeat from run to run. The distribution's algorithm is left
    // to the standard library, so another library may draw other sizes.
    std::mt19937 random(20240517);
    for (int rule : {GMaxRectPacker::BOTTOM_LEFT, GMaxRectPacker::SHORT_SIDE_FIT,
                     GMaxRectPacker::LONG_SIDE_FIT, GMaxRectPacker::AREA_FIT}) {
        for (int set = 0; set < 6; ++set) {
            SCOPED_TRACE("rule " + std::to_string(rule) + " set " + std::to_string(set));
            // Six sets pair each padding of 0, 1 and 2 with both size limits: even sets draw sides
            // up to 24, odd ones up to 70.
            int padding = set % 3;
            std::uniform_int_distribution<int> side(1, set % 2 ? 70 : 24);
            std::vector<GPackerRectanglePtr> list;
            std::vector<std::pair<int, int>> sizes;
            for (int i = 0; i < 60; ++i) {
                // The two draws are separate initialisers, so the width is drawn before the
                // height. As two arguments of one call their order would be unspecified.
                int w = side(random), h = side(random);
                list.push_back(GPackerRectangle::get(0, 0, w, h, std::to_string(i)));
                sizes.emplace_back(w, h);
            }
            GMaxRectPacker packer(1, 1, 2048, 2048, true, rule);
            // Even 60 blocks of 74 x 74 cover 328560 pixels, far below the 4194304 of a 2048 x
            // 2048 canvas, so a refusal here is a failure of the packer.
            ASSERT_TRUE(packer.g2d_packRectangles(list, padding));
            auto placed = packer.getRectangles();
            ASSERT_EQ(placed.size(), list.size());
            platform::Rectangle canvas{0, 0, double(packer.getWidth()), double(packer.getHeight())};
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const auto& r = *placed[i];
                // The id is the index at creation, which finds the original size whatever order
                // the packer returns the rectangles in.
                auto original = sizes[std::stoul(r.id)];
                EXPECT_EQ(std::make_pair(r.width, r.height), original);
                auto block = r.getRect().inflated(padding, padding);
                // A block lies wholly inside the canvas exactly when cutting it to the canvas
                // changes nothing.
                EXPECT_EQ(canvas.intersection(block), block) << "inside the canvas, margin included";
                for (std::size_t j = i + 1; j < placed.size(); ++j) {
                    // Both sides are compared with their margins, so two neighbours stand at least
                    // twice the padding apart.
                    EXPECT_FALSE(block.intersects(placed[j]->getRect().inflated(padding, padding)))
                        << r.id << " and " << placed[j]->id;
                }
                for (const auto& f : packer.getFreeAreas()) {
                    EXPECT_FALSE(f.intersects(block)) << "a free area over " << r.id;
                }
            }
        }
    }
}

class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Fonts::setFallback(std::make_shared<platform::test::FixedFont>()); }
};

TEST_F(FontAtlasTest, EveryCharacterBecomesARegionNamedByItsCode) {
    platform::TextFormat format;
    format.font = "not registered";
    format.size = 10;
    auto atlas = veske::AtlasPacker::createFromFontWithPacker(2.0, format, "0% ");
    ASSERT_TRUE(atlas);
    // A 10 x 10 glyph plus the field's 2-pixel gutters, at 2 pixels per point; a space measures
    // no ink, only the gutters.
    for (auto [code, width] : {std::pair{"48", 7.0}, std::pair{"37", 7.0}, std::pair{"32", 2.0}}) {
        // Regions are looked up by the decimal character code and measured in points: (10 + 4) / 2
        // = 7 for a glyph, (0 + 4) / 2 = 2 for the space.
        auto t = atlas->getTexture(code);
        ASSERT_TRUE(t) << code;
        EXPECT_EQ(t->width(), width) << code;
        EXPECT_EQ(t->height(), 7) << code;
    }
    EXPECT_EQ(atlas->page(0)->scale(), 2.0);
}

TEST_F(FontAtlasTest, NoBitmapsGiveAOnePixelAtlasAndTooManyGiveNone) {
    // Empty input is not an error: the result is a valid atlas with a one-pixel page and no names.
    auto empty = veske::AtlasPacker::createFromBitmapDatas(1, {}, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->page(0)->width(), 1);
    EXPECT_TRUE(empty->getNames().empty());

    platform::TextFormat big;
    big.size = 200;
    // Glyphs of 200 pixels fit at most two to a side of 512, so four of the ten at best. The
    // packer belongs to the test and is lent by pointer, which lets its size be read after the
    // failed build.
    GMaxRectPacker small(1, 1, 512, 512, true);
    EXPECT_EQ(
        veske::AtlasPacker::createFromFontWithPacker(1, big, "0123456789", true, 0, 0, {}, false, &small),
        nullptr);
    EXPECT_LE(small.getWidth(), 512);
    EXPECT_LE(small.getHeight(), 512);
}

} // namespace
