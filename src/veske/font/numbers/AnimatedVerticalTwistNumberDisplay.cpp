/*
 * Rolls six digit wheels and a suffix wheel to a number. setValue places the wheels at once;
 * animateValue records start and final positions and joins the juggler, and advanceTime then moves
 * the wheels until the time ratio reaches 1. Both entry points pass through shorten first, so
 * stored values and differences are in the shortened unit. Index 0 of digits and of the position
 * vectors is the ones wheel. Joining or leaving the juggler uses sharedFromThis, so a shared_ptr
 * must own the display by then.
 */
#include "veske/font/numbers/AnimatedVerticalTwistNumberDisplay.hpp"

#include "platform/error/Error.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Transitions.hpp"
#include "veske/display/DigitRow.hpp"
#include "veske/display/UIContext.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veske {

AnimatedVerticalTwistNumberDisplay::AnimatedVerticalTwistNumberDisplay(
    std::shared_ptr<platform::TextureAtlas> atlas, int registration_)
    : registration(registration_), tAtlas(std::move(atlas)) {
    if (!tAtlas) {
        throw platform::ArgumentError("AnimatedNumberDisplay - atlas is null");
    }
    updateMaxNum(DIGITS);
    setTouchable(false);
    init();
    mTransitionFunc = &AnimatedVerticalTwistNumberDisplay::customEase;
    _defaultJuggler = &UIContext::juggler();
    // _currentValue starts at -1, so this 0 passes the equality test in setValue and the wheels
    // get placed.
    setValue(0);
}

std::shared_ptr<AnimatedVerticalTwistNumberDisplay>
AnimatedVerticalTwistNumberDisplay::create(std::shared_ptr<platform::TextureAtlas> atlas, int registration) {
    return std::make_shared<AnimatedVerticalTwistNumberDisplay>(std::move(atlas), registration);
}

// Both branches give 0.5 at 0.5, and the second gives 1 at 1, so the motion has no jump and ends
// on its target. 0.25 gives 0.125 and 0.75 gives about 0.984.
double AnimatedVerticalTwistNumberDisplay::customEase(double r) {
    if (r < 0.5) {
        return 0.5 * (2 * r) * (2 * r);
    }
    double q = (r - 0.5) * 2;
    return 0.5 * (std::pow(q - 1, 5) + 1) + 0.5;
}

void AnimatedVerticalTwistNumberDisplay::setTransition(const std::string& name) {
    if (name == mTransitionName) {
        return;
    }
    auto t = platform::Transitions::get(name);
    if (!t) {
        throw platform::ArgumentError("Invalid transiton: " + name);
    }
    mTransitionFunc = [t = *t](double r) { return t(r); };
    mTransitionName = name;
}

void AnimatedVerticalTwistNumberDisplay::setTransitionFunc(platform::TransitionFunction fn) {
    mTransitionFunc = std::move(fn);
    mTransitionName = "custom";
}

void AnimatedVerticalTwistNumberDisplay::updateMaxNum(int n) {
    // For six wheels, 10^11 - 1 and -(10^10 - 1) lie outside the int range, so the limits become
    // 2147483647 and -2147483648.
    _maxNum = std::min(std::pow(10.0, n + 5) - 1, 2147483647.0);
    _minNum = std::max(-(std::pow(10.0, n + 4) - 1), -2147483648.0);
}

void AnimatedVerticalTwistNumberDisplay::init() {
    thousandsDisplay = std::make_shared<VerticalTwistSingleNumberDisplay>(tAtlas);
    thousandsDisplay->setTo(VerticalTwistSingleNumberDisplay::BLANK, false);
    addChild(thousandsDisplay);
    for (int i = 0; i < DIGITS; ++i) {
        auto wheel = std::make_shared<VerticalTwistSingleNumberDisplay>(tAtlas);
        wheel->setTo(0);
        double px = std::floor(wheel->width() / 2);
        double py = std::floor(wheel->height() / 2);
        wheel->setPivot(px, py);
        wheel->setY(py);
        wheel->setX(registration == TOP_LEFT ? px : (registration == TOP_RIGHT ? -px : 0.0));
        addChild(wheel);
        digits.push_back(wheel);
    }
    digitCurrentValue.assign(DIGITS, 0);
    digitStartValue.assign(DIGITS, 0);
    digitFinalValue.assign(DIGITS, 0);
    visibleCount = DIGITS;
    updatePositions();
    _maxSize = {DIGITS * digits[0]->width(), digits[0]->height()};
}

