#include "game/screen/MultiplayerScreen.hpp"

namespace rinkmash {

MultiplayerScreen::MultiplayerScreen()
    : StandInLevelScreen("MP_SCREEN", "SS_MP_SCREEN", "Two-player set-up", 0x5CB3F5) {}

} // namespace rinkmash
