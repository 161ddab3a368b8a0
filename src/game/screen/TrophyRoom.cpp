#include "game/screen/TrophyRoom.hpp"

namespace rinkmash {

TrophyRoom::TrophyRoom() : achBtn(StandInButton::create("WND_ACHVMNTS", "Achievements")) {
    setName("trophyRoom");
    achBtn->setVisible(false);
    addChild(achBtn);
}

} // namespace rinkmash
