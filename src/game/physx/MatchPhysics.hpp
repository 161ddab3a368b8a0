#pragma once

#include "platform/physics/Material.hpp"
#include "platform/physics/PhysVec2.hpp"
#include "platform/physics/PhysicsUnits.hpp"

namespace rinkmash {

// The match's numbers that meet the physics space, in one place.
//
// Time: the level steps its space by 0.05 x the simulation speed per update (0.04 at 60 frames a
// second), so velocities and gravity below are per unit of simulation time (u), which runs 2.4
// times faster than real time.
//
// Mass convention: a body's mass in the match's rules is its density times its area counted in
// squares of 128 x 128 px, the ice tile (the normal puck, 26 x 24.6 px at density 0.8, weighs 0.031;
// a character at the framework's density 1 weighs 0.107). An impulse of the rules is that mass times px/u, an
// angular impulse that mass times px^2 times radians/u. The space counts mass per square pixel, so
// every impulse of the rules is multiplied by 128^2 on its way in (impulseToSpace,
// angularImpulseToSpace).
//
// Calibrated so that: a header (3 along the normal, flat in the air) adds about 96 px/u to the
// puck, so a puck dropping onto a standing head leaves it well above 100 px/u; the face-off push
// (0, 10) starts the puck towards the ice at about 320 px/u; the spin (0.0016 x vx per update) turns
// a puck flying at 300 px/u by about 0.15 rad/u more each update. A standing kick sets the velocity
// directly and carries the puck from one half into the other goal. The tests check each.
struct MatchPhysics {
    static constexpr float GRAVITY_Y = 300.0f;
    static constexpr double TIME_STEP = 0.05;
    static constexpr double SPEED_AT_60_FPS = 0.8;
    static constexpr double SPEED_AT_30_FPS = 1.6;

    static constexpr float MASS_TO_SPACE = 128.0f * 128.0f;

    static constexpr platform::PhysVec2 impulseToSpace(platform::PhysVec2 impulse) {
        return {impulse.x * MASS_TO_SPACE, impulse.y * MASS_TO_SPACE};
    }
    // The space takes degrees for angular impulses.
    static constexpr float angularImpulseToSpace(float impulseRadians) {
        return platform::PhysicsUnits::toDegrees(impulseRadians) * MASS_TO_SPACE;
    }

    // The puck's bounces on the ice stay lively down to this impact speed (px/u).
    static constexpr float PUCK_RESTITUTION_THRESHOLD = 30.0f;

    // The materials of the rink's moving parts and of the ice; what they leave out keeps the
    // space's defaults.
    static constexpr platform::Material puckMaterial() {
        platform::Material m;
        m.density = 0.8f;
        m.elasticity = 0.1f;
        m.friction = 0.1f;
        m.restitutionThreshold = PUCK_RESTITUTION_THRESHOLD;
        return m;
    }
    static constexpr platform::Material playerMaterial() {
        platform::Material m;
        m.elasticity = 0.3f;
        return m;
    }
    static constexpr platform::Material iceMaterial() {
        platform::Material m;
        m.friction = 0.15f;
        return m;
    }
};

} // namespace rinkmash
