#include "game/screen/pick/OutOfTotalLine.hpp"

#include "game/window/WindowParts.hpp"

namespace rinkmash {

OutOfTotalLine::OutOfTotalLine(int amount, int total) : _amount(amount), _total(total) {
    _bg = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bg) {
        addChild(_bg);
    }
    _amountDigits = std::make_shared<veske::NumberDisplay>(2, amount);
    _slash = WindowParts::image("slashb");
    _totalDigits = std::make_shared<veske::NumberDisplay>(2, total);
    addChild(_amountDigits);
    if (_slash) {
        addChild(_slash);
    }
    addChild(_totalDigits);
    layout();
}

void OutOfTotalLine::setAmount(int value) {
    _amount = value;
    _amountDigits->setNumber(value);
    layout();
}

void OutOfTotalLine::setTotal(int value) {
    _total = value;
    _totalDigits->setNumber(value);
    layout();
}

void OutOfTotalLine::layout() {
    double x = MARGIN;
    _amountDigits->setPosition(x, MARGIN);
    x += _amountDigits->visibleDigitsWidth();
    double h = _amountDigits->maxSize().y;
    if (_slash) {
        _slash->setPosition(x, MARGIN);
        x += _slash->width();
        h = std::max(h, _slash->height());
    }
    _totalDigits->setPosition(x, MARGIN);
    x += _totalDigits->visibleDigitsWidth();
    if (_bg) {
        _bg->setWidth(x + MARGIN);
        _bg->setHeight(h + 2 * MARGIN);
    }
    flatten();
}

} // namespace rinkmash
