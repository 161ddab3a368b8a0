#include "game/screen/CreditsScreen.hpp"

#include "game/screen/StandInContent.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

namespace rinkmash {

CreditsScreen::CreditsScreen() {
    backgroundColor = 0x2F6FE4;
    double w = 720;
    double h = 480;
    if (const auto& manager = veske::Game::screenManager(); manager && manager->stage()) {
        w = manager->stage()->stageWidth();
        h = manager->stage()->stageHeight();
    }
    addChild(std::make_shared<platform::Quad>(w, h, backgroundColor));
    for (const auto& button :
         StandInContent::build(*this, veske::ScreenNavID::SCREEN_CREDITS,
                               veske::ScreenNavID::SCREEN_MAIN_MENU, "Made by the Rinkmash team")) {
        registerActiveObject(button);
    }
    deactivateScreen();
    hideScreen();
}

} // namespace rinkmash
