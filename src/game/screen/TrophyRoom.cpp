/*
 * Builds the achievements button hidden and adds it as a child, leaving its later showing to
 * whoever holds achBtn.
 */
#include "game/screen/TrophyRoom.hpp"

#include "veske/events/GameEvent.hpp"

namespace rinkmash {

TrophyRoom::TrophyRoom()
    : achBtn(StandInButton::create(veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW, "Achievements")) {
    setName("trophyRoom");
    achBtn->setVisible(false);
    addChild(achBtn);
}

} // namespace rinkmash
