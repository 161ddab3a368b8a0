#pragma once

#include "platform/display/DisplayObjectContainer.hpp"

#include <memory>

namespace platform {

class RenderTexture;

// A container placed in 3D: depth z (positive away from the viewer) and rotations about its own
// x and y axes, after pivot and scale and before the plain rotation. It is seen in 3D
// from in front of the stage centre (the stage's field of view sets the distance).
//
// While any of z, rotationX and rotationY is not 0 the children are drawn into a texture that is
// then drawn as a projected grid; hit tests follow the projection (a ray through the touched
// point meets the container's plane). At 0, 0, 0 it is an ordinary container.
class Sprite3D : public DisplayObjectContainer {
public:
    Sprite3D();
    ~Sprite3D() override;

    double z() const { return _z; }
    double rotationX() const { return _rotationX; }
    double rotationY() const { return _rotationY; }
    void setZ(double z) { _z = z; }
    void setRotationX(double r) { _rotationX = r; }
    void setRotationY(double r) { _rotationY = r; }

    bool is3D() const override { return _z != 0.0 || _rotationX != 0.0 || _rotationY != 0.0; }
    std::optional<Point> parentToLocal(const Point& p) const override;
    Point localToParent(const Point& p) const override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer) override;
    void dispose() override;

    // Adds z, rotationX and rotationY.
    bool tweenGet(std::string_view prop, double& out) const override;
    bool tweenSet(std::string_view prop, double v) override;

    struct Vec3 {
        double x, y, z;
    };
    // A local point in the parent's space before projection.
    Vec3 toParent3D(const Point& local) const;

private:
    // Parent space to stage points, and the projection constants.
    struct View {
        Matrix parentToStage;
        double cx, cy, focal;
    };
    View view() const;

    double _z = 0, _rotationX = 0, _rotationY = 0;
    std::shared_ptr<RenderTexture> _cache;
};

using Sprite3DPtr = std::shared_ptr<Sprite3D>;

} // namespace platform
