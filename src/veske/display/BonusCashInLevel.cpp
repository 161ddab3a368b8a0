/*
 * Sets up a bonus row with a fixed number of digit cells and a currency icon that can be swapped.
 */
#include "veske/display/BonusCashInLevel.hpp"

namespace veske {

BonusCashInLevel::BonusCashInLevel(const std::string& cashTextureName, int number)
    : BonusRow(cashTextureName, number, DIGIT_CELLS) {}

void BonusCashInLevel::setCashIconTextureName(const std::string& name) {
    _icon->setTexture(requireTexture(name));
}

} // namespace veske
