/*
 * Lays out plain quads with each grid function and compares both the returned size and the
 * position given to every item. The regular layouts step by a fixed cell, the boundary layout by
 * the edges of the items' bounds, and the irregular ones by the widest item of a column and the
 * tallest of a row. The items are moved in place, so a later call on the same list starts from the
 * positions left by the earlier one.
 */
#include "baseutils/display/GridAlign.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"

#include <gtest/gtest.h>

#include <vector>

using baseutils::GridAlign;
using platform::Point;
using platform::Quad;

namespace {

GridAlign::Items quads(int n, double w, double h) {
    GridAlign::Items items;
    for (int i = 0; i < n; ++i) {
        items.push_back(std::make_shared<Quad>(w, h));
    }
    return items;
}

std::vector<Point> positions(const GridAlign::Items& items) {
    std::vector<Point> out;
    for (const auto& i : items) {
        // A hole is reported as (-1, -1), a spot that none of the layouts with holes gives to a
        // real item.
        out.push_back(i ? Point{i->x(), i->y()} : Point{-1, -1});
    }
    return out;
}

} // namespace

TEST(GridAlign, RegularLayouts) {
    auto five = quads(5, 100, 50);
    // The size leaves out the starting offset: three columns and two gaps make 3 * 100 + 2 * 15 =
    // 330, two rows and one gap 2 * 50 + 15 = 115.
    EXPECT_EQ(GridAlign::left2Right(five, 3, 15, 15, 15, 15), (Point{330, 115}));
    EXPECT_EQ(positions(five), (std::vector<Point>{{15, 15}, {130, 15}, {245, 15}, {15, 80}, {130, 80}}));

    auto four = quads(4, 40, 30);
    // Here x is the right edge of the grid, so the first item lands at 500 - 40 = 460 and the next
    // at 460 - 40 - 10 = 410.
    EXPECT_EQ(GridAlign::right2Left(four, 3, 500, 100, 10, 5), (Point{140, 65}));
    EXPECT_EQ(positions(four), (std::vector<Point>{{460, 100}, {410, 100}, {360, 100}, {460, 135}}));

    auto column = quads(4, 20, 10);
    // The count is now the number of rows: the fourth item opens a second column at 20 + 5 = 25.
    GridAlign::top2Bottom(column, 3, 0, 0, 5, 5);
    EXPECT_EQ(positions(column), (std::vector<Point>{{0, 0}, {0, 15}, {0, 30}, {25, 0}}));

    // A grid above the parent's origin is still measured from the origin.
    auto high = quads(2, 10, 40);
    // The items end at -60, which would make the height 90, but the far edge counts as at least 0,
    // giving 0 - (-150) = 150.
    EXPECT_EQ(GridAlign::top2Bottom(high, 2, 0, -150, 0, 10), (Point{10, 150}));
}

TEST(GridAlign, HolesAndEmptyLists) {
    auto items = quads(4, 10, 10);
    // The hole keeps its cell, so the third item still starts the second row.
    items[1] = nullptr;
    GridAlign::left2Right(items, 2, 0, 0, 0, 0);
    EXPECT_EQ(positions(items), (std::vector<Point>{{0, 0}, {-1, -1}, {0, 10}, {10, 10}}));

    const GridAlign::Items none;
    EXPECT_EQ(GridAlign::left2Right(none, 3, 7, 9), (Point{-7, -9}));
    EXPECT_EQ(GridAlign::top2Bottom(none, 3, 7, 9), (Point{-7, -9}));
    EXPECT_EQ(GridAlign::left2RightBoundary(none, 3, 7, 9), (Point{-7, -9}));
    EXPECT_EQ(GridAlign::right2Left(none, 3, 7, 9), (Point{0, -9}));
    EXPECT_EQ(GridAlign::left2RightIrregular(none, 3, 7, 9, 4, 6), (Point{-4, -6}));
    EXPECT_EQ(GridAlign::top2BottomIrregular(none, 3, 7, 9, 4, 6), (Point{-4, -6}));

    auto all = quads(3, 10, 10);
    GridAlign::left2Right(all, 0, 5, 5); // a count below 1 puts everything in the first cell
    EXPECT_EQ(positions(all), (std::vector<Point>{{5, 5}, {5, 5}, {5, 5}}));
}

TEST(GridAlign, BoundaryLayoutUsesTheBoundsEdges) {
    auto a = std::make_shared<Quad>(10, 10);
    a->setPosition(5, 0); // right edge 15, bottom edge 10
    auto b = std::make_shared<Quad>(10, 10);
    GridAlign::Items items{a, b};
    // Each cell takes the right and bottom edges (15, 10 for a) taken before the item moves.
    EXPECT_EQ(GridAlign::left2RightBoundary(items, 2, 0, 0, 1, 1), (Point{21, 10}));
    // b lands at 11, its own right edge of 10 plus the gap of 1; a step from a's edge of 15 would
    // have given 16.
    EXPECT_EQ(positions(items), (std::vector<Point>{{0, 0}, {11, 0}}));
}

TEST(GridAlign, IrregularLayouts) {
    const double widths[] = {30, 50, 40, 20}, heights[] = {10, 25, 15, 5};
    GridAlign::Items items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(std::make_shared<Quad>(widths[i], heights[i]));
    }
    EXPECT_EQ(GridAlign::left2RightIrregular(items, 2, 0, 0, 0, 0, "left", "top"), (Point{90, 40}));
    EXPECT_EQ(positions(items), (std::vector<Point>{{0, 0}, {40, 0}, {0, 25}, {40, 25}}));

    // The columns are 40 and 50 wide, so the first cell spans 10 to 50 and its 30 wide item sits
    // right-aligned at 20. The second column starts at 50 + 5 = 55.
    EXPECT_EQ(GridAlign::left2RightIrregular(items, 2, 10, 0, 5, 5, "right", "bottom"), (Point{95, 45}));
    EXPECT_EQ(positions(items), (std::vector<Point>{{20, 15}, {55, 0}, {10, 30}, {85, 40}}));

    // Centring halves the whole-number difference, rounding down: (40 - 30) / 2 and (25 - 10) / 2.
    GridAlign::left2RightIrregular(items, 2);
    EXPECT_EQ(positions(items)[0], (Point{5, 7}));

    // Column-wise, each item's bounds start at its cell's corner.
    auto pivoted = std::make_shared<Quad>(20, 20);
    pivoted->setPivot(10, 10);
    auto plain = std::make_shared<Quad>(10, 30);
    GridAlign::Items column{pivoted, plain};
    EXPECT_EQ(GridAlign::top2BottomIrregular(column, 2, 0, 0, 0, 0, "left", "top"), (Point{20, 50}));
    EXPECT_EQ(positions(column), (std::vector<Point>{{10, 10}, {0, 20}}));
}
