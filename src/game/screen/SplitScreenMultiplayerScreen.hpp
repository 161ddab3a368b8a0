#pragma once

#include "game/screen/StandInLevelScreen.hpp"

namespace rinkmash {

// "SS_MP_SCREEN" until its real screen exists: a backdrop, its id and a button on to "scr_cred".
class SplitScreenMultiplayerScreen : public StandInLevelScreen {
public:
    SplitScreenMultiplayerScreen();
};

} // namespace rinkmash
