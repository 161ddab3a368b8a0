#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Point.hpp"
#include "platform/framework/GameObject.hpp"

#include <memory>
#include <numbers>
#include <optional>

namespace veske {

// A weak handle on anything with a position that an object of a level follows or emits from: a
// game object, a display object or a plain point. A game object that was killed or destroyed, or
// anything that no longer exists, counts as gone.
class PositionHandle {
public:
    PositionHandle() = default;
    PositionHandle(const std::shared_ptr<platform::GameObject>& object) // NOLINT: implicit by design
        : _object(object), _keep(object), _address(object.get()) {}
    PositionHandle(const std::shared_ptr<platform::DisplayObject>& display) // NOLINT: implicit by design
        : _display(display), _keep(display), _address(display.get()) {}
    PositionHandle(const std::shared_ptr<platform::Point>& point) // NOLINT: implicit by design
        : _point(point), _keep(point), _address(point.get()) {}
    template <class T>
    requires std::is_base_of_v<platform::GameObject, T>
    PositionHandle(const std::shared_ptr<T>& object) // NOLINT: implicit by design
        : PositionHandle(std::static_pointer_cast<platform::GameObject>(object)) {}
    template <class T>
    requires(std::is_base_of_v<platform::DisplayObject, T> && !std::is_same_v<T, platform::DisplayObject>)
        PositionHandle(const std::shared_ptr<T>& display) // NOLINT: implicit by design
        : PositionHandle(std::static_pointer_cast<platform::DisplayObject>(display)) {}

    // Something was given (alive or not).
    bool given() const { return _address != nullptr; }
    bool gone() const {
        if (_address == nullptr || _keep.expired()) {
            return true;
        }
        if (auto o = _object.lock()) {
            return o->kill() || o->destroyed();
        }
        return false;
    }
    bool refersTo(const void* address) const { return _address != nullptr && _address == address; }
    bool sameAs(const PositionHandle& other) const { return given() && _address == other._address; }

    std::optional<platform::Point> position() const {
        if (auto o = _object.lock()) {
            return platform::Point{o->x(), o->y()};
        }
        if (auto d = _display.lock()) {
            return platform::Point{d->x(), d->y()};
        }
        if (auto p = _point.lock()) {
            return *p;
        }
        return std::nullopt;
    }
    // Degrees; none for a point or for what is gone.
    std::optional<double> rotation() const {
        if (auto o = _object.lock()) {
            return o->rotation();
        }
        if (auto d = _display.lock()) {
            return d->rotation() * 180.0 / std::numbers::pi;
        }
        return std::nullopt;
    }

    std::shared_ptr<platform::GameObject> gameObject() const { return _object.lock(); }
    std::shared_ptr<platform::DisplayObject> displayObject() const { return _display.lock(); }

private:
    std::weak_ptr<platform::GameObject> _object;
    std::weak_ptr<platform::DisplayObject> _display;
    std::weak_ptr<platform::Point> _point;
    std::weak_ptr<const void> _keep;
    const void* _address = nullptr;
};

} // namespace veske
