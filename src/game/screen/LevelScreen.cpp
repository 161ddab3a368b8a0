/*
 * Picks the kind of match to build from the screen's parameters and drops its own hold on that
 * match at deactivation.
 */
#include "game/screen/LevelScreen.hpp"

#include "game/cupmatch/CupLevel.hpp"
#include "game/level/LevelRequest.hpp"

namespace rinkmash {

LevelScreen::LevelScreen() {
    deactivateScreen();
    hideScreen();
}

void LevelScreen::deactivateScreen() {
    // The base goes first, while _level still holds the match it has to take down.
    veske::ALevelScreen::deactivateScreen();
    _level.reset();
}

veske::ALevelPtr LevelScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    auto r = LevelRequest::read(params);
    if (r.settings->isCupMatch) {
        return std::make_shared<CupLevel>(this, r.settings, r.player1preset, r.player2preset);
    }
    return std::make_shared<Level>(this, r.settings, r.player1preset, r.player2preset);
}

} // namespace rinkmash
