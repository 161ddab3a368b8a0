/*
 * Declares a sprite that keeps two numbers beside the displays drawing them, so the getters answer
 * even when no digit art exists.
 */
#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/NumberDisplay.hpp"

namespace rinkmash {

// "amount / total" in digit images on a light panel; its width follows the digits shown.
class OutOfTotalLine : public platform::Sprite {
public:
    // Space between the panel's edge and the parts; the parts themselves touch.
    static constexpr double MARGIN = 5;

    explicit OutOfTotalLine(int amount = 0, int total = 0);

    int amount() const { return _amount; }
    void setAmount(int value);
    int total() const { return _total; }
    void setTotal(int value);
    const veske::NumberDisplayPtr& amountDigits() const { return _amountDigits; }
    const veske::NumberDisplayPtr& totalDigits() const { return _totalDigits; }

private:
    // Has to follow every change of digits, since positions depend on their visible width.
    void layout();

    int _amount;
    int _total;
    // This and the other drawn parts may be null when their art is missing.
    platform::Scale9ImagePtr _bg;
    veske::NumberDisplayPtr _amountDigits;
    platform::ImagePtr _slash;
    veske::NumberDisplayPtr _totalDigits;
};

} // namespace rinkmash
