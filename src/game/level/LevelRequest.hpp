#pragma once

#include "game/level/LevelSettings.hpp"
#include "platform/value/Value.hpp"

#include <string>

namespace rinkmash {

// What a match host screen reads from the parameters of the screen change that names it: the
// settings and the two characters, each with its default when absent. Senders build the same
// object with toParams, so both sides spell the keys once.
struct LevelRequest {
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* PLAYER1_PRESET = "player1preset";
    static constexpr const char* PLAYER2_PRESET = "player2preset";
    static constexpr const char* DEFAULT_PRESET = "DEFAULT";

    LevelSettingsPtr settings;
    std::string player1preset = DEFAULT_PRESET;
    std::string player2preset = DEFAULT_PRESET;

    // Absent or malformed settings give getLevelSettings() (a preset-1 cup match, the computer on
    // the left); a missing or empty character id gives "DEFAULT". Other keys are ignored, and no
    // parameter object at all counts as an empty one.
    static LevelRequest read(const platform::Value& params);
    // The parameters of a "ch_scr" that starts a match on `screen`.
    static platform::Value toParams(const std::string& screen, const LevelSettings& settings,
                                    const std::string& player1preset, const std::string& player2preset);
};

} // namespace rinkmash
