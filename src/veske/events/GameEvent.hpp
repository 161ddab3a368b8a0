#pragma once

#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"

#include <string>

namespace veske {

// A game event travels as (id, bubbles, params): params is one shared Object that every handler on
// the way may read and add keys to.
using GameEventSignal = platform::Signal<const std::string&, bool, const platform::Value&>;

// The ids of the game-event protocol, spelled once: senders and handlers use these names, so a typo
// is a compile error rather than an event nobody hears.
struct GameEvent {
    static constexpr const char* GAME_EVENT = "GAME_EVENT";
    static constexpr const char* RESPAWN_VEHICLE = "RESPAWN_VEHICLE";
    static constexpr const char* SHOW_UPGRADES_WINDOW = "WND_UPGRADES";
    static constexpr const char* SHOW_PAY_TO_CONTINUE_WINDOW = "SHOW_PAY_TO_CONTINUE_WINDOW";
    static constexpr const char* SHOW_ACHIEVEMENTS_WINDOW = "WND_ACHVMNTS";
    static constexpr const char* SHOW_CREDITS_WINDOW = "WND_CREDITS";
    static constexpr const char* SHOW_OPTIONS_WINDOW = "WND_OPTIONS";
    static constexpr const char* SHOW_HELP_WINDOW = "WND_HELP";
    static constexpr const char* SHOW_TUTORIAL_WINDOW = "WND_TUTORIAL";
    static constexpr const char* SHOW_CONTROLS_WINDOW = "WND_CONTROLS";
    static constexpr const char* CLOSE_WINDOW = "close_WND";
    static constexpr const char* CLOSE_ALL_WINDOWS = "close_WNDS";
    static constexpr const char* PAUSE_GAME = "PAUSE";
    static constexpr const char* RESTART_LEVEL = "RST_LVL";
    static constexpr const char* RESTART_LEVEL_LITE = "RST_LVL_LITE";
    static constexpr const char* TRIGGER_MUSIC = "MUSIC";
    static constexpr const char* TRIGGER_SOUND = "SOUND";
    static constexpr const char* RESET_UPGRADES = "RST_UPGR";

    // The key of a "GAME_EVENT" event's data that holds the id.
    static constexpr const char* TYPE_KEY = "gameEventType";
};

} // namespace veske
