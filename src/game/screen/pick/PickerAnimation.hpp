#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/tween/Juggler.hpp"

#include <functional>
#include <vector>

namespace rinkmash {

// The staggered slide the pickers share: items come 150 down into place fading in, top first, and
// leave 150 up fading out, bottom first. `restY` holds each item's place.
struct PickerAnimation {
    static constexpr double SLIDE = 150;

    static void in(platform::Juggler& juggler, const std::vector<platform::DisplayObjectPtr>& items,
                   const std::vector<double>& restY, double duration, double delay, double phase,
                   std::function<void()> done);
    static void out(platform::Juggler& juggler, const std::vector<platform::DisplayObjectPtr>& items,
                    double duration, double delay, double phase, std::function<void()> done);
};

} // namespace rinkmash
