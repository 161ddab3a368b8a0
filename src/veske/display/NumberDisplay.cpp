/*
 * Splits an integer into decimal digits and keeps one image per place, with digitValues
 * remembering what each cell was last given. setNumber() draws at once through drawFrom(), while
 * numberAnimateTo() compares the new digits with digitValues and pops those that differ. Both
 * finish in updatePositions(), which lays out the first visibleCount cells. Changes of style or
 * sign mode redraw through setNumber() with the stored number. Tweens run on the shared juggler,
 * so stopAnimations() and dispose() have to take them off cell by cell.
 */
#include "veske/display/NumberDisplay.hpp"

#include "veske/display/DigitPop.hpp"
#include "veske/display/DigitRow.hpp"

#include "platform/error/Error.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/UIContext.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

namespace {
// Integer arithmetic keeps the limits exact; n = 9 gives 1,000,000,000, the largest power of ten
// that fits a 32-bit int.
int pow10(int n) {
    int v = 1;
    for (int i = 0; i < n; ++i) {
        v *= 10;
    }
    return v;
}
} // namespace

NumberDisplay::NumberDisplay(int maxDigits, int number, int registration_, std::string suffix,
                             bool showNegativeNumber)
    : registration(registration_) {
    // 10^n must stay an int: more than nine cells cannot be drawn anyway.
    if (maxDigits < 1 || maxDigits > MAX_DIGITS) {
        throw platform::ArgumentError("NumberDisplay - maxDigits has to be between 1 and 9, got " +
                                      std::to_string(maxDigits));
    }
    _showNegativeNumber = showNegativeNumber;
    _maxDigits = maxDigits;
    // With three cells the limits are 999 and -99, because a negative number gives one cell to its
    // sign. A single cell has no room for both sign and digit, so its lower limit is 0.
    _maxInt = pow10(maxDigits) - 1;
    _minInt = maxDigits == 1 ? 0 : -(pow10(maxDigits - 1) - 1);
    _numberSuffix = std::move(suffix);

    platform::TexturePtr zero = getCharTexture("0");
    // The pivot sits in the middle of the glyph, rounded down to whole points, so a pop scales a
    // cell around its centre rather than its corner.
    double pivotX = std::floor(zero->width() / 2);
    double pivotY = std::floor(zero->height() / 2);
    double place = registration == TOP_LEFT ? pivotX : (registration == TOP_RIGHT ? -pivotX : 0.0);
    for (int i = 0; i < maxDigits; ++i) {
        auto cell = std::make_shared<platform::Image>(zero);
        cell->setPivot(pivotX, pivotY);
        cell->setY(pivotY);
        // All cells start at the same x; the setNumber() call below spreads out those that count.
        cell->setX(place);
        cell->setTouchable(false);
        addChild(cell);
        digits.push_back(cell);
        digitValues.push_back(0);
    }
    // animateDigit() writes to these by cell index, so each cell needs its slot from the start.
    digitAnimOut.resize(static_cast<std::size_t>(maxDigits));
    digitAnimIn.resize(static_cast<std::size_t>(maxDigits));
    _maxSize = {maxDigits * zero->width(), zero->height()};
    // Has to follow the loop and the limits, since it clamps with _maxInt and _minInt and indexes
    // both digits and digitValues.
    setNumber(number);
    setTouchable(false);
}

platform::TexturePtr NumberDisplay::getCharTexture(const std::string& character) const {
    // With the suffix "b", "7" becomes "7b" and "-" becomes "-b", then "minusb".
    std::string name = character + _numberSuffix;
    if (!name.empty() && name.front() == '-') {
        name = "minus" + name.substr(1);
    }
    // In a damaged package a digit it lacks shows as a placeholder rather than leaving the score
    // unshown; in a whole one, a style without glyphs is the caller's mistake.
    auto texture = AAssets::packageWhole()
                       ? AAssets::getTexture(name)
                       : AAssets::getTextureOrPlaceholder(name, GLYPH_PLACEHOLDER_WIDTH, GLYPH_PLACEHOLDER_HEIGHT);
    if (!texture) {
        throw platform::ArgumentError("NumberDisplay - no glyph texture \"" + name + "\"");
    }
    return texture;
}

platform::TexturePtr NumberDisplay::glyphFor(int value) const {
    return getCharTexture(value < 0 ? std::string("-") : std::to_string(value));
}

// Callers set visibleCount to 1 beforehand for cell `start`; only the shown cells above it are
// counted here.
void NumberDisplay::drawFrom(int start, int m) {
    // Cell `start` always shows a digit (0 shows as one 0); cells above show only the digits
    // that remain, so no leading zero is ever drawn.
    for (int i = start; i < _maxDigits; ++i) {
        auto& cell = digits[static_cast<std::size_t>(i)];
        int digit = m % 10;
        digitValues[static_cast<std::size_t>(i)] = digit;
        // The test is on what remains, not on the digit itself: for 305 in four cells, cell 1 sees
        // 30 and draws its 0, while cell 3 sees 0 and is hidden.
        if (i == start || m != 0) {
            cell->setTexture(glyphFor(digit));
            cell->setAlpha(1);
            cell->setVisible(true);
            if (i != start) {
                ++visibleCount;
            }
            m /= 10;
        } else {
            cell->setVisible(false);
        }
    }
}