void AnimatedVerticalTwistNumberDisplay::updatePositions() {
    double p = digits[0]->pivotX();
    auto count = static_cast<std::size_t>(std::clamp(visibleCount, 0, DIGITS));
    if (registration == TOP_RIGHT || registration == CENTER) {
        placeDigitsLeftward(digits, count, p, registration == CENTER);
        thousandsDisplay->setX(0);
        return;
    }
    int g = DIGITS % 3 == 0 ? 3 : DIGITS % 3;
    double x = p;
    for (int i = DIGITS - 1; i >= 0; --i) {
        // m is negative within the leftmost group. The m >= 0 test is needed because -1 / 3 and -2
        // / 3 truncate to 0 and would earn a gap. With wheels 20 wide, pivot 10 and the default
        // offsets, x runs 10, 27, 44, then 66, 83, 100, and a suffix wheel of the same width lands
        // at 122.
        int m = DIGITS - 1 - i - g;
        double gap = m >= 0 ? (m / 3 + 1) * thousandsOffset : 0;
        auto& wheel = digits[static_cast<std::size_t>(i)];
        wheel->setX(x + gap);
        x += wheel->width() + digitsSpacingX;
    }
    thousandsDisplay->setX(digits[0]->x() + thousandsDisplay->width() + thousandsOffset + digitsSpacingX);
}

void AnimatedVerticalTwistNumberDisplay::shorten(double v, double& u, double& suffix) const {
    // The larger threshold comes first, since a value above it passes the smaller one too:
    // 25000000 gives 25 with MILLIONS, 9999 stays 9999 with BLANK.
    if (v >= shortenToMegaFrom) {
        u = v / 1000000.0;
        suffix = VerticalTwistSingleNumberDisplay::MILLIONS;
    } else if (v >= shortenToKiloFrom) {
        u = v / 1000.0;
        suffix = VerticalTwistSingleNumberDisplay::THOUSANDS;
    } else {
        u = v;
        suffix = VerticalTwistSingleNumberDisplay::BLANK;
    }
}

void AnimatedVerticalTwistNumberDisplay::setValue(double v) {
    // The wheels have no minus: a negative value would index before the glyph table.
    v = std::max(0.0, v);
    double u = 0;
    double s = 0;
    shorten(v, u, s);
    if (u == _currentValue) {
        return;
    }
    thousandsDisplay->setTo(s);
    currentThousandsValue = startThousandsValue = finalThousandsValue = s;
    auto k = static_cast<std::int64_t>(std::trunc(u));
    double frac = u - std::floor(u);
    bool carry = true;
    for (int i = 0; i < DIGITS; ++i) {
        double position = 0;
        if (k != 0) {
            // The fraction turns the ones wheel, and a higher wheel only while those below it
            // stand at 9: 199.5 gives 9.5, 9.5 and 1.5 from the ones up. A shortened value drops
            // its fraction, so 12345 rests at 2 and 1.
            position = double(k % 10) + (carry && s == VerticalTwistSingleNumberDisplay::BLANK ? frac : 0.0);
            if (k % 10 != 9) {
                carry = false;
            }
            k /= 10;
        }
        digitCurrentValue[static_cast<std::size_t>(i)] = position;
        digits[static_cast<std::size_t>(i)]->setTo(position);
    }
    _currentValue = u;
    currentAnimValue = u;
    _animating = false;
}

void AnimatedVerticalTwistNumberDisplay::animateValue(double v, double duration) {
    v = std::max(0.0, v);
    double u = 0;
    double s = 0;
    shorten(v, u, s);
    if (currentThousandsValue != s) {
        startThousandsValue = currentThousandsValue;
        finalThousandsValue = s;
    }
    startAnimValue = currentAnimValue;
    finalAnimValue = u;
    totalDuration_ = duration;
    currentDuration = 0;
    _currentValue = u;
    double difference = std::abs(finalAnimValue - startAnimValue);
    if (scaleDurationOnBigDifference && difference > scaleFrom) {
        // The difference is in shortened units: 2500 adds sqrt(2500) * 0.01 = 0.5, so a duration
        // of 1.5 becomes 2.0.
        totalDuration_ += std::sqrt(difference) * 0.01;
    }
    double k = std::trunc(u);
    for (int i = 0; i < DIGITS; ++i) {
        auto index = static_cast<std::size_t>(i);
        digitStartValue[index] = digitCurrentValue[index];
        // The target is the whole number down to this place, not a single digit: 250 gives 250,
        // 25, 2, then zeros. Lower wheels therefore make more turns on the way.
        digitFinalValue[index] = k;
        k = k < 1 ? 0 : std::trunc(k / 10);
    }
    _animating = true;
    animProgress = 0;
    if (_defaultJuggler) {
        if (auto self = std::dynamic_pointer_cast<platform::IAnimatable>(sharedFromThis())) {
            _defaultJuggler->add(self);
        }
    }
}

