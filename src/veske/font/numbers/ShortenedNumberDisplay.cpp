/*
 * Shows an int or a text in a fixed row of glyph cells, at once or with tweens on the cells that
 * change. setValue and valueAnimateTo turn the number into text with getStringFromInt and, like
 * _setText, end in drawText, which compares the wanted codes with digitValues, changes the cells
 * that differ and calls updatePositions. The cell and tween vectors run from the last character to
 * the first. init has to run before any drawing, since it makes the cells and the _blank glyph.
 */
#include "veske/font/numbers/ShortenedNumberDisplay.hpp"

#include "veske/display/DigitPop.hpp"

#include "platform/error/Error.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/display/UIContext.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veske {

namespace {
std::string shortened(std::int64_t v, double maxNum, int kilo, int mega, bool upper) {
    // The limit applies from above only and comes before shortening. With one cell it is 10^6 - 1,
    // so 1234567 becomes 999999 and then "999K", as the division truncates.
    v = std::min<std::int64_t>(v, static_cast<std::int64_t>(maxNum));
    std::string suffix;
    if (v >= mega) {
        v /= 1000000;
        suffix = upper ? "M" : "m";
    } else if (v >= kilo) {
        v /= 1000;
        suffix = upper ? "K" : "k";
    }
    // 64 bits: the smallest int can be written without negating it in 32.
    return std::to_string(v) + suffix;
}
} // namespace

ShortenedNumberDisplay::ShortenedNumberDisplay(std::shared_ptr<platform::TextureAtlas> atlas, int maxDigits,
                                               int number, int registration_)
    : registration(registration_), _atlas(std::move(atlas)) {
    if (maxDigits < 1) {
        throw platform::ArgumentError("ShortenedIntDisplay - maxDigits has to be > 0");
    }
    if (!_atlas) {
        throw platform::ArgumentError("ShortenedNumberDisplay - atlas is null");
    }
    _maxDigits = maxDigits;
    updateMaxNum(maxDigits);
    setTouchable(false);
    init();
    setValue(number);
}

void ShortenedNumberDisplay::updateMaxNum(int n) {
    _maxNum = std::min(std::pow(10.0, n + 5) - 1, 2147483647.0);
    _minNum = std::max(-(std::pow(10.0, n + 4) - 1), -2147483648.0);
}

platform::TexturePtr ShortenedNumberDisplay::glyph(int code) const {
    // Regions are named by decimal code, so 'K' is looked up as "75". _blank has the size of the
    // zero, so a character without a region still takes up a place in the row.
    auto t = _atlas->getTexture(std::to_string(code));
    return t ? t : _blank;
}

void ShortenedNumberDisplay::init() {
    auto zero = _atlas->getTexture("48");
    double w = zero ? zero->width() : 1;
    double h = zero ? zero->height() : 1;
    _blank = platform::Texture::empty(w, h);
    if (!zero) {
        zero = _blank;
    }
    double px = std::floor(w / 2);
    double py = std::floor(h / 2);
    double place = registration == TOP_LEFT ? px : (registration == TOP_RIGHT ? -px : 0.0);
    for (int i = 0; i < _maxDigits; ++i) {
        auto cell = std::make_shared<platform::Image>(zero);
        cell->setPivot(px, py);
        cell->setY(py);
        cell->setX(place);
        cell->setTouchable(false);
        addChild(cell);
        digits.push_back(cell);
        // 0 is neither -1 nor the code of a character in a number's text, so the first drawText
        // updates every cell.
        digitValues.push_back(0);
    }
    digitAnimOut.resize(static_cast<std::size_t>(_maxDigits));
    digitAnimIn.resize(static_cast<std::size_t>(_maxDigits));
    visibleCount = _maxDigits;
    updatePositions();
    _maxSize = {_maxDigits * w, h};
}

std::string ShortenedNumberDisplay::getStringFromInt(int v) const {
    return shortened(v, _maxNum, shortenToKiloFrom, shortenToMegaFrom, useUpperCaseForShortNum);
}

void ShortenedNumberDisplay::setValue(int v) {
    if (v == _currentValue) {
        return;
    }
    _currentValue = v;
    drawText(getStringFromInt(v), 0);
}

void ShortenedNumberDisplay::_setText(const std::string& text) {
    // _hasText lets the first call draw even when its text equals the initial m_text.
    if (_hasText && text == m_text) {
        return;
    }
    _hasText = true;
    m_text = text;
    drawText(text, 0);
}

void ShortenedNumberDisplay::valueAnimateTo(int v, double duration) {
    if (v == _currentValue) {
        return;
    }
    _currentValue = v;
    drawText(getStringFromInt(v), duration);
}

