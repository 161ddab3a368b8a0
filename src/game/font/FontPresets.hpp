#pragma once

#include "veske/font/textField/RTextField.hpp"

#include <cstdint>

namespace rinkmash {

// The colours and glow presets of the text styles. Each filter list is built on its first request
// and then handed to every caller as the same list.
class FontPresets {
public:
    static constexpr std::uint32_t COLOR_GREEN = 0x93BD10;
    static constexpr std::uint32_t COLOR_GOLD = 0xFDC904;
    static constexpr std::uint32_t COLOR_YELLOW = 0xFFCA00;
    static constexpr std::uint32_t COLOR_BLACK = 0x000000;
    static constexpr std::uint32_t COLOR_WHITE = 0xFFFFFF;
    static constexpr std::uint32_t COLOR_RED = 0xFE3A3B;
    static constexpr std::uint32_t COLOR_BLUE = 0x79E1FF;
    static constexpr std::uint32_t COLOR_GRAY = 0xC3C8CC;

    // Black glow, blur 2 x 2, strength 4, quality 2.
    static const veske::FilterListPtr& filterStandardGlow();
    // Black glow, blur 2 x 2, strength 10, quality 3.
    static const veske::FilterListPtr& filterStrongGlow();
    // Black glow, blur 5 x 5, strength 10, quality 1, then a drop shadow (3 at 45 degrees, alpha 0.8,
    // blur 4 x 4).
    static const veske::FilterListPtr& filterShadowStrongGlow();
};

} // namespace rinkmash
