#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/physics/DebugDrawSink.hpp"

#include <vector>

namespace platform {

class Space;

// Shows the physics shapes over a level: outlines as thin quads, filled shapes as fans. Call
// capture(space) once per frame (it redraws from scratch); add it to the view above the art.
class PhysicsDebugView : public DisplayObject, public DebugDrawSink {
public:
    explicit PhysicsDebugView(float lineWidth = 1.5f) : _lineWidth(lineWidth) { setTouchable(false); }

    void capture(Space& space);
    void clear();

    void drawPolygon(const std::vector<PhysVec2>& points, DebugColor color, bool filled) override;
    void drawCircle(PhysVec2 centre, float radius, DebugColor color, bool filled) override;
    void drawSegment(PhysVec2 a, PhysVec2 b, DebugColor color) override;

    void render(Renderer& renderer) override;
    std::size_t vertexCount() const { return _vertices.size(); }

private:
    void line(PhysVec2 a, PhysVec2 b, std::uint32_t argb);
    void fan(const std::vector<PhysVec2>& points, std::uint32_t argb);

    float _lineWidth;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace platform
