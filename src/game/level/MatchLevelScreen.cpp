/*
 * Hosts a plain match, turning activation parameters into settings and a Level, and dropping that
 * level on deactivation.
 */
#include "game/level/MatchLevelScreen.hpp"

#include "game/level/Level.hpp"

namespace rinkmash {

MatchLevelScreen::MatchLevelScreen() {
    // Inside a constructor this runs this class's own override, so the screen starts inactive and
    // hidden.
    deactivateScreen();
    hideScreen();
}

void MatchLevelScreen::deactivateScreen() {
    veske::ALevelScreen::deactivateScreen();
    _level.reset();
}

veske::ALevelPtr MatchLevelScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    // The level number falls back to 0, which selects no preset, unlike the function's own default
    // of 1.
    auto settings = LevelSettings::getLevelSettings(
        params.get("levelNum").asInt(0), params.get("player1Controls").asInt(LevelSettings::CONTROLS_AI),
        params.get("player2Controls").asInt(LevelSettings::CONTROLS_ARROWS));
    return std::make_shared<Level>(this, settings, params.get("player1").asString("DEFAULT"),
                                   params.get("player2").asString("DEFAULT"));
}

} // namespace rinkmash
