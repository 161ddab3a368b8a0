#include "game/screen/ResultsScreen.hpp"

namespace rinkmash {

ResultsScreen::ResultsScreen() : StandInLevelScreen("RES_SCR", "scr_level", "Group and results", 0x4FA8F2) {}

} // namespace rinkmash
