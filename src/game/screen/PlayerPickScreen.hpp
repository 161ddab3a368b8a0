#pragma once

#include "game/screen/StandInLevelScreen.hpp"
#include "game/screen/TrophyRoom.hpp"

#include <memory>

namespace rinkmash {

// "P_P_SCR" until its real screen exists, with the trophy room the main class reaches.
class PlayerPickScreen : public StandInLevelScreen {
public:
    PlayerPickScreen();

    std::shared_ptr<TrophyRoom> trophyRoom;
};

} // namespace rinkmash
