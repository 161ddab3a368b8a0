#pragma once

#include "platform/display/Rectangle.hpp"

namespace veske {

// An obstacle tells whether a rectangle overlaps its test square (edges touching count).
class IObstacle {
public:
    virtual ~IObstacle() = default;
    virtual bool intersects(const platform::Rectangle& rect) const = 0;
};

} // namespace veske
