#pragma once

#include "game/screen/StandInLevelScreen.hpp"

namespace rinkmash {

// "MP_SCREEN" until its real screen exists: a backdrop, its id and a button on to "SS_MP_SCREEN".
class MultiplayerScreen : public StandInLevelScreen {
public:
    MultiplayerScreen();
};

} // namespace rinkmash
