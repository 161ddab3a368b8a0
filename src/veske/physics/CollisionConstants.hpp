#pragma once

#include <cstdint>

namespace veske {

// One collision bit per kind of body of the rink, and the mask that goes with it. Two shapes meet
// when each one's group has a bit in common with the other one's mask; a sensor notices a shape by
// the same rule applied to its sensor group and mask.
struct CollisionConstants {
    static constexpr std::uint32_t NO_COLLISION = 0;
    static constexpr std::uint32_t TERRAIN_GROUP = 1;
    static constexpr std::uint32_t PLAYER_GROUP = 2;
    static constexpr std::uint32_t BALL_GROUP = 4;
    static constexpr std::uint32_t BALL_SENSOR_GROUP = 8;
    static constexpr std::uint32_t COLLECTIBLE_GROUP = 16;
    static constexpr std::uint32_t BALL_BOUNDARY_GROUP = 32;
    static constexpr std::uint32_t PLAYER_BOUNDARY_GROUP = 64;

    static constexpr std::uint32_t TERRAIN_MASK = PLAYER_GROUP | BALL_GROUP;
    static constexpr std::uint32_t PLAYER_MASK = TERRAIN_GROUP | BALL_GROUP | PLAYER_BOUNDARY_GROUP;
    static constexpr std::uint32_t BALL_MASK =
        TERRAIN_GROUP | PLAYER_GROUP | BALL_SENSOR_GROUP | COLLECTIBLE_GROUP | BALL_BOUNDARY_GROUP;
    static constexpr std::uint32_t BALL_SENSOR_MASK = BALL_GROUP;
    static constexpr std::uint32_t COLLECTIBLE_MASK = BALL_GROUP;
    static constexpr std::uint32_t BALL_BOUNDARY_MASK = BALL_GROUP;
    static constexpr std::uint32_t PLAYER_BOUNDARY_MASK = PLAYER_GROUP;

    static_assert(TERRAIN_MASK == 6 && PLAYER_MASK == 69 && BALL_MASK == 59);
};

} // namespace veske
