/*
 * Works out each frame which part of the level is shown. desired turns the target's place into a
 * wanted top-left corner, update moves part of the way there, and clamp has the last word, so
 * easing can't carry the view outside the bounds. Positions are level pixels, while the view size
 * and dead zone are screen pixels, hence the divisions by zoom.
 */
#include "platform/framework/Camera.hpp"

#include "platform/framework/GameObject.hpp"

#include <algorithm>

namespace platform {

void Camera::setUp(const std::shared_ptr<GameObject>& target, Point center, Rectangle bounds, Point easing) {
    _target = target;
    _center = center;
    _bounds = bounds;
    _easing = easing;
}

Point Camera::desired() const {
    auto t = _target.lock();
    // With the target gone the camera wants to stay where it is.
    if (!t) {
        return _position;
    }
    double vw = _viewWidth / _zoom;
    double vh = _viewHeight / _zoom;
    Point want{t->x() - _center.x * vw, t->y() - _center.y * vh};
    if (!_deadZone.isEmpty()) {
        // Where the target is on screen relative to the centre point, in screen pixels.
        double sx = (t->x() - _position.x) * _zoom - _center.x * _viewWidth;
        double sy = (t->y() - _position.y) * _zoom - _center.y * _viewHeight;
        Point keep = _position;
        // Moves just far enough to bring the target back to the zone's edge. With zoom 2, view
        // width 800, centre 0.5, position 700, target 1000 and a right edge of 50, sx is 200 and
        // the camera goes to 775.
        if (sx < _deadZone.left()) {
            keep.x = _position.x + (sx - _deadZone.left()) / _zoom;
        } else if (sx > _deadZone.right()) {
            keep.x = _position.x + (sx - _deadZone.right()) / _zoom;
        }
        if (sy < _deadZone.top()) {
            keep.y = _position.y + (sy - _deadZone.top()) / _zoom;
        } else if (sy > _deadZone.bottom()) {
            keep.y = _position.y + (sy - _deadZone.bottom()) / _zoom;
        }
        want = keep;
    }
    return want;
}

Point Camera::clamp(Point p) const {
    if (_bounds.isEmpty()) {
        return p;
    }
    double vw = _viewWidth / _zoom;
    double vh = _viewHeight / _zoom;
    auto axis = [](double v, double lo, double size, double view) {
        // Also keeps std::clamp's upper limit from falling below its lower one.
        if (size <= view) {
            return lo + (size - view) / 2; // narrower than the view: centre it
        }
        return std::clamp(v, lo, lo + size - view);
    };
    return {axis(p.x, _bounds.x, _bounds.width, vw), axis(p.y, _bounds.y, _bounds.height, vh)};
}

void Camera::reset() { _position = clamp(desired()); }

void Camera::update() {
    Point want = desired();
    Point p{_position.x + (want.x - _position.x) * std::clamp(_easing.x, 0.0, 1.0),
            _position.y + (want.y - _position.y) * std::clamp(_easing.y, 0.0, 1.0)};
    _position = clamp(p);
}

Point Camera::parallaxOrigin() const {
    if (_parallaxMode == ParallaxMode::TopLeft) {
        return _position;
    }
    return {_position.x + _viewWidth / _zoom / 2, _position.y + _viewHeight / _zoom / 2};
}

Matrix Camera::transformMatrix() const {
    if (_override) {
        return *_override;
    }
    Matrix m = Matrix::translation(-_position.x, -_position.y);
    m.scale(_zoom, _zoom);
    return m;
}

} // namespace platform
