/*
 * Builds a two-player level on request and lets go of it on deactivation; a new screen starts
 * inactive and hidden.
 */
#include "game/splitscreen/SplitScreenMatchScreen.hpp"

#include "game/splitscreen/SplitScreenLevel.hpp"

namespace rinkmash {

SplitScreenMatchScreen::SplitScreenMatchScreen() {
    // Inside a constructor this runs this class's override, never a further derived one.
    deactivateScreen();
    hideScreen();
}

void SplitScreenMatchScreen::deactivateScreen() {
    veske::ALevelScreen::deactivateScreen();
    _level.reset();
}

veske::ALevelPtr SplitScreenMatchScreen::createLevel(const platform::Value& params) {
    // The base's return value is ignored; the caller gets the SplitScreenLevel built below.
    veske::ALevelScreen::createLevel(params);
    auto settings =
        LevelSettings::getLevelSettings(3, LevelSettings::CONTROLS_WASD, LevelSettings::CONTROLS_ARROWS);
    return std::make_shared<SplitScreenLevel>(this, settings, params.get("player1").asString("DEFAULT"),
                                              params.get("player2").asString("DEFAULT"));
}

} // namespace rinkmash
