#pragma once

#include <cstdint>

namespace veske {

// One particle: where it is (the system's coordinates), how it looks, how old it is and how it
// changes per second.
struct Particle {
    double x = 0;
    double y = 0;
    double scale = 1;    // 1 draws the texture at its size
    double rotation = 0; // radians
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    double currentTime = 0; // age, seconds
    double totalTime = 1;   // life span, seconds
    double rotationDelta = 0;
    double scaleDelta = 0;
    double alphaDelta = 0;
    double velocityX = 0;
    double velocityY = 0;
};

} // namespace veske
