#pragma once

#include "platform/input/Keyboard.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Actions ("left", "right", "jump", "kick") on channels 1-4: 1 and 2 are the people (touch buttons,
// keys), 3 and 4 the computer players. Sources press and release at any time; whoever owns the frame
// calls update() once per frame before the objects read, so everyone sees the same frame:
// - a press becomes visible at the next update(): justBegan() and framesHeld() == 1 in that frame,
//   then framesHeld() counts up while it stays down;
// - a release ends the action at the next update(), but never before it was seen for one frame, so
//   a press and release between two frames still count (as tap() does on purpose).
class InputController {
public:
    static constexpr int MIN_CHANNEL = 1;
    static constexpr int MAX_CHANNEL = 4;
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUMP = "jump";
    static constexpr const char* KICK = "kick";

    // Starts with the desktop key bindings (Keyboard::setDefaultBindings).
    InputController();
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    // Channels outside 1-4 throw RangeError.
    void press(std::string_view action, int channel = 1, float value = 1.0f);
    void release(std::string_view action, int channel = 1);
    // Down for exactly one frame.
    void tap(std::string_view action, int channel = 1, float value = 1.0f);

    bool justBegan(std::string_view action, int channel = 1) const;
    bool isDown(std::string_view action, int channel = 1) const;
    // 1 in the frame it began, 0 while up.
    int framesHeld(std::string_view action, int channel = 1) const;
    float value(std::string_view action, int channel = 1) const;

    // Releases every action at once, pending ones included ("release all").
    void resetActiveActions();
    // Advances one frame.
    void update();

    Keyboard& keyboard() { return _keyboard; }

    // Returns the channel, or throws RangeError outside 1-4.
    static int checked(int channel);

private:
    struct State {
        bool pending = false; // pressed since the last update, not yet seen
        bool active = false;  // seen and down
        bool endAfterSeen = false;
        int frames = 0;
        float value = 0.0f;
    };
    using Key = std::pair<int, std::string>;
    static constexpr int KNOWN_ACTIONS = 4;

    // The slot of one of the four game actions, or -1: every character reads them every frame, so
    // they live in a table rather than behind a string-keyed look-up.
    static int knownIndex(std::string_view action);
    const State* find(std::string_view action, int channel) const;
    State& slot(std::string_view action, int channel);
    template <class Fn>
    void forEachState(Fn&& fn);

    std::array<std::array<State, KNOWN_ACTIONS>, MAX_CHANNEL> _known{};
    std::map<Key, State> _states; // any other action
    Keyboard _keyboard;
};

} // namespace platform