void NumberDisplay::setNumber(int v) {
    _number = v;
    if (v >= 0) {
        visibleCount = 1;
        drawFrom(0, std::min(v, _maxInt));
    } else if (!_showNegativeNumber || _maxDigits == 1) {
        // Which cells show, and how many count, stay as they were.
        for (int i = 0; i < _maxDigits; ++i) {
            digits[static_cast<std::size_t>(i)]->setTexture(glyphFor(-1));
            digitValues[static_cast<std::size_t>(i)] = -1;
        }
    } else {
        visibleCount = 1;
        // The clamp keeps the magnitude to n - 1 digits, so the sign always has a cell.
        drawFrom(0, -std::max(v, _minInt));
        // After drawFrom() visibleCount is also the index of the first cell above the digits. With
        // three cells, -1234 clamps to -99, cells 0 and 1 show 9 and the sign goes into cell 2.
        // Clamping before the negation also keeps the lowest int from overflowing.
        auto& sign = digits[static_cast<std::size_t>(visibleCount)];
        sign->setTexture(glyphFor(-1));
        digitValues[static_cast<std::size_t>(visibleCount)] = -1;
        sign->setAlpha(1);
        sign->setVisible(true);
        ++visibleCount;
    }
    updatePositions();
}

void NumberDisplay::numberAnimateTo(int v, double duration) {
    _number = v;
    int m = std::min(v, _maxInt);
    if (m >= 0) {
        if (digitValues[0] != m % 10) {
            animateDigit(0, m % 10, duration);
        }
        visibleCount = 1;
        m /= 10;
        for (int i = 1; i < _maxDigits; ++i) {
            auto index = static_cast<std::size_t>(i);
            if (m != 0) {
                // A hidden cell stores 0, so comparing values is not enough: going from 5 to 105,
                // cell 1 already holds 0 but is not visible, and it has to pop in all the same.
                if (digitValues[index] != m % 10 || !digits[index]->visible()) {
                    animateDigit(i, m % 10, duration);
                }
                ++visibleCount;
                m /= 10;
            } else {
                digitValues[index] = 0;
                hideDigit(i, duration);
            }
        }
    } else if (!_showNegativeNumber) {
        if (digitValues[0] != -1) {
            animateDigit(0, -1, duration);
        }
        for (int i = 1; i < _maxDigits; ++i) {
            hideDigit(i, duration);
        }
    } else {
        digits[0]->setTexture(glyphFor(-1));
        digitValues[0] = -1;
        for (int i = 1; i < _maxDigits; ++i) {
            digitValues[static_cast<std::size_t>(i)] = 0;
            hideDigit(i, duration);
        }
    }
    updatePositions();
}

void NumberDisplay::animateDigit(int index, int newValue, double duration) {
    auto& cell = digits[static_cast<std::size_t>(index)];
    auto& juggler = UIContext::juggler();
    // A fade left running would hide the cell again after its new digit had appeared.
    juggler.removeTweens(cell);
    // Stored at once although the glyph changes halfway through the pop, so a further
    // numberAnimateTo() compares with the digit the cell is heading for.
    digitValues[static_cast<std::size_t>(index)] = newValue;
    DigitPop pop = DigitPop::make(cell, glyphFor(newValue), duration);
    digitAnimOut[static_cast<std::size_t>(index)] = pop.out;
    digitAnimIn[static_cast<std::size_t>(index)] = pop.in;
    juggler.add(pop.out);
}

void NumberDisplay::hideDigit(int index, double duration) {
    UIContext::juggler().add(DigitPop::fadeOut(digits[static_cast<std::size_t>(index)], duration));
}

void NumberDisplay::updatePositions() {
    if (digits.empty()) {
        return;
    }
    double p = digits[0]->pivotX();
    auto count = static_cast<std::size_t>(std::clamp(visibleCount, 0, _maxDigits));
    if (registration == TOP_RIGHT || registration == CENTER) {
        // With three cells 20 wide and a pivot of 10, right alignment puts the centres at -10, -30
        // and -50; centring starts from 30 + 10 and gives 20, 0 and -20.
        placeDigitsLeftward(digits, count, p, registration == CENTER);
    } else {
        double x = p;
        // Walks from the highest place down, so the leading digit or sign is leftmost: the same
        // three cells get x = 10 for cell 2, 30 for cell 1 and 50 for cell 0.
        for (std::size_t i = count; i-- > 0;) {
            digits[i]->setX(x);
            x += digits[i]->width();
        }
    }
}

double NumberDisplay::visibleDigitsWidth() const {
    return digits.empty() ? 0.0 : visibleCount * digits[0]->width();
}

void NumberDisplay::stopAnimations() {
    auto& juggler = UIContext::juggler();
    for (auto& cell : digits) {
        juggler.removeTweens(cell);
        // drawFrom() restores glyph, alpha and visibility but not scale, so a cell stopped in
        // mid-swell is set back here.
        cell->setScaleX(1);
        cell->setScaleY(1);
    }
    setNumber(_number);
}

void NumberDisplay::setNumberSuffix(std::string suffix) {
    _numberSuffix = std::move(suffix);
    setNumber(_number);
}

void NumberDisplay::setShowNegativeNumber(bool value) {
    _showNegativeNumber = value;
    setNumber(_number);
}

void NumberDisplay::dispose() {
    if (disposed()) {
        return;
    }
    auto& juggler = UIContext::juggler();
    for (auto& cell : digits) {
        juggler.removeTweens(cell);
        cell->removeFromParent(true);
    }
    // updatePositions() and visibleDigitsWidth() test for an empty list and return early from here
    // on.
    digits.clear();
    digitAnimOut.clear();
    digitAnimIn.clear();
    platform::Sprite::dispose();
}

} // namespace veske
