/*
 * A pair of doubles with value arithmetic, where each operator returns a new point, and distance
 * is the length of the difference: (0, 0) to (3, 4) gives 5.
 */
#pragma once

#include <cmath>

namespace platform {

struct Point {
    double x = 0.0;
    double y = 0.0;

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point& o) const = default;
    double length() const { return std::hypot(x, y); }
    static double distance(const Point& a, const Point& b) { return (a - b).length(); }
};

} // namespace platform
