#include "game/screen/SplitScreenMultiplayerScreen.hpp"

namespace rinkmash {

SplitScreenMultiplayerScreen::SplitScreenMultiplayerScreen()
    : StandInLevelScreen("SS_MP_SCREEN", "scr_cred", "Two-player match", 0x3392E8) {}

} // namespace rinkmash
