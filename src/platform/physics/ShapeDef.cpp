/*
 * Builds shape descriptions and decides whether they may become bodies. The factories fill only
 * the fields their kind uses and leave the rest at their defaults. The with-methods, translated
 * and scaled each work on a copy, so calls can be chained and one base shape reused for several
 * bodies. Nothing is checked while building: a bad size or point list is noticed only when
 * validate runs, which Space::createBody does before it makes the body.
 */
#include "platform/physics/ShapeDef.hpp"

#include "platform/error/Error.hpp"
#include "platform/physics/PhysicsUnits.hpp"

#include <box2d/b2_common.h>

#include <cmath>
#include <numbers>

namespace platform {

ShapeDef ShapeDef::circle(float r, PhysVec2 centre) {
    ShapeDef s;
    s.kind = Kind::Circle;
    s.radius = r;
    s.offset = centre;
    return s;
}

ShapeDef ShapeDef::box(float w, float h, PhysVec2 centre, float angleDegrees) {
    ShapeDef s;
    s.kind = Kind::Box;
    s.width = w;
    s.height = h;
    s.offset = centre;
    s.angle = angleDegrees;
    return s;
}

ShapeDef ShapeDef::polygon(std::vector<PhysVec2> pts) {
    ShapeDef s;
    s.kind = Kind::Polygon;
    s.points = std::move(pts);
    return s;
}

ShapeDef ShapeDef::withMaterial(const Material& m) const {
    ShapeDef s = *this;
    s.material = m;
    return s;
}

ShapeDef ShapeDef::withFilter(const Filter& f) const {
    ShapeDef s = *this;
    s.filter = f;
    return s;
}

ShapeDef ShapeDef::withSensor(bool isSensor) const {
    ShapeDef s = *this;
    s.sensor = isSensor;
    return s;
}

ShapeDef ShapeDef::withTag(int t) const {
    ShapeDef s = *this;
    s.tag = t;
    return s;
}

// Circles and boxes are placed by their offset, polygons by their points, so both are moved
// whatever the kind is.
ShapeDef ShapeDef::translated(PhysVec2 d) const {
    ShapeDef s = *this;
    s.offset = s.offset + d;
    for (auto& p : s.points) {
        p = p + d;
    }
    return s;
}

// The material is kept, so with density per square pixel the mass grows with the square of the
// factor: scaled by 2, a circle of radius 15 gets radius 30 and four times the mass.
ShapeDef ShapeDef::scaled(float factor) const {
    ShapeDef s = *this;
    s.radius *= factor;
    s.width *= factor;
    s.height *= factor;
    s.offset = s.offset * factor;
    for (auto& p : s.points) {
        p = p * factor;
    }
    return s;
}

namespace {

float cross(PhysVec2 a, PhysVec2 b) {
    return a.x * b.y - a.y * b.x;
}
float dot(PhysVec2 a, PhysVec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Box2D welds points closer than half its slop and, in release builds, turns what is left of a
// degenerate polygon into a 1 m box without a word; so everything it would mend is refused here.
bool isValidPolygon(const std::vector<PhysVec2>& pts) {
    const std::size_t n = pts.size();
    if (n < 3 || n > static_cast<std::size_t>(ShapeDef::MAX_POLYGON_VERTICES)) {
        return false;
    }
    // The slop is 0.005 m, so points must lie at least 0.25 px apart. Every pair is compared, not
    // just neighbours, so a point repeated later in the list is refused too.
    const float minDistance = PhysicsUnits::toPixels(b2_linearSlop);
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) {
            return false;
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            if ((pts[i] - pts[j]).length() < minDistance) {
                return false;
            }
        }
    }
    // The shoelace sum gives twice the signed area, and its sign tells the winding; either winding
    // is accepted. A 10 px square sums to 200 or -200, an area of 100.
    float area2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        area2 += cross(pts[i], pts[(i + 1) % n]);
    }
    if (std::abs(area2) * 0.5f < minDistance * minDistance) {
        return false;
    }
    // Convex and simple: every turn has the area's sign (straight runs allowed) and the turns add up
    // to one full revolution, which rules out stars.
    const float sign = area2 > 0.0f ? 1.0f : -1.0f;
    float turning = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        PhysVec2 e1 = pts[(i + 1) % n] - pts[i];
        PhysVec2 e2 = pts[(i + 2) % n] - pts[(i + 1) % n];
        float c = cross(e1, e2);
        // The cross product grows with both edge lengths, so the tolerance is scaled by them: it
        // forgives a wrong turn of about 0.0001 radians at any size.
        if (c * sign < -1e-4f * e1.length() * e2.length()) {
            return false;
        }
        turning += std::atan2(c, dot(e1, e2));
    }
    return std::abs(std::abs(turning) - 2.0f * std::numbers::pi_v<float>) < 0.01f;
}

} // namespace

void ShapeDef::validate() const {
    switch (kind) {
    case Kind::Circle:
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused along with zero and negative sizes.
        if (!(radius > 0.0f) || !std::isfinite(radius)) {
            throw ArgumentError("Invalid shape size");
        }
        break;
    case Kind::Box:
        if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) {
            throw ArgumentError("Invalid shape size");
        }
        break;
    case Kind::Polygon:
        if (!isValidPolygon(points)) {
            throw ArgumentError("Invalid polygon/polyline");
        }
        break;
    }
}

} // namespace platform
