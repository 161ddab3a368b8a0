/*
 * Builds the sprite of one bonus item in the constructor. The icon comes first because its size
 * places the rest, then follows either a fixed "99+" text or a number kept current by a signal
 * connection. Only one of the two is made, and shownAmount() tells them apart by whether the
 * number display exists.
 */
#include "game/cupmatch/BonusImage.hpp"

#include "game/model/UserData.hpp"
#include "game/powerups/Bonuses.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"

namespace rinkmash {

BonusImage::BonusImage(std::string bonusID, std::shared_ptr<UserData> userData)
    : _userData(userData ? std::move(userData)
                         : std::dynamic_pointer_cast<UserData>(veske::Game::userData())),
      _bonusID(std::move(bonusID)) {
    setName("bonus_" + _bonusID);
    // Without a texture the counter is laid out as if the icon were 60 by 60, which puts the "99+"
    // text at y 35.
    double w = 60, h = 60;
    if (auto t = veske::AAssets::getTexture(Bonuses::getTextureName(_bonusID).value_or(""))) {
        _bonusImg = std::make_shared<platform::Image>(t);
        addChild(_bonusImg);
        w = _bonusImg->width();
        h = _bonusImg->height();
    }
    if (_userData && _userData->getBonusState(_bonusID)) {
        platform::TextFormat format;
        format.font = "Poetsen";
        format.size = 18;
        format.align = platform::HAlign::Center;
        _infinityTxt = std::make_shared<platform::TextField>(w, 25, "99+", format);
        _infinityTxt->setY(h - 25);
        addChild(_infinityTxt);
        return;
    }
    _bonusAmountDisplay = std::make_shared<veske::NumberDisplay>(3, 0, veske::NumberDisplay::TOP_RIGHT, "b");
    _bonusAmountDisplay->setPosition(w, h - _bonusAmountDisplay->maxSize().y);
    if (_userData) {
        _bonusAmountDisplay->setNumber(_userData->getBonusAmount(_bonusID));
        // The signal names the item that changed, so changes of other items are passed over. The
        // lambda holds a bare this; dispose() disconnects it before dropping the display.
        _change = _userData->onBonusAmountChange_Sig.add([this](std::string id, int value) {
            if (id == _bonusID && _bonusAmountDisplay) {
                _bonusAmountDisplay->setNumber(value);
            }
        });
    }
    addChild(_bonusAmountDisplay);
}

int BonusImage::shownAmount() const {
    return _bonusAmountDisplay ? _bonusAmountDisplay->number() : -1;
}

void BonusImage::dispose() {
    _change.disconnect();
    _bonusImg.reset();
    _bonusAmountDisplay.reset();
    _infinityTxt.reset();
    platform::Sprite::dispose();
}

} // namespace rinkmash
