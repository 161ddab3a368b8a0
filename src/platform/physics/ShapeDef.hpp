#pragma once

#include "platform/physics/Filter.hpp"
#include "platform/physics/Material.hpp"
#include "platform/physics/PhysVec2.hpp"

#include <vector>

namespace platform {

// One shape of a body, in pixels relative to the body's origin. Built whole by the factories below
// and checked by validate() when a body takes it.
struct ShapeDef {
    enum class Kind { Circle, Box, Polygon };

    // Box2D keeps at most this many polygon vertices.
    static constexpr int MAX_POLYGON_VERTICES = 8;

    Kind kind = Kind::Box;
    float radius = 15.0f;         // circle
    float width = 30.0f;          // box
    float height = 30.0f;         // box
    float angle = 0.0f;           // box, degrees clockwise
    PhysVec2 offset{};            // centre of a circle or box
    std::vector<PhysVec2> points; // convex polygon, body coordinates
    Material material{};
    Filter filter{};
    bool sensor = false;
    // The caller's name for this shape (the head, the torso); contact events report it.
    int tag = 0;

    static ShapeDef circle(float radius, PhysVec2 centre = {});
    static ShapeDef box(float width, float height, PhysVec2 centre = {}, float angleDegrees = 0.0f);
    static ShapeDef polygon(std::vector<PhysVec2> points);

    ShapeDef withMaterial(const Material& m) const;
    ShapeDef withFilter(const Filter& f) const;
    ShapeDef withSensor(bool isSensor = true) const;
    ShapeDef withTag(int t) const;
    // The same shape moved by d (body coordinates).
    ShapeDef translated(PhysVec2 d) const;
    // The same shape scaled about the body's origin.
    ShapeDef scaled(float factor) const;

    // Throws ArgumentError: "Invalid polygon/polyline" for a polygon that is not convex, has fewer than
    // 3 or more than 8 distinct points, or no area; "Invalid shape size" for a circle or box that is not
    // positive.
    void validate() const;
};

} // namespace platform
