#include "game/screen/LevelScreen.hpp"

namespace rinkmash {

LevelScreen::LevelScreen() : StandInLevelScreen("scr_level", "MP_SCREEN", "The match", 0x2F8DE0) {}

} // namespace rinkmash
