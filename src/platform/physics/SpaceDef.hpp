#pragma once

#include "platform/physics/PhysVec2.hpp"

namespace platform {

struct SpaceDef {
    PhysVec2 gravity{}; // px/s^2; the levels use (0, 300)
    int velocityIterations = 8;
    int positionIterations = 8;
};

} // namespace platform
