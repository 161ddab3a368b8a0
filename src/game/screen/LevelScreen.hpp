#pragma once

#include "veske/screen/ALevelScreen.hpp"

namespace rinkmash {

// "scr_level": hosts the single-player match. Each activation reads `settings`, `player1preset`
// and `player2preset` (LevelRequest) and builds a CupLevel when the settings say cup match, a plain
// Level otherwise.
class LevelScreen : public veske::ALevelScreen {
public:
    LevelScreen();

    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    // The framework destroys the level; the screen lets go of it too, so nothing of the match
    // outlives the screen.
    void deactivateScreen() override;
};

} // namespace rinkmash