void AnimatedVerticalTwistNumberDisplay::advanceTime(double time) {
    if (!_animating) {
        return;
    }
    currentDuration += time;
    // A duration of zero or less counts as finished, which avoids the division and lands on the
    // target at the first tick.
    double r = totalDuration_ > 0 ? currentDuration / totalDuration_ : 1.0;
    currentAnimValue = (finalAnimValue - startAnimValue) * animProgress + startAnimValue;
    r = std::min(r, 1.0);
    animProgress = mTransitionFunc ? mTransitionFunc(r) : r;
    for (int i = 0; i < DIGITS; ++i) {
        auto index = static_cast<std::size_t>(i);
        if (digitCurrentValue[index] != digitFinalValue[index]) {
            double position =
                (digitFinalValue[index] - digitStartValue[index]) * animProgress + digitStartValue[index];
            digitCurrentValue[index] = position;
            // digitCurrentValue keeps the unreduced position, to be compared with the target; the
            // wheel gets the remainder, so 125.5 shows as 5.5, halfway from 5 to 6.
            digits[index]->setTo(std::fmod(position, 10.0));
        }
    }
    if (currentThousandsValue != finalThousandsValue) {
        currentThousandsValue =
            (finalThousandsValue - startThousandsValue) * animProgress + startThousandsValue;
        // Passing false lets the glyph after 10 be 11 instead of 0, so the suffix can roll from
        // blank to the thousands letter.
        thousandsDisplay->setTo(currentThousandsValue, false);
    }
    if (r >= 1) {
        _animating = false;
        currentAnimValue = finalAnimValue;
        leaveJuggler();
    }
}

void AnimatedVerticalTwistNumberDisplay::leaveJuggler() {
    if (_defaultJuggler) {
        if (auto self = std::dynamic_pointer_cast<platform::IAnimatable>(sharedFromThis())) {
            _defaultJuggler->remove(self);
        }
    }
}

std::string AnimatedVerticalTwistNumberDisplay::getStringFromInt(int value) const {
    // The integer divisions below cut instead of rounding: 12999 gives "12K". A negative value is
    // under both default thresholds and keeps its digits, although the wheels show it as 0.
    std::int64_t v = std::min<std::int64_t>(value, static_cast<std::int64_t>(_maxNum));
    std::string suffix;
    if (v >= shortenToMegaFrom) {
        v /= 1000000;
        suffix = _useUpperCaseForShortNum ? "M" : "m";
    } else if (v >= shortenToKiloFrom) {
        v /= 1000;
        suffix = _useUpperCaseForShortNum ? "K" : "k";
    }
    return std::to_string(v) + suffix;
}

void AnimatedVerticalTwistNumberDisplay::setDefaultJuggler(platform::Juggler* juggler) {
    // Must come before the assignment, because leaveJuggler removes the display from whatever
    // _defaultJuggler points to. The new juggler is joined by the next animateValue.
    leaveJuggler();
    _defaultJuggler = juggler;
}

void AnimatedVerticalTwistNumberDisplay::setUseUpperCaseForShortNum(bool value) {
    _useUpperCaseForShortNum = value;
    thousandsDisplay->setUseUpperCase(value);
}

void AnimatedVerticalTwistNumberDisplay::dispose() {
    if (disposed()) {
        return;
    }
    // The juggler may hold the last reference, so this one keeps the object alive until the base
    // dispose has returned.
    auto keep = sharedFromThis();
    leaveJuggler();
    _animating = false;
    for (auto& wheel : digits) {
        wheel->removeFromParent(true);
    }
    digits.clear();
    if (thousandsDisplay) {
        thousandsDisplay->removeFromParent(true);
        thousandsDisplay.reset();
    }
    platform::Sprite::dispose();
}

} // namespace veske
