#pragma once

#include "platform/value/Value.hpp"

#include <string>

namespace platform {

class EventDispatcher;

// A display-list event: a type, whether it bubbles up the parent chain, and optional data.
class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SCROLL = "scroll";

    explicit Event(std::string type, bool bubbles = false, Value data = {});
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    const Value& data() const { return _data; }
    void setData(Value data) { _data = std::move(data); }

    // The object the event was dispatched on, and the one whose listeners run now. Both are valid
    // only while the event is being dispatched.
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }
    template <class T> T* targetAs() const { return dynamic_cast<T*>(_target); }
    template <class T> T* currentTargetAs() const { return dynamic_cast<T*>(_currentTarget); }

    // The event reaches no further objects (the current object's other listeners still run).
    void stopPropagation() { _stopsPropagation = true; }
    // Not even the current object's remaining listeners run.
    void stopImmediatePropagation() {
        _stopsPropagation = true;
        _stopsImmediatePropagation = true;
    }
    bool propagationStopped() const { return _stopsPropagation; }
    bool immediatePropagationStopped() const { return _stopsImmediatePropagation; }

private:
    friend class EventDispatcher;

    std::string _type;
    bool _bubbles = false;
    Value _data;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopsPropagation = false;
    bool _stopsImmediatePropagation = false;
};

} // namespace platform
