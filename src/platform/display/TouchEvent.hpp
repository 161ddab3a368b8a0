#pragma once

#include "platform/display/Event.hpp"
#include "platform/display/Touch.hpp"

#include <optional>
#include <vector>

namespace platform {

// "touch": every touch the stage knows at that moment, the one that changed with its phase and the
// others "stationary" (or "hover"). It bubbles from the changed touch's target.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches) : Event(Event::TOUCH, true), _touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return _touches; }
    // Touches whose target is `target` or inside it, optionally of one phase.
    std::vector<const Touch*> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
    // The first such touch (of the given id when id >= 0), or nullptr.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {}, int id = -1) const;
    // True when a touch on `target` (or inside it) is down or hovering.
    bool interactsWith(const DisplayObject* target) const;

private:
    std::vector<Touch> _touches;
};

} // namespace platform