void ShortenedNumberDisplay::drawText(const std::string& t, double duration) {
    std::size_t length = t.size();
    visibleCount = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The cast keeps codes above 127 from turning negative and meeting -1, the mark of an
        // empty cell. With five cells, "12K" gives 75, 50, 49, -1, -1.
        int c = i < length ? static_cast<unsigned char>(t[length - 1 - i]) : -1;
        auto& cell = digits[i];
        if (digitValues[i] != c) {
            if (c == -1) {
                // Marked empty before the fade has run, so the next draw sees no change here and
                // starts no second fade.
                digitValues[i] = -1;
                if (duration > 0) {
                    hideDigit(static_cast<int>(i), duration);
                } else {
                    cell->setVisible(false);
                }
            } else if (duration > 0) {
                animateDigit(static_cast<int>(i), c, duration);
                ++visibleCount;
            } else {
                digitValues[i] = c;
                cell->setTexture(glyph(c));
                // Glyphs may differ in width, and updatePositions reads the cell widths
                // afterwards.
                cell->readjustSize();
                cell->setAlpha(1);
                cell->setVisible(true);
                ++visibleCount;
            }
        } else if (c != -1) {
            ++visibleCount;
        }
    }
    updatePositions();
}

void ShortenedNumberDisplay::animateDigit(int index, int code, double duration) {
    auto& cell = digits[static_cast<std::size_t>(index)];
    auto& juggler = UIContext::juggler();
    // Tweens of an earlier change go first, or two of them would drive the same cell.
    juggler.removeTweens(cell);
    digitValues[static_cast<std::size_t>(index)] = code;
    DigitPop pop = DigitPop::make(cell, glyph(code), duration);
    auto i = static_cast<std::size_t>(index);
    // The body runs only if the weak pointer locks, so the tween can outlive the display without
    // keeping it alive. The index test covers a display that still exists but is disposed, as
    // dispose empties these vectors.
    pop.in->onComplete = [this, i, weak = std::weak_ptr<platform::DisplayObject>(sharedFromThis())] {
        if (auto self = weak.lock(); self && i < digitAnimOut.size()) {
            digitAnimOut[i].reset();
            digitAnimIn[i].reset();
        }
    };
    digitAnimOut[i] = pop.out;
    digitAnimIn[i] = pop.in;
    juggler.add(pop.out);
}

void ShortenedNumberDisplay::hideDigit(int index, double duration) {
    UIContext::juggler().add(DigitPop::fadeOut(digits[static_cast<std::size_t>(index)], duration));
}

void ShortenedNumberDisplay::setLetterSpacing(int value) {
    _letterSpacing = value;
    updatePositions();
}

void ShortenedNumberDisplay::updatePositions() {
    if (digits.empty()) {
        return;
    }
    double s = _letterSpacing;
    double p = digits[0]->pivotX();
    auto count = static_cast<std::size_t>(std::clamp(visibleCount, 0, _maxDigits));
    m_width = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The spacing after the last cell counts too: three cells of 10 with spacing 2 give 36.
        m_width += digits[i]->width() + s;
    }
    if (registration == TOP_RIGHT) {
        double x = -p;
        for (std::size_t i = 0; i < count; ++i) {
            digits[i]->setX(x);
            x -= digits[i]->width() + s;
        }
    } else if (registration == CENTER) {
        int total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            total = toInt32(total + digits[i]->width() + s);
        }
        // Three cells of width 10, pivot 5 and no spacing: total is 30, x starts at 20 and the
        // cells land on 10, 0 and -10, so the row spans -15 to 15.
        double x = std::floor(total / 2.0) + p;
        for (std::size_t i = 0; i < count; ++i) {
            x -= digits[i]->width() + s;
            digits[i]->setX(x);
        }
    } else {
        double x = p;
        // Begins with the highest visible cell, which holds the first character, so the text runs
        // rightward from the origin.
        for (std::size_t i = count; i-- > 0;) {
            digits[i]->setX(x);
            x += digits[i]->width() + s;
        }
    }
}

void ShortenedNumberDisplay::dispose() {
    if (disposed()) {
        return;
    }
    auto& juggler = UIContext::juggler();
    for (auto& cell : digits) {
        // Tweens are removed before their cell, so the juggler does not go on changing a discarded
        // one.
        juggler.removeTweens(cell);
        cell->removeFromParent(true);
    }
    digits.clear();
    digitValues.clear();
    digitAnimOut.clear();
    digitAnimIn.clear();
    platform::Sprite::dispose();
}

} // namespace veske
