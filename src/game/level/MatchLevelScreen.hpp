#pragma once

#include "veske/screen/ALevelScreen.hpp"

namespace rinkmash {

// A host screen that plays a plain match: the activation's parameters may carry "levelNum" (the
// settings preset, 0 by default), "player1Controls" and "player2Controls" (2 and 0: the computer
// left, the main touch set right), and the character ids "player1" and "player2". The game's
// "scr_level" can take this over; the cup match comes with CupLevel.
class MatchLevelScreen : public veske::ALevelScreen {
public:
    MatchLevelScreen();

    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    // The framework destroys the level; the screen lets go of it too, so nothing of the match
    // outlives the screen.
    void deactivateScreen() override;
};

} // namespace rinkmash
