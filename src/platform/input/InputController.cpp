#include "platform/input/InputController.hpp"

#include "platform/error/Error.hpp"

namespace platform {

InputController::InputController() : _keyboard(*this) {
    _keyboard.setDefaultBindings();
}

int InputController::checked(int channel) {
    if (channel < MIN_CHANNEL || channel > MAX_CHANNEL) {
        throw RangeError("Input channel " + std::to_string(channel) + " is not between 1 and 4");
    }
    return channel;
}

const InputController::State* InputController::find(const std::string& action, int channel) const {
    auto it = _states.find(Key{checked(channel), action});
    return it == _states.end() ? nullptr : &it->second;
}

void InputController::press(const std::string& action, int channel, float value) {
    State& s = _states[Key{checked(channel), action}];
    s.value = value;
    if (s.active) {
        // Pressed again while down: it stays down.
        s.endAfterSeen = false;
        return;
    }
    s.pending = true;
    s.endAfterSeen = false;
}

void InputController::release(const std::string& action, int channel) {
    auto it = _states.find(Key{checked(channel), action});
    if (it == _states.end()) {
        return;
    }
    State& s = it->second;
    if (s.active || s.pending) {
        s.endAfterSeen = true;
    }
}

void InputController::tap(const std::string& action, int channel, float value) {
    State& s = _states[Key{checked(channel), action}];
    s.value = value;
    if (s.active) {
        return;
    }
    s.pending = true;
    s.endAfterSeen = true;
}

bool InputController::justBegan(const std::string& action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active && s->frames == 1;
}

bool InputController::isDown(const std::string& action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active;
}

int InputController::framesHeld(const std::string& action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active ? s->frames : 0;
}

float InputController::value(const std::string& action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active ? s->value : 0.0f;
}

void InputController::resetActiveActions() {
    for (auto& [key, s] : _states) {
        s = State{};
    }
}

void InputController::update() {
    for (auto& [key, s] : _states) {
        if (s.active) {
            if (s.endAfterSeen) {
                s = State{};
            } else {
                ++s.frames;
            }
        } else if (s.pending) {
            s.pending = false;
            s.active = true;
            s.frames = 1;
        }
    }
}

} // namespace platform
