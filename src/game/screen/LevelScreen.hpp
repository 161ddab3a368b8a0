#pragma once

#include "game/screen/StandInLevelScreen.hpp"

namespace rinkmash {

// "scr_level" until its real screen exists: a backdrop, its id and a button on to "MP_SCREEN".
class LevelScreen : public StandInLevelScreen {
public:
    LevelScreen();
};

} // namespace rinkmash
