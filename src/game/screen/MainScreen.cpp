#include "game/screen/MainScreen.hpp"

#include "veske/events/ScreenNavID.hpp"

namespace rinkmash {

MainScreen::MainScreen()
    : StandInLevelScreen(veske::ScreenNavID::SCREEN_MAIN_MENU, "P_P_SCR", "Main menu", 0x3A9CF0) {}

} // namespace rinkmash
