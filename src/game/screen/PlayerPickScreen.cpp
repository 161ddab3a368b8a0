#include "game/screen/PlayerPickScreen.hpp"

namespace rinkmash {

PlayerPickScreen::PlayerPickScreen()
    : StandInLevelScreen("P_P_SCR", "RES_SCR", "Pick a country and a player", 0x45A3F0),
      trophyRoom(std::make_shared<TrophyRoom>()) {
    trophyRoom->setPosition(10, 10);
    addChild(trophyRoom);
}

} // namespace rinkmash
