#pragma once

#include "driver/ScriptRunner.hpp"
#include "platform/value/Value.hpp"

#include <string>

namespace rinkmash::driver {

// Shortcuts past the set-up screens for scripts that only want a match (kept here, in one place,
// and built from the screens' own parameters, so they follow them when those change):
// - `cupmatch [CHARACTER]` starts a cup with that character (the first of Canada by default) when
//   none is under way, then changes to the match screen with what the results screen's Next sends
//   for the cup's next match;
// - `twoplayermatch [LEFT RIGHT]` changes to a two-player match of the two characters;
// - `powerup left|right EFFECT` gives the running match's left or right character the power-up of
//   that catalogue number, as the puck would (for pictures of the power-up states).
void registerMatchRoutes(ScriptRunner& runner);

// The step `powerup`: "" when applied, else why not.
std::string applyPowerUp(bool left, int type);

// What the match screen is given for the cup's next match.
platform::Value cupMatchParams();
// What the two-player match screen is given.
platform::Value twoPlayerMatchParams(const std::string& left, const std::string& right);

} // namespace rinkmash::driver
