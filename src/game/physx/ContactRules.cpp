/*
 * Stateless contact tests and header arithmetic, working only from the oriented normal and the
 * values passed in.
 */
#include "game/physx/ContactRules.hpp"

#include <cmath>
#include <numbers>

namespace rinkmash {

bool ContactRules::isGround(platform::PhysVec2 n) {
    const double a = std::atan2(n.y, n.x) * 180.0 / std::numbers::pi;
    return a > 45.0 && a < 135.0;
}

bool ContactRules::passesThroughBack(bool facingRight, platform::PhysVec2 n, double puckY, double playerY) {
    const bool backwards = facingRight ? n.x < 0 : n.x > 0;
    // With the character at y 300, a puck at 291 passes and one at 290 still collides.
    return backwards && puckY > playerY - 10;
}

platform::PhysVec2 ContactRules::headerImpulse(platform::PhysVec2 n, double strength, double bounceBoost,
                                               bool onGround) {
    // Strength 3 with boost 2 turns normal (0.6, -0.8) into (3.6, -4.8), or (3.6, 0) in the air.
    const float k = static_cast<float>(strength * bounceBoost);
    platform::PhysVec2 impulse{n.x * k, n.y * k};
    if (!onGround) {
        impulse.y = 0;
    }
    return impulse;
}

} // namespace rinkmash
