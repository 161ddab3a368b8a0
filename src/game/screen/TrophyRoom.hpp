#pragma once

#include "game/screen/StandInButton.hpp"
#include "platform/display/Sprite.hpp"

#include <memory>

namespace rinkmash {

// The trophy-room panel of the player-pick screen; its achievements button shows once the games
// service has signed in.
class TrophyRoom : public platform::Sprite {
public:
    TrophyRoom();

    std::shared_ptr<StandInButton> achBtn;
};

} // namespace rinkmash
