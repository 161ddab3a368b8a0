#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One finger (the mouse is finger 0) as the runtime reports it, in stage pixels.
struct TouchInput {
    enum class Phase { Down, Move, Up, Hover };
    int id = 0;
    Phase phase = Phase::Down;
    float x = 0.0f;
    float y = 0.0f;
};

// Key codes of the phone runtime for the keys the game cares about; other keys carry SDL's keycode.
namespace KeyCode {
constexpr std::uint32_t BACK = 0x1000016;   // Escape / AC_Back
constexpr std::uint32_t MENU = 0x1000012;   // F10 / Menu
constexpr std::uint32_t SEARCH = 0x100001F; // AC_Search
constexpr std::uint32_t HOME = 36;          // Home
} // namespace KeyCode

struct KeyInput {
    // The SDL_Keycode of the key left of 1 (` and ~), which opens the debug log.
    static constexpr std::int32_t BACKQUOTE_KEY = '`';

    std::uint32_t keyCode = 0; // runtime code (KeyCode::BACK ...) or SDL_Keycode
    std::int32_t sdlKey = 0;   // the SDL_Keycode it came from
    bool repeat = false;
    // Listeners may set this to stop the key from reaching listeners of lower priority.
    mutable bool defaultPrevented = false;
    mutable bool propagationStopped = false;
};

} // namespace platform
