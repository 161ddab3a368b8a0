#include "game/screen/MainScreen.hpp"

namespace rinkmash {

MainScreen::MainScreen() : StandInLevelScreen("scr_menu", "P_P_SCR", "Main menu", 0x3A9CF0) {}

} // namespace rinkmash
