/*
 * Reads the live stage's width and height, keeping the 854 by 480 defaults while there is no
 * screen manager or stage.
 */
#include "game/screen/StageSize.hpp"

#include "platform/display/Stage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"

namespace rinkmash {

StageSize StageSize::current() {
    StageSize size;
    if (const auto& manager = veske::Game::screenManager(); manager && manager->stage()) {
        size.width = manager->stage()->stageWidth();
        size.height = manager->stage()->stageHeight();
    }
    return size;
}

} // namespace rinkmash
