#pragma once

#include "Style.hpp"

// National colours shared by the flags and the jerseys, so a team's kit always matches its flag.
// Tuned toward the game's palette; dark colours stay clear of black.

namespace artgen::nat {

constexpr Rgb red = pal::red;
constexpr Rgb white = hex(0xF7F9FC);
constexpr Rgb blue = pal::blue;
constexpr Rgb navy = hex(0x24337A);
constexpr Rgb yellow = pal::yellow;
constexpr Rgb green = pal::green;
constexpr Rgb maroon = hex(0xA02C3C);
constexpr Rgb charcoal = hex(0x343750);
constexpr Rgb gold = pal::gold;
constexpr Rgb skyBlue = hex(0x3C8CF0);
constexpr Rgb greyBlue = hex(0x8C99B5);

} // namespace artgen::nat
