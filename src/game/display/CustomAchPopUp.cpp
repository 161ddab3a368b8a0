/*
 * Gives the stock unlock pop-up the game's own skin and title font.
 */
#include "game/display/CustomAchPopUp.hpp"

#include "veske/assets/AAssets.hpp"

namespace rinkmash {

CustomAchPopUp::CustomAchPopUp(const std::string& title, platform::TexturePtr iconTexture)
    : veske::DefaultAchmntPopUp(title, std::move(iconTexture)) {
    titleTF->setFontName("Poetsen");
}

void CustomAchPopUp::initialize(platform::Event& event) {
    // The skin goes in ahead of the base initialize; if it or bkgImage is absent, the swap is
    // skipped.
    if (auto skin = veske::AAssets::getScale9Textures("cash"); skin && bkgImage) {
        bkgImage->setTextures(skin);
    }
    veske::DefaultAchmntPopUp::initialize(event);
}

} // namespace rinkmash
