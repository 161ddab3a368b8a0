#pragma once

#include "game/level/GameScreenID.hpp"
#include "veske/screen/ALevelScreen.hpp"

namespace rinkmash {

// "SS_MP_SCREEN": hosts the two-player match on one device. Each activation reads `settings`,
// `player1preset` and `player2preset` (LevelRequest) and always builds a SplitScreenLevel, whatever
// the settings say.
class SplitScreenMultiplayerScreen : public veske::ALevelScreen {
public:
    static constexpr const char* SPLIT_SCREEN_MP_SCREEN = GameScreenID::TWO_PLAYER_MATCH;

    SplitScreenMultiplayerScreen();

    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
    void deactivateScreen() override;
};

} // namespace rinkmash
