#include "game/screen/StandInLevelScreen.hpp"

#include "game/screen/StandInContent.hpp"
#include "game/screen/StandInLevel.hpp"

namespace rinkmash {

StandInLevelScreen::StandInLevelScreen(const std::string& screenID, const std::string& nextScreenID,
                                       const std::string& caption, std::uint32_t skyColor)
    : _skyColor(skyColor) {
    for (const auto& button : StandInContent::build(*this, screenID, nextScreenID, caption)) {
        registerActiveObject(button);
    }
    deactivateScreen();
    hideScreen();
}

veske::ALevelPtr StandInLevelScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    return std::make_shared<StandInLevel>(this, _skyColor);
}

} // namespace rinkmash
