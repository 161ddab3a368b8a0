/*
 * Shows two numbers with a slash between them and fits the panel round them. Both setters store
 * the value, update the digits and run layout again, because a change in the number of digits
 * moves everything to its right. Any part whose art is missing is left out and takes no room.
 */
#include "game/screen/pick/OutOfTotalLine.hpp"

#include "game/screen/pick/PickDigits.hpp"
#include "game/window/WindowParts.hpp"

namespace rinkmash {

OutOfTotalLine::OutOfTotalLine(int amount, int total) : _amount(amount), _total(total) {
    _bg = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bg) {
        addChild(_bg);
    }
    _amountDigits = PickDigits::make(2, amount);
    _slash = WindowParts::image("slashb");
    _totalDigits = PickDigits::make(2, total);
    if (_amountDigits) {
        addChild(_amountDigits);
    }
    if (_slash) {
        addChild(_slash);
    }
    if (_totalDigits) {
        addChild(_totalDigits);
    }
    layout();
}

void OutOfTotalLine::setAmount(int value) {
    _amount = value;
    PickDigits::set(_amountDigits, value);
    layout();
}

void OutOfTotalLine::setTotal(int value) {
    _total = value;
    PickDigits::set(_totalDigits, value);
    layout();
}

// Places the parts from left to right by the width of the digits now visible. With an amount 10
// wide, a slash of 8 and a total of 20, they start at 5, 15 and 23, and the panel is 48 wide.
void OutOfTotalLine::layout() {
    double x = MARGIN;
    double h = 0;
    if (_amountDigits) {
        _amountDigits->setPosition(x, MARGIN);
        x += _amountDigits->visibleDigitsWidth();
        h = _amountDigits->maxSize().y;
    }
    if (_slash) {
        _slash->setPosition(x, MARGIN);
        x += _slash->width();
        h = std::max(h, _slash->height());
    }
    if (_totalDigits) {
        _totalDigits->setPosition(x, MARGIN);
        x += _totalDigits->visibleDigitsWidth();
    }
    if (_bg) {
        _bg->setWidth(x + MARGIN);
        _bg->setHeight(h + 2 * MARGIN);
    }
    flatten();
}

} // namespace rinkmash
