#pragma once

#include "platform/display/Point.hpp"

#include <ostream>

namespace platform {

// An axis-aligned rectangle; width and height are never negative for rectangles made by the
// display list.
struct Rectangle {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    bool isEmpty() const { return width <= 0.0 || height <= 0.0; }

    // Half-open on the right and bottom edges, so that tiled rectangles never share a point.
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    bool contains(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const;
    // The common area, or an empty rectangle at (0, 0).
    Rectangle intersection(const Rectangle& o) const;
    // The smallest rectangle holding both; an empty operand still counts with its corner.
    Rectangle unionWith(const Rectangle& o) const;
    Rectangle inflated(double dx, double dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }

    static Rectangle fromEdges(double left, double top, double right, double bottom) {
        return {left, top, right - left, bottom - top};
    }
    bool operator==(const Rectangle& o) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rectangle& r);

} // namespace platform
