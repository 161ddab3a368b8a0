#pragma once

#include "game/gameSetup/players/PlayerSetup.hpp"

namespace rinkmash {

// The kick a character would give the puck this frame, from where both stand and how it runs.
// Pure arithmetic, so the character, the computer player and the tests share it.
struct KickAim {
    struct Input {
        double playerX = 0;
        double playerY = 0;
        double puckX = 0;
        double puckY = 0;
        bool facingRight = false;
        // Ran towards the side it faces / away from it in this frame (both when both actions ran).
        bool movedForward = false;
        bool movedBackward = false;
        double kickStrengthModifier = 1;
    };

    bool inRange = false;
    // The puck's new velocity (px/u) and its direction (radians, atan2 of it).
    double resultX = 0;
    double resultY = 0;
    double angle = 0;
    // 1 at the kick origin down to kickStrengthAtFullDistance at full reach; the aim arrow's scale.
    double strengthFactor = 0;
    // Distance of the puck in front of the kick origin.
    double distanceInFront = 0;

    static KickAim compute(const PlayerSetup& setup, const Input& input);
};

} // namespace rinkmash
