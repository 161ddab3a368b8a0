/*
 * Shows an amount of cash as a badge whose panel is fitted around its contents. The constructor
 * and setCash both set the number first and then call layout(), which places icon, plus and digits
 * from left to right and sizes the panel last from the result.
 */
#include "game/display/results/BonusCashLine.hpp"

#include "veske/assets/AAssets.hpp"
#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

using veske::NumberDisplay;

BonusCashLine::BonusCashLine(const std::string& cashTextureName, int number) {
    if (auto skin = veske::AAssets::findScale9Image(PANEL_SKIN)) {
        _panel = skin;
    } else {
        // Without the game's skins (a bare registry) the badge still reads on a plain plate.
        _panel = std::make_shared<platform::Image>(veske::requireTexture("podklad_ko_group1"));
    }
    _icon = std::make_shared<platform::Image>(veske::requireTexture(cashTextureName));
    _plus = std::make_shared<platform::Image>(veske::requireTexture("plusb"));
    _digits = std::make_shared<NumberDisplay>(4, 0, NumberDisplay::TOP_LEFT, "b");
    addChild(_panel);
    addChild(_icon);
    addChild(_plus);
    addChild(_digits);
    _digits->setNumber(number);
    layout();
}

void BonusCashLine::setCash(int value) {
    _digits->setNumber(value);
    layout();
}

// The digits set the row's height, and the icon and plus are centred on it. With digits 20 high
// and an icon 30 high, the icon's y is 5 + (20 - 30) / 2 = 0.
void BonusCashLine::layout() {
    const double digitHeight = _digits->maxSize().y;
    _icon->setPosition(offsetX, std::round(offsetY + (digitHeight - _icon->height()) / 2));
    _plus->setPosition(_icon->x() + _icon->width() + spacingX,
                       std::round(offsetY + (digitHeight - _plus->height()) / 2));
    _digits->setPosition(_plus->x() + _plus->width() + spacingX, offsetY);
    const double top = std::min({_icon->y(), _plus->y(), static_cast<double>(offsetY)});
    const double bottom =
        std::max({_icon->y() + _icon->height(), _plus->y() + _plus->height(), offsetY + digitHeight});
    // The visible digits count here, not the four the display can hold, so the panel follows the
    // amount's length.
    const double right = _digits->x() + _digits->visibleDigitsWidth();
    // Continuing that example, top 0 and bottom 30 give a panel at y -5, 40 high: 5 spare above
    // and below.
    _panel->setPosition(0, top - offsetY);
    _panel->setSize(right + offsetX, bottom - top + 2 * offsetY);
    flatten();
}

void BonusCashLine::dispose() {
    if (disposed()) {
        return;
    }
    removeChildren(0, -1, true);
    _panel.reset();
    _icon.reset();
    _plus.reset();
    _digits.reset();
    platform::Sprite::dispose();
}

} // namespace rinkmash
