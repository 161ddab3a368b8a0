/*
 * Creates the number displays, or none when the digit art is absent.
 */
#include "game/screen/pick/PickDigits.hpp"

#include "veske/assets/AAssets.hpp"

#include <string>

namespace rinkmash {

bool PickDigits::available() {
    // The texture of the digit 0 stands for the whole set; the other digits are not checked.
    return veske::AAssets::getTexture(std::string("0") + STYLE) != nullptr;
}

veske::NumberDisplayPtr PickDigits::make(int maxDigits, int number, int registration, bool showNegative) {
    if (!available()) {
        return nullptr;
    }
    return std::make_shared<veske::NumberDisplay>(maxDigits, number, registration, STYLE, showNegative);
}

} // namespace rinkmash
