#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Point.hpp"

#include <string>
#include <vector>

namespace baseutils {

// Lays display objects out in a grid by setting their x and y, and returns the size the grid takes
// (x the width, y the height). An empty entry is skipped and leaves its cell empty. Item i has
// column i % gridWidth and row i / gridWidth (row-wise), or row i % gridHeight and column
// i / gridHeight (column-wise); a count below 1 puts every item in the first cell.
//
// In the regular layouts each item takes a cell of its own size, so the grid is regular only for
// items of one size. Sizes are measured from the parent's origin (0, 0), not from the offsets.
class GridAlign {
public:
    using Items = std::vector<platform::DisplayObjectPtr>;

    // Rows left to right, downward; size (right edge - offsetX, bottom edge - offsetY).
    static platform::Point left2Right(const Items& items, int gridWidth, int offsetX = 0, int offsetY = 0,
                                      int spacingX = 0, int spacingY = 0);
    // Columns top to bottom, rightward.
    static platform::Point top2Bottom(const Items& items, int gridHeight, int offsetX = 0, int offsetY = 0,
                                      int spacingX = 0, int spacingY = 0);
    // Rows right to left: the first item's right edge lies on offsetX; size (offsetX - left edge, ...).
    static platform::Point right2Left(const Items& items, int gridWidth, int offsetX = 0, int offsetY = 0,
                                      int spacingX = 0, int spacingY = 0);
    // As left2Right, with the right and bottom edges of each item's bounds (taken before it moves)
    // in place of its width and height.
    static platform::Point left2RightBoundary(const Items& items, int gridWidth, int offsetX = 0,
                                              int offsetY = 0, int spacingX = 0, int spacingY = 0);
    // Columns as wide as their widest item, rows as tall as their tallest; each item aligned in
    // its cell ("left" / "center" / "right", "top" / "center" / "bottom").
    static platform::Point left2RightIrregular(const Items& items, int gridWidth, int offsetX = 0,
                                               int offsetY = 0, int spacingX = 0, int spacingY = 0,
                                               const std::string& horizontalAlign = "center",
                                               const std::string& verticalAlign = "center");
    // Column-wise; each item's bounds, not its origin, start at its cell's corner.
    static platform::Point top2BottomIrregular(const Items& items, int gridHeight, int offsetX = 0,
                                               int offsetY = 0, int spacingX = 0, int spacingY = 0,
                                               const std::string& horizontalAlign = "center",
                                               const std::string& verticalAlign = "center");
};

} // namespace baseutils
