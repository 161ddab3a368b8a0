#pragma once

namespace rinkmash {

// The game's own screen ids (the engine's are in veske::ScreenNavID). They live here, below the
// screens, because the match levels send some of them too.
struct GameScreenID {
    static constexpr const char* PLAYER_PICK = "P_P_SCR";
    static constexpr const char* RESULTS = "RES_SCR";
    static constexpr const char* TWO_PLAYER_SET_UP = "MP_SCREEN";
    static constexpr const char* TWO_PLAYER_MATCH = "SS_MP_SCREEN";
};

} // namespace rinkmash
