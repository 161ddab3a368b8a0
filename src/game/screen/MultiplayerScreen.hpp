#pragma once

#include "game/screen/StandInLevelScreen.hpp"

namespace rinkmash {

// "MP_SCREEN" until its real screen exists: a backdrop, its id and a button that starts the
// two-player match on "SS_MP_SCREEN" with the two saved picks (preset 3, player 1 on the second
// touch set, player 2 on the main one).
class MultiplayerScreen : public StandInLevelScreen {
public:
    MultiplayerScreen();

protected:
    platform::Value nextScreenParams() const override;
};

} // namespace rinkmash
