/*
 * Hangs a reward badge on a button and places it against the size of the button's contents. Setup
 * discards the previous badge, builds a new one, places it, adds it as a child and then applies
 * the remembered visibility, so visibility may be chosen before or after setup.
 */
#include "veske/display/button/ButtonWithRewardDisplay.hpp"

#include "baseutils/math/MathFast.hpp"
#include "veske/display/UIContext.hpp"

namespace veske {

void ButtonWithRewardDisplay::initialize() {
    Button::initialize();
    placeBonusLine();
}

void ButtonWithRewardDisplay::setupRewardDisplay(int amount, const std::string& rewardCurrencyIcoTexName,
                                                 bool showInRightCorner) {
    _showInRightCorner = showInRightCorner;
    // Zero and negative amounts skip the digit count and take one cell.
    int cells = amount > 0 ? baseutils::MathFast::numOfDigitsInInteger(amount) : 1;
    if (_bonusLine) {
        _bonusLine->removeFromParent(true);
        _bonusLine.reset();
    }
    _bonusLine = std::make_shared<BonusLine>(rewardCurrencyIcoTexName, amount, cells);
    placeBonusLine();
    addChild(_bonusLine);
    _bonusLine->setVisible(_rewardVisible);
}

void ButtonWithRewardDisplay::placeBonusLine() {
    // Both callers may come here before the badge or the contents exist; placement then waits for
    // the next call.
    if (!_bonusLine || !_contents) {
        return;
    }
    double contentsWidth = _contents->width();
    double contentsHeight = _contents->height();
    // Halves in whole points, rounded down.
    int halfWidth = toInt32(_bonusLine->width()) >> 1;
    int halfHeight = toInt32(_bonusLine->height()) >> 1;
    // With contents 100 wide and a badge 31 wide, x is 100 in the right corner and 85 otherwise.
    _bonusLine->setX(_showInRightCorner ? contentsWidth : contentsWidth - halfWidth);
    _bonusLine->setY(contentsHeight - halfHeight);
}

void ButtonWithRewardDisplay::setRewardVisible(bool value) {
    _rewardVisible = value;
    if (_bonusLine) {
        _bonusLine->setVisible(value);
    }
}

void ButtonWithRewardDisplay::dispose() {
    if (disposed()) {
        return;
    }
    if (_bonusLine) {
        _bonusLine->removeFromParent(true);
        _bonusLine.reset();
    }
    Button::dispose();
}

} // namespace veske
