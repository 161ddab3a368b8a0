#pragma once

#include "veske/display/achievement/DefaultAchmntPopUp.hpp"

namespace rinkmash {

// The game's unlock pop-up: the skin "cash" and the font "Poetsen". The unlock handler passes the
// achievement's English title and the icon "achiev_bg1".
class CustomAchPopUp : public veske::DefaultAchmntPopUp {
public:
    CustomAchPopUp(const std::string& title, platform::TexturePtr iconTexture = nullptr);

protected:
    void initialize(platform::Event& event) override;
};

} // namespace rinkmash
