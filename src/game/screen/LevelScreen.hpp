#pragma once

#include "game/cupmatch/CupMatchScreen.hpp"

namespace rinkmash {

// "scr_level": hosts the match. With a settings preset in the activation ("levelNum" 1 or 2, as
// the results screen sends) it is a cup match; without one, a plain match (the computer on the
// left, the player on the right by default).
class LevelScreen : public CupMatchScreen {
public:
    LevelScreen() = default;

    veske::ALevelPtr createLevel(const platform::Value& params = {}) override;
};

} // namespace rinkmash
