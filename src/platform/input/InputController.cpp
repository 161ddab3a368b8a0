/*
 * Runs a small state machine for each action and channel, so input arriving at any moment is read
 * in whole frames. Presses, releases and taps record a request in the state; update alone starts
 * an action, counts its frames and ends it, and the queries report only active states. The known
 * actions live in a fixed table and all others in a map, a split that reading and writing both
 * follow.
 */
#include "platform/input/InputController.hpp"

#include "platform/error/Error.hpp"

namespace platform {

// The keyboard only stores the reference at this point. The state tables are declared before it,
// so they already exist when the bindings are set.
InputController::InputController() : _keyboard(*this) {
    _keyboard.setDefaultBindings();
}

int InputController::checked(int channel) {
    if (channel < MIN_CHANNEL || channel > MAX_CHANNEL) {
        throw RangeError("Input channel " + std::to_string(channel) + " is not between 1 and 4");
    }
    return channel;
}

int InputController::knownIndex(std::string_view action) {
    // The order here fixes each action's column in _known.
    static constexpr std::array<std::string_view, KNOWN_ACTIONS> known{LEFT, RIGHT, JUMP, KICK};
    // Callers mostly pass the constants themselves: the same address is the same action.
    for (int i = 0; i < KNOWN_ACTIONS; ++i) {
        const std::string_view k = known[static_cast<std::size_t>(i)];
        if (k.data() == action.data() && k.size() == action.size()) {
            return i;
        }
    }
    // Equal text at another address is matched here, as with the std::string actions the keyboard
    // keeps in its bindings.
    for (int i = 0; i < KNOWN_ACTIONS; ++i) {
        if (known[static_cast<std::size_t>(i)] == action) {
            return i;
        }
    }
    return -1;
}

const InputController::State* InputController::find(std::string_view action, int channel) const {
    const int ch = checked(channel);
    if (const int k = knownIndex(action); k >= 0) {
        // Channels count from 1 and rows from 0: "jump" on channel 4 is _known[3][2].
        return &_known[static_cast<std::size_t>(ch - 1)][static_cast<std::size_t>(k)];
    }
    // Reading must not create entries: an action nobody has pressed gives nullptr, which the
    // queries treat as up.
    auto it = _states.find(Key{ch, std::string(action)});
    return it == _states.end() ? nullptr : &it->second;
}

InputController::State& InputController::slot(std::string_view action, int channel) {
    const int ch = checked(channel);
    if (const int k = knownIndex(action); k >= 0) {
        return _known[static_cast<std::size_t>(ch - 1)][static_cast<std::size_t>(k)];
    }
    // The first press or tap of another action creates its idle state here.
    return _states[Key{ch, std::string(action)}];
}

template <class Fn>
void InputController::forEachState(Fn&& fn) {
    for (auto& channel : _known) {
        for (State& s : channel) {
            fn(s);
        }
    }
    for (auto& [key, s] : _states) {
        fn(s);
    }
}

void InputController::press(std::string_view action, int channel, float value) {
    State& s = slot(action, channel);
    // While the action is down the new value can be read at once; otherwise value() gives 0 until
    // the next update.
    s.value = value;
    if (s.active) {
        // Pressed again while down: it stays down.
        s.endAfterSeen = false;
        return;
    }
    s.pending = true;
    s.endAfterSeen = false;
}

void InputController::release(std::string_view action, int channel) {
    const int ch = checked(channel);
    // The look-up is done here rather than through slot, which would add a map entry for an action
    // that was never pressed.
    State* found = nullptr;
    if (const int k = knownIndex(action); k >= 0) {
        found = &_known[static_cast<std::size_t>(ch - 1)][static_cast<std::size_t>(k)];
    } else if (auto it = _states.find(Key{ch, std::string(action)}); it != _states.end()) {
        found = &it->second;
    } else {
        return;
    }
    State& s = *found;
    // A pending press is only marked, not cancelled: the next update shows it with frames at 1,
    // and the one after clears it.
    if (s.active || s.pending) {
        s.endAfterSeen = true;
    }
}

void InputController::tap(std::string_view action, int channel, float value) {
    State& s = slot(action, channel);
    s.value = value;
    // A tap on a held action changes its value but does not shorten the hold.
    if (s.active) {
        return;
    }
    s.pending = true;
    s.endAfterSeen = true;
}

bool InputController::justBegan(std::string_view action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active && s->frames == 1;
}

bool InputController::isDown(std::string_view action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active;
}

int InputController::framesHeld(std::string_view action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active ? s->frames : 0;
}

float InputController::value(std::string_view action, int channel) const {
    const State* s = find(action, channel);
    return s && s->active ? s->value : 0.0f;
}

// The keyboard's record of held keys is untouched, so a key still down does not press again until
// it has gone up.
void InputController::resetActiveActions() {
    forEachState([](State& s) { s = State{}; });
}

void InputController::update() {
    // A state takes at most one step per call. Testing active first keeps an action that starts
    // now from being counted or ended in the same frame. Held over three updates, frames reads 1,
    // 2, 3.
    forEachState([](State& s) {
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
    });
}

} // namespace platform
