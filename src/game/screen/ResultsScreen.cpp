#include "game/screen/ResultsScreen.hpp"

#include "veske/events/ScreenNavID.hpp"

namespace rinkmash {

ResultsScreen::ResultsScreen()
    : StandInLevelScreen("RES_SCR", veske::ScreenNavID::SCREEN_LEVEL, "Group and results", 0x4FA8F2) {}

} // namespace rinkmash
