#pragma once

#include <string_view>

namespace platform {

// A target whose numeric properties a Tween can animate by name ("x", "alpha", ...).
// Both calls answer false for a property the target does not have.
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;
    virtual bool tweenGet(std::string_view prop, double& out) const = 0;
    virtual bool tweenSet(std::string_view prop, double v) = 0;
};

} // namespace platform
