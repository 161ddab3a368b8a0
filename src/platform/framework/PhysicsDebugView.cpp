/*
 * Turns the shapes a physics space reports into one coloured triangle list. A capture empties the
 * buffers and hands this object to the space as its sink; the polygon, circle and segment
 * callbacks then reduce each shape to line and fan, which append to the same two vectors.
 * Rendering submits whatever they hold, so the picture stays until the next capture or clear.
 */
#include "platform/framework/PhysicsDebugView.hpp"

#include "platform/physics/Space.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
std::uint32_t argbOf(DebugColor c, float alphaScale) {
    // Clamping first keeps an out-of-range component from spilling into the neighbouring byte.
    // Adding 0.5 rounds to nearest: 0.35 becomes 89.75 and is cut to 89.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.a * alphaScale) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
} // namespace

void PhysicsDebugView::clear() {
    _vertices.clear();
    _indices.clear();
}

void PhysicsDebugView::capture(Space& space) {
    clear();
    space.debugDraw(*this);
}

void PhysicsDebugView::line(PhysVec2 a, PhysVec2 b, std::uint32_t argb) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float len = std::hypot(dx, dy);
    // Coincident ends have no direction, and dividing by a zero length below would give NaN
    // corners.
    if (len <= 0.0f) {
        return;
    }
    // The normal is scaled to half the line width, which centres the quad on the segment: from
    // (0,0) to (10,0) at width 1.5, the corners lie at y = 0.75 and y = -0.75.
    float nx = -dy / len * _lineWidth / 2;
    float ny = dx / len * _lineWidth / 2;
    int base = static_cast<int>(_vertices.size());
    _vertices.push_back({a.x + nx, a.y + ny, argb});
    _vertices.push_back({b.x + nx, b.y + ny, argb});
    _vertices.push_back({b.x - nx, b.y - ny, argb});
    _vertices.push_back({a.x - nx, a.y - ny, argb});
    for (int i : {0, 1, 2, 0, 2, 3}) {
        _indices.push_back(base + i);
    }
}

void PhysicsDebugView::fan(const std::vector<PhysVec2>& points, std::uint32_t argb) {
    if (points.size() < 3) {
        return;
    }
    int base = static_cast<int>(_vertices.size());
    for (const auto& p : points) {
        _vertices.push_back({p.x, p.y, argb});
    }
    // All triangles share the first point, so four points give (0,1,2) and (0,2,3). This fills
    // convex outlines only.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
}

void PhysicsDebugView::drawPolygon(const std::vector<PhysVec2>& points, DebugColor color, bool filled) {
    if (filled) {
        fan(points, argbOf(color, 0.35f));
    }
    // The modulo joins the last point back to the first.
    for (std::size_t i = 0; i < points.size(); ++i) {
        line(points[i], points[(i + 1) % points.size()], argbOf(color, 1.0f));
    }
}

void PhysicsDebugView::drawCircle(PhysVec2 centre, float radius, DebugColor color, bool filled) {
    constexpr int kSegments = 20;
    std::vector<PhysVec2> ring;
    ring.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        double t = 2 * std::numbers::pi * i / kSegments;
        ring.push_back({centre.x + radius * static_cast<float>(std::cos(t)),
                        centre.y + radius * static_cast<float>(std::sin(t))});
    }
    drawPolygon(ring, color, filled);
    // A spoke shows the rotation of round bodies.
    line(centre, ring.front(), argbOf(color, 1.0f));
}

void PhysicsDebugView::drawSegment(PhysVec2 a, PhysVec2 b, DebugColor color) { line(a, b, argbOf(color, 1.0f)); }

void PhysicsDebugView::render(Renderer& renderer) {
    if (!_indices.empty()) {
        renderer.drawTriangles(nullptr, _vertices.data(), _vertices.size(), _indices.data(), _indices.size());
    }
}

} // namespace platform
