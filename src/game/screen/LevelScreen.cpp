#include "game/screen/LevelScreen.hpp"

namespace rinkmash {

veske::ALevelPtr LevelScreen::createLevel(const platform::Value& params) {
    if (params.isObject() && params.has("levelNum")) {
        return CupMatchScreen::createLevel(params);
    }
    return MatchLevelScreen::createLevel(params);
}

} // namespace rinkmash
