#pragma once

#include "game/level/MatchLevelScreen.hpp"

namespace rinkmash {

// A host screen of the match that builds a CupLevel when the settings are a cup match's (presets 1
// and 2: the computer on the left, the user on the right) and a plain match otherwise. The
// activation's parameters are those of MatchLevelScreen; a cup match takes its user's character
// from the cup when "player2" is not given.
class CupMatchScreen : public MatchLevelScreen {
public:
    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
};

} // namespace rinkmash
