#pragma once

#include "platform/tween/Transition.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The registry of named easing curves. Built in: the names below (the cubic family, back with an
// overshoot of 1.70158, elastic and bounce, each as in, out, in-out and out-in).
class Transitions {
public:
    static constexpr const char* LINEAR = "linear";
    static constexpr const char* EASE_IN = "easeIn";
    static constexpr const char* EASE_OUT = "easeOut";
    static constexpr const char* EASE_IN_OUT = "easeInOut";
    static constexpr const char* EASE_OUT_IN = "easeOutIn";
    static constexpr const char* EASE_IN_BACK = "easeInBack";
    static constexpr const char* EASE_OUT_BACK = "easeOutBack";
    static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
    static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
    static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
    static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
    static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
    static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";

    // None for a name that is not registered.
    static std::optional<Transition> get(std::string_view name);
    // Adds a curve, or replaces the one of that name; tweens made before keep the curve they had.
    static void registerTransition(std::string name, TransitionFunction fn);
    static std::vector<std::string> names();
};

} // namespace platform
