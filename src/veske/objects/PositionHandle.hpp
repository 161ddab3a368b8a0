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
        if (const auto* o = object()) {
            return o->kill() || o->destroyed();
        }
        return false;
    }
    bool refersTo(const void* address) const { return _address != nullptr && _address == address; }
    bool sameAs(const PositionHandle& other) const { return given() && _address == other._address; }

    std::optional<platform::Point> position() const {
        if (const auto* o = object()) {
            return platform::Point{o->x(), o->y()};
        }
        if (const auto* d = display()) {
            return platform::Point{d->x(), d->y()};
        }
        if (!_point.expired()) {
            return *static_cast<const platform::Point*>(_address);
        }
        return std::nullopt;
    }
    // Degrees; none for a point or for what is gone.
    std::optional<double> rotation() const {
        if (const auto* o = object()) {
            return o->rotation();
        }
        if (const auto* d = display()) {
            return d->rotation() * 180.0 / std::numbers::pi;
        }
        return std::nullopt;
    }

    std::shared_ptr<platform::GameObject> gameObject() const { return _object.lock(); }
    std::shared_ptr<platform::DisplayObject> displayObject() const { return _display.lock(); }

private:
    // Followers, shadows and emitters read a handle every frame: what is alive is read through the
    // address it was given, without taking a reference (everything here lives on the game's thread).
    const platform::GameObject* object() const {
        return _object.expired() ? nullptr : static_cast<const platform::GameObject*>(_address);
    }
    const platform::DisplayObject* display() const {
        return _display.expired() ? nullptr : static_cast<const platform::DisplayObject*>(_address);
    }

    std::weak_ptr<platform::GameObject> _object;
    std::weak_ptr<platform::DisplayObject> _display;
    std::weak_ptr<platform::Point> _point;
    std::weak_ptr<const void> _keep;
    const void* _address = nullptr;
};

} // namespace veske
