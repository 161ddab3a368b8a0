#pragma once

#include "platform/physics/PhysVec2.hpp"

#include <vector>

namespace platform {

struct DebugColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// Where Space::debugDraw sends the outlines of the shapes, in level pixels. The display list
// implements it to show the physics over the level.
class DebugDrawSink {
public:
    virtual ~DebugDrawSink() = default;
    virtual void drawPolygon(const std::vector<PhysVec2>& points, DebugColor color, bool filled) = 0;
    virtual void drawCircle(PhysVec2 centre, float radius, DebugColor color, bool filled) = 0;
    virtual void drawSegment(PhysVec2 a, PhysVec2 b, DebugColor color) = 0;
};

} // namespace platform
