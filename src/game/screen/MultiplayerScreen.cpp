#include "game/screen/MultiplayerScreen.hpp"

#include "game/level/LevelRequest.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "veske/engine/Game.hpp"

namespace rinkmash {

MultiplayerScreen::MultiplayerScreen()
    : StandInLevelScreen("MP_SCREEN", SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN,
                         "Two-player set-up", 0x5CB3F5) {}

platform::Value MultiplayerScreen::nextScreenParams() const {
    std::string p1 = LevelRequest::DEFAULT_PRESET;
    std::string p2 = LevelRequest::DEFAULT_PRESET;
    if (auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData())) {
        p1 = user->getSavedMultiplayerP1ID();
        p2 = user->getSavedMultiplayerP2ID();
    }
    const auto settings =
        LevelSettings::getLevelSettings(LevelSettings::MULTIPLAYER_LEVEL, LevelSettings::CONTROLS_WASD);
    return LevelRequest::toParams(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN, *settings, p1, p2);
}

} // namespace rinkmash
