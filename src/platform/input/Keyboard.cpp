/*
 * Translates key events into presses and releases on the input controller. One table says which
 * actions a key drives, a set records the bound keys that are down, and a count per action and
 * channel lets only the first key down and the last key up through. A held key is let go before
 * its bindings change, so the counts it added are taken back through the same list.
 */
#include "platform/input/Keyboard.hpp"

#include "platform/input/InputController.hpp"

#include <SDL_keycode.h>

namespace platform {

Keyboard::Keyboard(InputController& input) : _input(input) {}

void Keyboard::setDefaultBindings() {
    clearBindings();
    bind(SDLK_LEFT, InputController::LEFT, 2);
    bind(SDLK_RIGHT, InputController::RIGHT, 2);
    bind(SDLK_UP, InputController::JUMP, 2);
    bind(SDLK_DOWN, InputController::KICK, 2);
    bind(SDLK_SPACE, InputController::KICK, 2);
    bind(SDLK_a, InputController::LEFT, 1);
    bind(SDLK_d, InputController::RIGHT, 1);
    bind(SDLK_w, InputController::JUMP, 1);
    bind(SDLK_s, InputController::KICK, 1);
}

void Keyboard::bind(std::int32_t sdlKey, const std::string& action, int channel) {
    // Called for its throw, so a bad channel changes nothing.
    InputController::checked(channel);
    letGo(sdlKey);
    _bindings[sdlKey].push_back(Binding{action, channel});
}

void Keyboard::unbind(std::int32_t sdlKey) {
    letGo(sdlKey);
    _bindings.erase(sdlKey);
}

void Keyboard::clearBindings() {
    // keyUp ignores unbound keys, so the bindings must outlast this loop; otherwise _down would
    // never empty.
    while (!_down.empty()) {
        letGo(*_down.begin());
    }
    _bindings.clear();
}

void Keyboard::letGo(std::int32_t sdlKey) {
    if (_down.count(sdlKey)) {
        keyUp(sdlKey);
    }
}

bool Keyboard::keyDown(std::int32_t sdlKey) {
    auto it = _bindings.find(sdlKey);
    if (it == _bindings.end()) {
        return false;
    }
    // A repeat must not raise the holder counts again, as one key up lowers them once.
    if (!_down.insert(sdlKey).second) {
        return true;
    }
    for (const Binding& b : it->second) {
        // Down then Space counts 1, 2 and presses once; letting both go counts 1, 0 and releases
        // once.
        if (_holders[Target{b.channel, b.action}]++ == 0) {
            _input.press(b.action, b.channel);
        }
    }
    return true;
}

bool Keyboard::keyUp(std::int32_t sdlKey) {
    auto it = _bindings.find(sdlKey);
    if (it == _bindings.end()) {
        return false;
    }
    if (_down.erase(sdlKey) == 0) {
        return true;
    }
    for (const Binding& b : it->second) {
        auto h = _holders.find(Target{b.channel, b.action});
        if (h != _holders.end() && --h->second <= 0) {
            _holders.erase(h);
            _input.release(b.action, b.channel);
        }
    }
    return true;
}

} // namespace platform
