/*
 * Arranges display objects in a grid by setting their positions and returns the width and height
 * the grid takes up, measured without the offset. An item's index alone decides its cell, either
 * along rows or down columns, so a null entry is skipped but still leaves its cell vacant. The
 * regular layouts compute each position from the item's own size in a single pass. The irregular
 * ones first measure the widest item of each column and the tallest of each row, then place the
 * items. No state is kept between calls apart from the positions of the items themselves.
 */
#include "baseutils/display/GridAlign.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace baseutils {

using platform::DisplayObject;
using platform::Point;

namespace {

struct Cell {
    int column, row;
};

// Counts cells from zero along a row: with 3 per row, index 5 gives column 2, row 1. A count below
// 1 puts everything in the first cell, which also avoids a division by zero.
Cell rowWise(std::size_t i, int perRow) {
    if (perRow < 1) {
        return {0, 0};
    }
    return {static_cast<int>(i % static_cast<std::size_t>(perRow)),
            static_cast<int>(i / static_cast<std::size_t>(perRow))};
}

// The same division with the roles swapped: with 3 per column, index 5 gives column 1, row 2.
Cell columnWise(std::size_t i, int perColumn) {
    Cell c = rowWise(i, perColumn);
    return {c.row, c.column};
}

platform::Rectangle boundsInParent(const DisplayObject& item) {
    return item.getBounds(item.parent());
}

// Cuts toward zero, so 7.9 becomes 7 and -7.9 becomes -7. NaN and infinity become 0 because
// converting them to int is undefined.
int truncated(double v) {
    return std::isfinite(v) ? static_cast<int>(v) : 0;
}

// The regular layouts: each item in a cell of its own size (w, h).
template <class CellOf, class SizeOf>
Point regular(const GridAlign::Items& items, CellOf cellOf, SizeOf sizeOf, int offsetX, int offsetY,
              int spacingX, int spacingY) {
    double right = 0, bottom = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) {
            continue;
        }
        const Cell c = cellOf(i);
        const auto [w, h] = sizeOf(*items[i]);
        // The step is this item's own width, not the sum of the widths before it: with width 10,
        // spacing 5 and offset 0, column 2 starts at 30. Columns line up only when the items are
        // equally wide; the same goes for rows and heights.
        const double x = offsetX + c.column * (w + spacingX);
        const double y = offsetY + c.row * (h + spacingY);
        items[i]->setPosition(x, y);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
    }
    return {right - offsetX, bottom - offsetY};
}

std::pair<double, double> ownSize(const DisplayObject& d) {
    return {d.width(), d.height()};
}

// Half of a whole-number difference, rounded down (an arithmetic shift right).
double half(double difference) {
    // Cutting comes before the shift: 5.9 becomes 5 and then 2. A difference of -3 gives -2, where
    // an integer division would give -1.
    return static_cast<double>(truncated(difference) >> 1);
}

template <class CellOf>
Point irregular(const GridAlign::Items& items, CellOf cellOf, bool alignBounds, int offsetX, int offsetY,
                int spacingX, int spacingY, const std::string& horizontalAlign,
                const std::string& verticalAlign) {
    // Sizes are collected as whole numbers. Row 0 adds one width per column and column 0 one
    // height per row; both cell orders reach those cells before the later ones in the same column
    // or row, which only raise the maximum.
    std::vector<int> widths, heights;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Cell c = cellOf(i);
        const DisplayObject* item = items[i].get();
        const int w = item ? truncated(item->width()) : 0;
        const int h = item ? truncated(item->height()) : 0;
        // A null item in row 0 still adds a width of 0; otherwise the following columns would be
        // looked up under the wrong index.
        if (c.row == 0) {
            widths.push_back(w);
        } else if (item && c.column < static_cast<int>(widths.size())) {
            widths[static_cast<std::size_t>(c.column)] =
                std::max(widths[static_cast<std::size_t>(c.column)], w);
        }
        if (c.column == 0) {
            heights.push_back(h);
        } else if (item && c.row < static_cast<int>(heights.size())) {
            heights[static_cast<std::size_t>(c.row)] = std::max(heights[static_cast<std::size_t>(c.row)], h);
        }
    }
    // Adds up the first n sizes without spacing, which the callers add themselves.
    auto before = [](const std::vector<int>& sizes, int n) {
        double sum = 0;
        for (int k = 0; k < n && k < static_cast<int>(sizes.size()); ++k) {
            sum += sizes[static_cast<std::size_t>(k)];
        }
        return sum;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        DisplayObject* item = items[i].get();
        if (!item) {
            continue;
        }
        const Cell c = cellOf(i);
        // With column widths 10 and 20, spacing 5 and offset 0, column 2 starts at 10 + 20 + 2 * 5
        // = 40.
        double x = offsetX + before(widths, c.column) + c.column * spacingX;
        double y = offsetY + before(heights, c.row) + c.row * spacingY;
        item->setPosition(x, y);
        // What an item draws need not begin at its own origin, so it is placed first and then
        // measured. If x is 40 and its bounds begin at 37, x becomes 43 and the visible edge lands
        // on 40. Measuring before the first setPosition() would compare against the old place.
        if (alignBounds) {
            const platform::Rectangle b = boundsInParent(*item);
            x += x - b.x;
            y += y - b.y;
            item->setPosition(x, y);
        }
        const double columnWidth =
            c.column < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(c.column)] : 0;
        const double rowHeight =
            c.row < static_cast<int>(heights.size()) ? heights[static_cast<std::size_t>(c.row)] : 0;
        // In a row 20 high, an item of height 14 moves down by 6 for "bottom" and by 3 for
        // "center". Any other text leaves it at the top, and likewise at the left for the
        // horizontal setting.
        if (verticalAlign == "bottom") {
            y += rowHeight - item->height();
        } else if (verticalAlign == "center") {
            y += half(rowHeight - item->height());
        }
        if (horizontalAlign == "right") {
            x += columnWidth - item->width();
        } else if (horizontalAlign == "center") {
            x += half(columnWidth - item->width());
        }
        item->setPosition(x, y);
    }
    // Spacing counts only between columns: widths 10, 20 and 30 with spacing 5 make 70.
    double w =
        before(widths, static_cast<int>(widths.size())) + (static_cast<double>(widths.size()) - 1) * spacingX;
    double h = before(heights, static_cast<int>(heights.size())) +
               (static_cast<double>(heights.size()) - 1) * spacingY;
    return {w, h};
}

} // namespace

