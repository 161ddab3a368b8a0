/*
 * Computes overlaps and unions by comparing edges rather than sizes, then turns the resulting
 * edges back into a position and size.
 */
#include "platform/display/Rectangle.hpp"

#include <algorithm>

namespace platform {

bool Rectangle::intersects(const Rectangle& o) const {
    // The comparisons are strict, so rectangles that merely touch, such as 0..10 and 10..20, do
    // not intersect.
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

Rectangle Rectangle::intersection(const Rectangle& o) const {
    double l = std::max(x, o.x);
    double t = std::max(y, o.y);
    double r = std::min(right(), o.right());
    double b = std::min(bottom(), o.bottom());
    // Touching or separate rectangles would give a zero or negative size here; they yield the
    // default rectangle instead, losing their position.
    if (r <= l || b <= t) {
        return {};
    }
    return fromEdges(l, t, r, b);
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    return fromEdges(std::min(x, o.x), std::min(y, o.y), std::max(right(), o.right()),
                     std::max(bottom(), o.bottom()));
}

std::ostream& operator<<(std::ostream& os, const Rectangle& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

} // namespace platform
