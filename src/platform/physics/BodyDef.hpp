#pragma once

#include "platform/physics/PhysVec2.hpp"
#include "platform/physics/ShapeDef.hpp"

#include <cstdint>
#include <vector>

namespace platform {

enum class BodyType { Static, Kinematic, Dynamic };

// Bits that say which pre-contact rules apply to a body (see Space::addPreContactRule).
using CallbackTags = std::uint32_t;

// Everything a body is made with; Space::createBody builds it whole. Pixels, degrees, seconds.
struct BodyDef {
    BodyType type = BodyType::Static;
    PhysVec2 position{};
    float angle = 0.0f;           // degrees, clockwise on screen (y grows downwards)
    PhysVec2 linearVelocity{};    // px/s
    float angularVelocity = 0.0f; // degrees/s
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    // Continuous collision against other dynamic bodies as well (the puck).
    bool bullet = false;
    std::vector<ShapeDef> shapes;
    CallbackTags callbackTags = 0;
    // The owner of the body; contact events hand it to the other side.
    void* userData = nullptr;
};

} // namespace platform
