#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/value/Value.hpp"

#include <string>

namespace platform {
class App;
class Stage;
} // namespace platform

namespace rinkmash {

// What a person would see and what the saves hold, as one object: the active screen, the open
// window, the running level and match, the wallet, the cup, the character, the achievements, the
// language, the frame number and the measured frame rate.
platform::Value gameStateReport(const platform::App& app);

// The first visible, touchable display object under `root` whose button id (or, failing that,
// name) is `name`, searched depth first in drawing order; nullptr when there is none.
platform::DisplayObject* findTouchableByName(platform::DisplayObject& root, const std::string& name);

// "rinkmash::CupLevel" -> "CupLevel": the class name of an object as the report gives it.
std::string shortClassName(const std::type_info& type);

} // namespace rinkmash
