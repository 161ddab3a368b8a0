/*
 * Builds and lays out a row of icon, plus sign and digits. A change of amount goes through
 * updateLayout(), since the plus sign's place and visibility depend on the digits, and the row is
 * flattened again after each layout.
 */
#include "veske/display/button/BonusRow.hpp"

#include "platform/error/Error.hpp"
#include "veske/assets/AAssets.hpp"

namespace veske {

platform::TexturePtr requireTexture(const std::string& name) {
    auto texture = AAssets::getTextureOrPlaceholder(name, 24, 24);
    if (!texture) {
        throw platform::ArgumentError("no texture named \"" + name + "\"");
    }
    return texture;
}

BonusRow::BonusRow(const std::string& cashTextureName, int number, int digitCells) {
    _icon = std::make_shared<platform::Image>(requireTexture(cashTextureName));
    _plus = std::make_shared<platform::Image>(requireTexture("plusb"));
    _digits = std::make_shared<NumberDisplay>(digitCells, 0, NumberDisplay::TOP_RIGHT, "b", true);
    addChild(_icon);
    addChild(_plus);
    addChild(_digits);
    _digits->setNumber(number);
    updateLayout();
}

int BonusRow::cash() const {
    return _digits ? _digits->number() : 0;
}

void BonusRow::setCash(int value) {
    _digits->setNumber(value);
    updateLayout();
}

// Works from right to left, each part placed from the one before. With no offset or spacing, an
// icon 24 wide sits at x -24, the digits are anchored at -24, and 30 of visible digits and a plus
// 12 wide put the plus at -66. Icon and plus are centred on the digits' height: offY 5, digits 20
// and an icon 24 high give y 3.
void BonusRow::layoutRow(platform::Image& icon, platform::Image& plus, NumberDisplay& digits, int offX,
                         int offY, int spaceX) {
    icon.setY(offY);
    plus.setY(offY);
    digits.setY(offY);
    double rowHeight = digits.height();
    icon.setY(icon.y() + (rowHeight - icon.height()) / 2);
    plus.setY(plus.y() + (rowHeight - plus.height()) / 2);
    icon.setX(-offX - icon.width());
    digits.setX(icon.x() - spaceX);
    plus.setX(digits.x() - digits.visibleDigitsWidth() - spaceX - plus.width());
    plus.setVisible(digits.number() >= 0);
}

void BonusRow::updateLayout() {
    layoutRow(*_icon, *_plus, *_digits, offsetX, offsetY, spacingX);
    flatten();
}

void BonusRow::dispose() {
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
