/*
 * Keeps the list of active touches and sends a touch event to the affected target after each
 * change. A press creates an entry, moves update it and a release removes it after its event,
 * while a pointer that isn't pressed has a hover entry instead. Listeners run inside these calls
 * and may re-enter them and change the list, so entries are looked up again after a dispatch
 * rather than reused.
 */
#include "platform/display/TouchProcessor.hpp"

#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Compared with _time, which advances in the seconds given to advanceTime, not with a system
// clock.
constexpr double MULTI_TAP_TIME = 0.3;
constexpr double MULTI_TAP_DISTANCE = 25.0;
} // namespace

Touch* TouchProcessor::find(int id, bool pressed) {
    for (auto& t : _touches) {
        if (t.id() == id && (t.phase() != TouchPhase::Hover) == pressed) {
            return &t;
        }
    }
    return nullptr;
}

DisplayObject* TouchProcessor::pointerTarget() const {
    for (const auto& t : _touches) {
        if (t.id() == 0) {
            return t.target();
        }
    }
    return nullptr;
}

void TouchProcessor::begin(int id, double x, double y) {
    if (find(id, true)) {
        move(id, x, y);
        return;
    }
    // Hovering pointers don't count, so a resting mouse can't block the first press when
    // multitouch is off.
    bool othersDown = std::any_of(_touches.begin(), _touches.end(),
                                  [](const Touch& t) { return t.phase() != TouchPhase::Hover; });
    if (!_multitouch && othersDown) {
        return;
    }
    // A press replaces the hover of the same pointer.
    std::erase_if(_touches, [id](const Touch& t) { return t.id() == id; });
    Touch t(id, TouchPhase::Began, x, y);
    t.setTimestamp(_time);
    t.setTarget(_stage.hitTest({x, y}));
    // Measured from press to press, in time and distance. A press at 1.0 and another at 1.2, 10
    // points away, gives a tap count of 2; one at 1.6 starts again at 1. _lastTapTime begins at
    // -1, so a press at time 0 counts as a first tap.
    if (_time - _lastTapTime <= MULTI_TAP_TIME && std::hypot(x - _lastTapX, y - _lastTapY) <= MULTI_TAP_DISTANCE) {
        t.setTapCount(_lastTapCount + 1);
    } else {
        t.setTapCount(1);
    }
    _lastTapTime = _time;
    _lastTapX = x;
    _lastTapY = y;
    _lastTapCount = t.tapCount();
    _touches.push_back(t);
    dispatch(_touches.back());
}

void TouchProcessor::move(int id, double x, double y) {
    Touch* t = find(id, true);
    // hover hands pressed pointers back to move, but each checks the pressed state first, so the
    // two don't bounce a call between them.
    if (!t) {
        hover(id, x, y);
        return;
    }
    t->moveTo(x, y);
    t->setPhase(TouchPhase::Moved);
    t->setTimestamp(_time);
    dispatch(*t);
}

void TouchProcessor::end(int id, double x, double y) {
    Touch* t = find(id, true);
    // A press that begin turned away has no entry, so its release ends here without an event.
    if (!t) {
        return;
    }
    t->moveTo(x, y);
    t->setPhase(TouchPhase::Ended);
    t->setTimestamp(_time);
    dispatch(*t);
    // Searches by id and phase because listeners may have changed the list, leaving t invalid.
    std::erase_if(_touches, [id](const Touch& k) { return k.id() == id && k.phase() == TouchPhase::Ended; });
}

void TouchProcessor::hover(int id, double x, double y) {
    if (find(id, true)) {
        move(id, x, y);
        return;
    }
    DisplayObject* now = _stage.hitTest({x, y});
    Touch* t = find(id, false);
    if (!t) {
        _touches.emplace_back(id, TouchPhase::Hover, x, y);
        t = &_touches.back();
    } else {
        t->moveTo(x, y);
    }
    t->setTimestamp(_time);
    DisplayObject* before = t->target();
    // Set before the object left behind is notified, so that its event already shows the new
    // target.
    t->setTarget(now);
    if (before && before != now) {
        // Keep the previous target alive through its event even if nothing else holds it.
        auto keep = before->sharedFromThis();
        if (!before->disposed()) {
            dispatchTo(before);
        }
    }
    // The touch may have been replaced by a listener above.
    if (Touch* again = find(id, false)) {
        dispatch(*again);
    }
}

void TouchProcessor::cancelTouches() {
    // Works on copies, since end erases from _touches while this loop runs.
    std::vector<Touch> down;
    for (auto& t : _touches) {
        if (t.phase() != TouchPhase::Hover) {
            down.push_back(t);
        }
    }
    for (auto& t : down) {
        end(t.id(), t.globalX(), t.globalY());
    }
}

void TouchProcessor::dispatch(Touch& changed) {
    // `changed` is not used once listeners run, because they may reallocate the list it refers to.
    DisplayObject* target = changed.target();
    // Others that were began or moved before this event are stationary now.
    for (auto& t : _touches) {
        if (&t != &changed && (t.phase() == TouchPhase::Began || t.phase() == TouchPhase::Moved)) {
            t.setPhase(TouchPhase::Stationary);
        }
    }
    if (target && !target->disposed()) {
        dispatchTo(target);
    }
}

void TouchProcessor::dispatchTo(DisplayObject* target) {
    auto keep = holdDispatcher(target);
    // The event takes its own copy of the touches, so listeners see a steady snapshot even if they
    // alter the processor's list.
    TouchEvent e(_touches);
    target->dispatchEvent(e);
}

} // namespace platform
