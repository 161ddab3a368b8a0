/*
 * Draws a stat as adjoining strips scaled from their textures. The constructor stacks and centres
 * the images, then setDisplay resizes them and places each strip where the previous one ends.
 */
#include "game/screen/pick/StatBar.hpp"

#include "game/window/WindowParts.hpp"

#include <algorithm>

namespace rinkmash {

StatBar::StatBar(double ratio) : main2UpgradedRatio(ratio) {
    _bg = WindowParts::image(BG);
    _missing = WindowParts::image(MISSING);
    _bought = WindowParts::image(BOUGHT);
    _basic = WindowParts::image(BASIC);
    for (const auto& image : {_bg, _missing, _bought, _basic}) {
        if (image) {
            addChild(image);
        }
    }
    if (_bg && _basic) {
        _left = (_bg->width() - _basic->texture()->width()) / 2;
        _basic->setY((_bg->height() - _basic->height()) / 2);
    }
    for (const auto& image : {_bought, _missing}) {
        if (image && _bg) {
            image->setY((_bg->height() - image->height()) / 2);
        }
    }
    setDisplay(50, 50);
}

void StatBar::setDisplay(int mainPart, int upgradedPart) {
    mainPart = std::clamp(mainPart, 0, 100);
    upgradedPart = std::clamp(upgradedPart, 0, 100);
    if (!_basic || !_bought || !_missing) {
        return;
    }
    // Widths come from the texture, not the current image width, so repeated calls don't compound.
    // At ratio 0.8 with 50 and 30, the basic strip gets 0.8 * 0.5 = 0.4 of its texture, bought 0.2
    // * 0.3 = 0.06 and missing 0.2 * 0.7 = 0.14.
    double basicW = main2UpgradedRatio * mainPart / 100.0 * _basic->texture()->width();
    double boughtW = (1 - main2UpgradedRatio) * upgradedPart / 100.0 * _bought->texture()->width();
    double missingW = (1 - main2UpgradedRatio) * (100 - upgradedPart) / 100.0 * _missing->texture()->width();
    _basic->setX(_left);
    _basic->setWidth(basicW);
    _basic->setVisible(basicW > 0);
    _bought->setX(_left + basicW);
    _bought->setWidth(boughtW);
    _bought->setVisible(boughtW > 0);
    _missing->setX(_left + basicW + boughtW);
    _missing->setWidth(missingW);
    _missing->setVisible(missingW > 0);
}

} // namespace rinkmash
