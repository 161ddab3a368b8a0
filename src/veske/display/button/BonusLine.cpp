/*
 * Adds a change of currency icon to the shared row, followed by a new layout.
 */
#include "veske/display/button/BonusLine.hpp"

namespace veske {

BonusLine::BonusLine(const std::string& cashTextureName, int number, int maxNumber)
    : BonusRow(cashTextureName, number, maxNumber) {}

void BonusLine::setCashIconTextureName(const std::string& name) {
    _icon->setTexture(requireTexture(name));
    _icon->readjustSize();
    updateLayout();
}

} // namespace veske
