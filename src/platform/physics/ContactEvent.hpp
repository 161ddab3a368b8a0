#pragma once

#include "platform/physics/PhysVec2.hpp"

#include <array>

namespace platform {

class Body;

// A begin or end of contact between two bodies, told to one of them (self). Several touching shape
// pairs of the same two bodies make one begin (the first pair is described) and one end (the last).
struct ContactEvent {
    Body* self = nullptr;
    // The other body. Null only in an end caused by a body that was dropped without destroy().
    Body* other = nullptr;
    void* otherUserData = nullptr;
    // The end comes from the other body being destroyed.
    bool otherDestroyed = false;
    int selfShapeTag = 0;
    int otherShapeTag = 0;
    bool sensor = false;
    // Begin of a solid contact: the unit normal pointing from self towards other, and the touching
    // points in pixels. Zero for sensors and ends.
    PhysVec2 normal{};
    int pointCount = 0;
    std::array<PhysVec2, 2> points{};
};

} // namespace platform
