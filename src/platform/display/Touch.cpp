/*
 * Tracks one pointer's phase, its current and previous position, and the object it belongs to. Hit
 * questions walk up the parent chain from the target, and locations are converted into a given
 * object's space when asked for, so they follow that object's present placement.
 */
#include "platform/display/Touch.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace platform {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Hover: return "hover";
    }
    return "";
}

Touch::Touch(int id, TouchPhase phase, double globalX, double globalY)
    : _id(id), _phase(phase), _x(globalX), _y(globalY), _prevX(globalX), _prevY(globalY) {}

DisplayObject* Touch::target() const {
    if (_unowned) {
        return _unowned;
    }
    return _target.lock().get();
}

// Held weakly when a shared_ptr owns the object, so the touch neither prolongs its life nor
// dangles. An unowned target is kept as a plain pointer and must outlive the touch.
void Touch::setTarget(DisplayObject* target) {
    _target.reset();
    _unowned = nullptr;
    if (!target) {
        return;
    }
    auto owned = target->sharedFromThis();
    if (owned) {
        _target = owned;
    } else {
        _unowned = target;
    }
}

bool Touch::isTouching(const DisplayObject* object) const {
    for (const DisplayObject* o = target(); o; o = o->parent()) {
        if (o == object) {
            return true;
        }
    }
    return false;
}

// Shifts the current position into the previous one, so a second call with the same point makes
// the movement zero.
void Touch::moveTo(double x, double y) {
    _prevX = _x;
    _prevY = _y;
    _x = x;
    _y = y;
}

Point Touch::getLocation(const DisplayObject& space) const { return space.globalToLocal({_x, _y}); }

Point Touch::getPreviousLocation(const DisplayObject& space) const { return space.globalToLocal({_prevX, _prevY}); }

Point Touch::getMovement(const DisplayObject& space) const { return getLocation(space) - getPreviousLocation(space); }

} // namespace platform
