#include "veske/display/BonusCashInLevel.hpp"

#include "veske/display/button/BonusLine.hpp"

namespace veske {

BonusCashInLevel::BonusCashInLevel(const std::string& cashTextureName, int number) {
    _icon = std::make_shared<platform::Image>(requireTexture(cashTextureName));
    _plus = std::make_shared<platform::Image>(requireTexture("plusb"));
    _digits = std::make_shared<NumberDisplay>(7, 0, NumberDisplay::TOP_RIGHT, "b", true);
    addChild(_icon);
    addChild(_plus);
    addChild(_digits);
    _digits->setNumber(number);
    updateLayout();
}

int BonusCashInLevel::cash() const {
    return _digits ? _digits->number() : 0;
}

void BonusCashInLevel::setCash(int value) {
    _digits->setNumber(value);
    updateLayout();
}

void BonusCashInLevel::setCashIconTextureName(const std::string& name) {
    _icon->setTexture(requireTexture(name));
}

void BonusCashInLevel::updateLayout() {
    BonusLine::layoutRow(*_icon, *_plus, *_digits, offsetX, offsetY, spacingX);
    flatten();
}

void BonusCashInLevel::dispose() {
    if (disposed()) {
        return;
    }
    for (platform::DisplayObjectPtr part :
         {platform::DisplayObjectPtr(_icon), platform::DisplayObjectPtr(_plus),
          platform::DisplayObjectPtr(_digits)}) {
        if (part) {
            part->removeFromParent(true);
        }
    }
    _icon.reset();
    _plus.reset();
    _digits.reset();
    platform::Sprite::dispose();
}

} // namespace veske
