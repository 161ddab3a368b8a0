#pragma once

namespace platform {

// Surface and mass of a shape. Box2D mixes two touching shapes as sqrt(friction a x friction b) and
// max(elasticity a, elasticity b); a pre-contact rule may override both for one contact.
struct Material {
    // The framework's default material: walls, obstacles and characters start from it.
    float elasticity = 0.4f;
    float friction = 0.5f;
    // Per square pixel: a shape's mass is density x area in px^2 (see PhysicsUnits).
    float density = 1.0f;
    // Impacts slower than this (px/s) do not bounce.
    float restitutionThreshold = 50.0f;
};

} // namespace platform
