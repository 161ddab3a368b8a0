#pragma once

#include "platform/display/Matrix.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"

#include <memory>
#include <optional>

namespace platform {

class GameObject;

// Follows a target across the level: the target is kept at `center` (fractions of the view),
// moves only when it leaves the dead zone, eases by `easing` per frame (1 snaps), is kept inside
// `bounds` (level pixels; empty = unbounded) and can zoom.
class Camera {
public:
    enum class ParallaxMode {
        Center,  // parallax measured from the view's centre
        TopLeft, // parallax measured from the view's top-left corner
    };

    void setUp(const std::shared_ptr<GameObject>& target, Point center = {0.5, 0.5}, Rectangle bounds = {},
               Point easing = {0.25, 0.05});

    void setTarget(const std::shared_ptr<GameObject>& target) { _target = target; }
    std::shared_ptr<GameObject> target() const { return _target.lock(); }
    void setCenter(Point c) { _center = c; }
    Point center() const { return _center; }
    void setBounds(Rectangle b) { _bounds = b; }
    const Rectangle& bounds() const { return _bounds; }
    void setEasing(Point e) { _easing = e; }
    Point easing() const { return _easing; }
    // Screen-pixel rectangle around the centre point inside which the target moves freely.
    void setDeadZone(Rectangle zone) { _deadZone = zone; }
    const Rectangle& deadZone() const { return _deadZone; }
    void setZoom(double z) { _zoom = z > 0 ? z : 1.0; }
    double zoom() const { return _zoom; }
    void setParallaxMode(ParallaxMode m) { _parallaxMode = m; }
    ParallaxMode parallaxMode() const { return _parallaxMode; }

    void setViewSize(double width, double height) {
        _viewWidth = width;
        _viewHeight = height;
    }
    double viewWidth() const { return _viewWidth; }
    double viewHeight() const { return _viewHeight; }

    // Top-left corner of what the camera shows, in level pixels.
    Point position() const { return _position; }
    void setPosition(Point p) { _position = clamp(p); }
    // Moves straight to where the target wants the camera.
    void reset();
    void update();

    // The point parallax is measured from (depends on the mode).
    Point parallaxOrigin() const;

    // Level -> view transform. A replacement matrix, when set, is used as it stands.
    Matrix transformMatrix() const;
    void setTransformMatrix(std::optional<Matrix> m) { _override = m; }
    bool hasTransformOverride() const { return _override.has_value(); }

private:
    Point desired() const;
    Point clamp(Point p) const;

    std::weak_ptr<GameObject> _target;
    Point _center{0.5, 0.5};
    Rectangle _bounds;
    Point _easing{0.25, 0.05};
    Rectangle _deadZone;
    double _zoom = 1.0;
    ParallaxMode _parallaxMode = ParallaxMode::Center;
    double _viewWidth = 0;
    double _viewHeight = 0;
    Point _position;
    std::optional<Matrix> _override;
};

} // namespace platform
