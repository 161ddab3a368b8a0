#pragma once

#include "game/objects/Ball.hpp"
#include "game/objects/VeskPlayer.hpp"
#include "platform/input/InputController.hpp"

#include <cmath>

namespace e2e {

// A player the test plays on an input channel: runs at the puck, jumps at it when it is overhead
// and kicks whenever it is in reach.
inline void chasePuck(platform::InputController& input, int channel, const rinkmash::VeskPlayer& me,
                      const rinkmash::Ball& puck) {
    const double dx = puck.x() - me.x();
    dx > 12 ? input.press("right", channel) : input.release("right", channel);
    dx < -12 ? input.press("left", channel) : input.release("left", channel);
    if (std::abs(dx) < 40 && puck.y() < me.y() - 30 && puck.y() > me.y() - 200) {
        input.tap("jump", channel);
    }
    if (me.inRange()) {
        input.tap("kick", channel);
    }
}

} // namespace e2e
