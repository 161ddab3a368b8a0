/*
 * Chooses an achievement tile's picture by whether the achievement is unlocked, and turns touches
 * on the tile into showing and hiding its pop-up.
 */
#include "game/display/CustomAchDisplay.hpp"

#include "platform/display/Image.hpp"
#include "platform/display/TouchEvent.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/unlockables/IAchievement.hpp"

namespace rinkmash {

void CustomAchDisplay::resetDisplay() {
    if (!_achievement) {
        return;
    }
    auto texture = veske::AAssets::getTexture(_achievement->unlocked() ? "achiev_bg1" : "achiev_bg2");
    if (texture) {
        setGraphic(std::make_shared<platform::Image>(texture));
    }
}

void CustomAchDisplay::onTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr) {
        return;
    }
    // Began is tested first, so an event carrying both phases for this tile only shows the pop-up.
    if (touchEvent->getTouch(this, platform::TouchPhase::Began)) {
        onPopUpShow();
    } else if (touchEvent->getTouch(this, platform::TouchPhase::Ended)) {
        onPopUpHide();
    }
}

} // namespace rinkmash
