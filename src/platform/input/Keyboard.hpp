#pragma once

#include "platform/app/Input.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class InputController;

// Keys (SDL keycodes) bound to actions on channels. Several keys may hold one action (Down and Space
// both kick): it is released when the last of them goes up. Repeats of a held key are ignored.
class Keyboard {
public:
    explicit Keyboard(InputController& input);

    // Channel 2 (the right-hand player): arrows, Up jumps, Down and Space kick.
    // Channel 1 (the left-hand player): A / D run, W jumps, S kicks.
    void setDefaultBindings();
    void bind(std::int32_t sdlKey, const std::string& action, int channel);
    void unbind(std::int32_t sdlKey);
    // Removes every key-to-action binding (and lets go of what the keys held).
    void clearBindings();
    bool bound(std::int32_t sdlKey) const { return _bindings.count(sdlKey) != 0; }

    // True when the key is bound.
    bool keyDown(std::int32_t sdlKey);
    bool keyUp(std::int32_t sdlKey);
    bool handle(const KeyInput& key, bool down) { return down ? keyDown(key.sdlKey) : keyUp(key.sdlKey); }

private:
    struct Binding {
        std::string action;
        int channel;
    };
    using Target = std::pair<int, std::string>;

    void letGo(std::int32_t sdlKey);

    InputController& _input;
    std::map<std::int32_t, std::vector<Binding>> _bindings;
    std::set<std::int32_t> _down;
    std::map<Target, int> _holders; // keys down per action
};

} // namespace platform
