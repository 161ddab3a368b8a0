#include "game/level/LevelSettings.hpp"

namespace rinkmash {

std::shared_ptr<LevelSettings> LevelSettings::getLevelSettings(int levelNum, int player1Controls,
                                                               int player2Controls) {
    auto s = std::make_shared<LevelSettings>();
    s->player1Controls = player1Controls;
    s->player2Controls = player2Controls;
    switch (levelNum) {
    case GROUP_STAGE:
        s->isCupMatch = true;
        s->showSpectators = true;
        break;
    case KO_STAGE:
        s->isCupMatch = true;
        s->showSpectators = true;
        s->drawNotAllowed = true;
        break;
    case MULTIPLAYER_LEVEL:
    case MAIN_SCREEN_LEVEL:
        s->showSpectators = true;
        break;
    default:
        break;
    }
    return s;
}

LevelSettings::Driver LevelSettings::player1Driver(int controls) {
    switch (controls) {
    case CONTROLS_ARROWS:
        return {false, 2};
    case CONTROLS_WASD:
        return {false, 1};
    default:
        return {true, 3};
    }
}

LevelSettings::Driver LevelSettings::player2Driver(int controls) {
    switch (controls) {
    case CONTROLS_WASD:
        return {false, 1};
    case CONTROLS_AI:
        return {true, 4};
    default:
        return {false, 2};
    }
}

} // namespace rinkmash
