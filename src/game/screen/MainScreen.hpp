#pragma once

#include "game/screen/StandInLevelScreen.hpp"

namespace rinkmash {

// "scr_menu" until its real screen exists: a backdrop, its id and a button on to "P_P_SCR".
class MainScreen : public StandInLevelScreen {
public:
    MainScreen();
};

} // namespace rinkmash
