#pragma once

#include "platform/value/Value.hpp"

#include <memory>
#include <string>
#include <variant>

namespace veske {

// The values of a power-up effect record that a property upgrade puts into a member; the object turns
// them into its own effect record.
struct EffectValues {
    unsigned effectType = 0;
    double modifier = 0;
    int duration = 1;
    double cooldownTime = 0;
    platform::Value modifier2;
    int objectType = 0;
};

// What a named member of an upgradeable object holds: nothing, an int, a real, a text, an effect
// record's values or an image (a display object, type-erased).
using UpgradeValue =
    std::variant<std::monostate, int, double, std::string, EffectValues, std::shared_ptr<void>>;

} // namespace veske
