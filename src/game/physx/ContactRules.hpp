#pragma once

#include "platform/physics/PhysVec2.hpp"

namespace rinkmash {

// How a character meets what it touches. Every normal here is oriented: it points from the
// character towards the other body, whichever body the physics engine names first.
struct ContactRules {
    // Standing on it: the normal points down (y grows downwards) within 45 degrees, that is its
    // angle lies strictly between 45 and 135 degrees. A wall (horizontal normal) never counts.
    static bool isGround(platform::PhysVec2 normalToOther);

    // The puck passes through a character's back: the normal points backwards (left for a
    // character facing right) and the puck is lower than 10 px above the head's centre.
    static bool passesThroughBack(bool facingRight, platform::PhysVec2 normalToPuck, double puckY,
                                  double playerY);

    // The header's push on the puck, in the rules' impulse units: `strength` (x the bouncy-head
    // factor) along the normal away from the head; flat while the character is in the air.
    static platform::PhysVec2 headerImpulse(platform::PhysVec2 normalToPuck, double strength,
                                            double bounceBoost, bool onGround);
};

} // namespace rinkmash
