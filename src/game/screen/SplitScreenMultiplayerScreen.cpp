#include "game/screen/SplitScreenMultiplayerScreen.hpp"

#include "game/level/LevelRequest.hpp"
#include "game/splitscreen/SplitScreenLevel.hpp"

namespace rinkmash {

SplitScreenMultiplayerScreen::SplitScreenMultiplayerScreen() {
    deactivateScreen();
    hideScreen();
}

void SplitScreenMultiplayerScreen::deactivateScreen() {
    veske::ALevelScreen::deactivateScreen();
    _level.reset();
}

veske::ALevelPtr SplitScreenMultiplayerScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    auto r = LevelRequest::read(params);
    return std::make_shared<SplitScreenLevel>(this, r.settings, r.player1preset, r.player2preset);
}

} // namespace rinkmash