// gridWidth is a number of items per row, not a length in pixels.
Point GridAlign::left2Right(const Items& items, int gridWidth, int offsetX, int offsetY, int spacingX,
                            int spacingY) {
    return regular(
        items, [&](std::size_t i) { return rowWise(i, gridWidth); }, ownSize, offsetX, offsetY, spacingX,
        spacingY);
}

// gridHeight is the number of items in a column before the next column begins.
Point GridAlign::top2Bottom(const Items& items, int gridHeight, int offsetX, int offsetY, int spacingX,
                            int spacingY) {
    return regular(
        items, [&](std::size_t i) { return columnWise(i, gridHeight); }, ownSize, offsetX, offsetY, spacingX,
        spacingY);
}

// offsetX is the right edge of the grid. With offsetX 100, width 10 and spacing 5, column 0 is
// placed at 90 and column 1 at 75, and the returned width is 100 - 75 = 25.
Point GridAlign::right2Left(const Items& items, int gridWidth, int offsetX, int offsetY, int spacingX,
                            int spacingY) {
    double left = offsetX, bottom = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) {
            continue;
        }
        const Cell c = rowWise(i, gridWidth);
        const double w = items[i]->width(), h = items[i]->height();
        const double x = offsetX - (c.column + 1) * w - c.column * spacingX;
        const double y = offsetY + c.row * (h + spacingY);
        items[i]->setPosition(x, y);
        left = std::min(left, x);
        bottom = std::max(bottom, y + h);
    }
    return {offsetX - left, bottom - offsetY};
}

Point GridAlign::left2RightBoundary(const Items& items, int gridWidth, int offsetX, int offsetY, int spacingX,
                                    int spacingY) {
    // Uses the right and bottom edges of the bounds within the parent as the cell size, so the
    // distance from the parent's origin counts too: bounds starting at 3 and 10 wide give 13.
    // regular() asks for this before moving the item, so the position it had on entry matters.
    auto edges = [](const DisplayObject& d) {
        const platform::Rectangle b = boundsInParent(d);
        return std::pair<double, double>{b.x + b.width, b.y + b.height};
    };
    return regular(
        items, [&](std::size_t i) { return rowWise(i, gridWidth); }, edges, offsetX, offsetY, spacingX,
        spacingY);
}

// Places items by their origin; alignBounds is off, so content drawn away from the origin is not
// compensated.
Point GridAlign::left2RightIrregular(const Items& items, int gridWidth, int offsetX, int offsetY,
                                     int spacingX, int spacingY, const std::string& horizontalAlign,
                                     const std::string& verticalAlign) {
    return irregular(
        items, [&](std::size_t i) { return rowWise(i, gridWidth); }, false, offsetX, offsetY, spacingX,
        spacingY, horizontalAlign, verticalAlign);
}

// Fills column by column and, unlike the row-wise variant, shifts each item so that its visible
// bounds start at the cell before the alignment is applied.
Point GridAlign::top2BottomIrregular(const Items& items, int gridHeight, int offsetX, int offsetY,
                                     int spacingX, int spacingY, const std::string& horizontalAlign,
                                     const std::string& verticalAlign) {
    return irregular(
        items, [&](std::size_t i) { return columnWise(i, gridHeight); }, true, offsetX, offsetY, spacingX,
        spacingY, horizontalAlign, verticalAlign);
}

} // namespace baseutils
