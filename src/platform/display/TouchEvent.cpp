/*
 * Filters an event's touches by target, phase and id. Matches are returned as pointers into the
 * event's own list, so they are valid no longer than the event itself; a listener that needs a
 * touch later must copy it.
 */
#include "platform/display/TouchEvent.hpp"

namespace platform {

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const auto& t : _touches) {
        if ((!phase || t.phase() == *phase) && t.isTouching(target)) {
            out.push_back(&t);
        }
    }
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
    for (const auto& t : _touches) {
        // Any negative id matches all touches, and list order decides which match wins.
        if ((!phase || t.phase() == *phase) && (id < 0 || t.id() == id) && t.isTouching(target)) {
            return &t;
        }
    }
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    for (const auto& t : _touches) {
        if (t.phase() != TouchPhase::Ended && t.isTouching(target)) {
            return true;
        }
    }
    return false;
}

} // namespace platform
