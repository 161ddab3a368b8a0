#pragma once

#include "platform/display/Point.hpp"

#include <memory>

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

// "began", "moved", "stationary", "ended", "hover".
const char* touchPhaseName(TouchPhase phase);

// One finger (or the mouse, id 0) as a touch event reports it. Positions are stage points.
class Touch {
public:
    Touch() = default;
    Touch(int id, TouchPhase phase, double globalX, double globalY);

    int id() const { return _id; }
    TouchPhase phase() const { return _phase; }
    double globalX() const { return _x; }
    double globalY() const { return _y; }
    double previousGlobalX() const { return _prevX; }
    double previousGlobalY() const { return _prevY; }
    double timestamp() const { return _timestamp; }
    int tapCount() const { return _tapCount; }

    // The object the touch belongs to: fixed when it began (under the pointer for hover).
    // nullptr once that object is gone.
    DisplayObject* target() const;
    // True when the target is `object` or inside it.
    bool isTouching(const DisplayObject* object) const;

    Point getLocation(const DisplayObject& space) const;
    Point getPreviousLocation(const DisplayObject& space) const;
    // The movement since the previous event, in `space`.
    Point getMovement(const DisplayObject& space) const;

    // Used by the touch processor.
    void setPhase(TouchPhase p) { _phase = p; }
    void moveTo(double x, double y);
    void setTarget(DisplayObject* target);
    void setTimestamp(double t) { _timestamp = t; }
    void setTapCount(int n) { _tapCount = n; }

private:
    int _id = 0;
    TouchPhase _phase = TouchPhase::Began;
    double _x = 0, _y = 0, _prevX = 0, _prevY = 0;
    double _timestamp = 0;
    int _tapCount = 0;
    std::weak_ptr<DisplayObject> _target;
    DisplayObject* _unowned = nullptr; // a target that no shared_ptr owns (a stage on the stack)
};

} // namespace platform
