#pragma once

#include "driver/ScriptRunner.hpp"
#include "platform/value/Value.hpp"

#include <ostream>

namespace rinkmash::driver {

// Steps that read the game: `state` prints one line of JSON, `expect KEY VALUE` compares one field
// of it (dots reach into objects: match.scoreLeft) and `tapname NAME` taps a button by its id.
void registerGameSteps(ScriptRunner& runner, platform::App& app, std::ostream& out);

// The text `expect` compares against: strings as they are, numbers without trailing zeros,
// true / false / null.
std::string expectText(const platform::Value& v);

} // namespace rinkmash::driver
