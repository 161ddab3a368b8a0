#pragma once

#include "game/level/MatchLevelScreen.hpp"

namespace rinkmash {

// "scr_level": hosts the match. Until the cup match is built it plays a plain match with the
// activation's settings (the computer on the left, the player on the right by default).
class LevelScreen : public MatchLevelScreen {
public:
    LevelScreen() = default;
};

} // namespace rinkmash
