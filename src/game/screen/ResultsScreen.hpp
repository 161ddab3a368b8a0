#pragma once

#include "game/screen/StandInLevelScreen.hpp"

namespace rinkmash {

// "RES_SCR" until its real screen exists: a backdrop, its id and a button on to "scr_level".
class ResultsScreen : public StandInLevelScreen {
public:
    ResultsScreen();
};

} // namespace rinkmash
