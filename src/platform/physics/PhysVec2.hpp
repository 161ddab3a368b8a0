#pragma once

#include <cmath>

namespace platform {

// A point or vector of the physics space, in pixels (y grows downwards).
struct PhysVec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr PhysVec2 operator+(PhysVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr PhysVec2 operator-(PhysVec2 o) const { return {x - o.x, y - o.y}; }
    constexpr PhysVec2 operator-() const { return {-x, -y}; }
    constexpr PhysVec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const PhysVec2&) const = default;
    float length() const { return std::hypot(x, y); }
};

} // namespace platform
