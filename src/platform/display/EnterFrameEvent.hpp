#pragma once

#include "platform/display/Event.hpp"

namespace platform {

// "enterFrame", broadcast over the stage once per update with the seconds that passed.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(Event::ENTER_FRAME), _passedTime(passedTime) {}
    double passedTime() const { return _passedTime; }

private:
    double _passedTime;
};

} // namespace platform
