#pragma once

#include "veske/display/NumberDisplay.hpp"

namespace rinkmash {

// The pick screen's numbers, drawn in the digit style "b". A package without the digit art (the
// shell's bare test package) gets no number displays, and every user checks for none.
struct PickDigits {
    static constexpr const char* STYLE = "b";
    static bool available();
    static veske::NumberDisplayPtr make(int maxDigits, int number = 0,
                                        int registration = veske::NumberDisplay::TOP_LEFT,
                                        bool showNegative = false);
    static void set(const veske::NumberDisplayPtr& digits, int value) {
        if (digits) {
            digits->setNumber(value);
        }
    }
};

} // namespace rinkmash
