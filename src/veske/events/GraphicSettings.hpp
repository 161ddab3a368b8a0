/*
 * Holds the preset names as string constants and checks a given name against them.
 */
#pragma once

#include <string>

namespace veske {

// The names of the graphics presets.
struct GraphicSettings {
    static constexpr const char* GRAPHIC_PRESET_PROP = "_preset";
    static constexpr const char* LOW = "low";
    static constexpr const char* MEDIUM = "medium";
    static constexpr const char* HIGH = "high";
    static constexpr const char* ULTRA = "ultra";
    static inline std::string DEFAULT = "high";

    // The whole text must match, case included: "high" passes, while "High" and "_preset" do not.
    static bool isPreset(const std::string& name) {
        return name == LOW || name == MEDIUM || name == HIGH || name == ULTRA;
    }
};

} // namespace veske
