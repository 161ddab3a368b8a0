#pragma once

#include "veske/display/achievement/DefaultAchmntDisplay.hpp"

namespace rinkmash {

// The game's achievement tile: the picture "achiev_bg1" when unlocked, "achiev_bg2" when locked;
// the tooltip shows while the finger is down on it.
class CustomAchDisplay : public veske::DefaultAchmntDisplay {
public:
    using DefaultAchmntDisplay::DefaultAchmntDisplay;

protected:
    void resetDisplay() override;
    void onTouch(platform::Event& event) override;
};

} // namespace rinkmash
