/*
 * Hands the two-player screen's id, the credits as next screen, caption and sky colour to
 * StandInLevelScreen.
 */
#include "game/screen/SplitScreenMultiplayerScreen.hpp"

#include "veske/events/ScreenNavID.hpp"

namespace rinkmash {

SplitScreenMultiplayerScreen::SplitScreenMultiplayerScreen()
    : StandInLevelScreen("SS_MP_SCREEN", veske::ScreenNavID::SCREEN_CREDITS, "Two-player match", 0x3392E8) {}

} // namespace rinkmash
