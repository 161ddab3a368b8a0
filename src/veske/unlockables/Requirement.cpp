/*
 * Tests one named value of a statistics holder against a rule and measures how far it has come
 * from a start value. checkUnlocked sets the latch, while getUnlockedProgress reads the live value
 * without latching and reports full once the latch is set. Progress can therefore already read
 * full while unlocked() is still false, until the next check. A missing holder or property counts
 * as not met and as no progress.
 */
#include "veske/unlockables/Requirement.hpp"

#include "veske/unlockables/ActivationRule.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

namespace veske {

namespace {

// A Boolean counts as 1 or 0. On false, for NaN or another kind of value, out must not be used.
bool numberOf(const platform::Value& value, double& out) {
    if (value.isNumber()) {
        out = value.asNumber();
        return !std::isnan(out);
    }
    if (value.isBool()) {
        out = value.asBool() ? 1.0 : 0.0;
        return true;
    }
    return false;
}

// The bound of 1e15 keeps values where a double holds integers exactly and the cast to a 64-bit
// integer is defined.
bool isWhole(double v) {
    return std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e15;
}

} // namespace

Requirement::Requirement(std::shared_ptr<const IStatHolder> statHolder, std::string propertyName_,
                         int activationRule_, double activationValue_, double startValue_)
    : propertyName(std::move(propertyName_)), startValue(startValue_), activationValue(activationValue_),
      activationRule(activationRule_), _statHolder(std::move(statHolder)) {}

bool Requirement::ruleMet(const platform::Value& value) const {
    // Handled before the numeric conversion, since this rule ignores activationValue.
    if (activationRule == ActivationRule::IS_TRUE) {
        if (value.isBool()) {
            return value.asBool();
        }
        return value.isNumber() && value.asNumber() != 0 && !std::isnan(value.asNumber());
    }
    double v = 0;
    if (!numberOf(value, v)) {
        return false;
    }
    switch (activationRule) {
    case ActivationRule::EQUALS_TO:
        return v == activationValue;
    case ActivationRule::GREATER_THAN:
        return v > activationValue;
    case ActivationRule::LESS_THAN:
        return v < activationValue;
    case ActivationRule::GREATER_OR_EQUALS_TO:
        return v >= activationValue;
    case ActivationRule::LESS_OR_EQUALS_TO:
        return v <= activationValue;
    default:
        // An unknown rule number is never met.
        return false;
    }
}

bool Requirement::checkUnlocked(bool) {
    if (!_statHolder) {
        return false;
    }
    if (_unlocked) {
        return true;
    }
    std::optional<platform::Value> value = _statHolder->statValue(propertyName);
    if (!value) {
        return false;
    }
    if (ruleMet(*value)) {
        _unlocked = true;
    }
    return _unlocked;
}

UnlockProgress Requirement::getUnlockedProgress() const {
    if (_unlocked) {
        return UnlockProgress::full();
    }
    if (!_statHolder) {
        return UnlockProgress::none();
    }
    std::optional<platform::Value> value = _statHolder->statValue(propertyName);
    if (!value) {
        return UnlockProgress::none();
    }
    if (value->isBool()) {
        return value->asBool() ? UnlockProgress::full() : UnlockProgress::none();
    }
    double v = 0;
    if (!numberOf(*value, v)) {
        return UnlockProgress::none();
    }
    // No distance to measure here, and the division below would be by zero.
    if (activationValue == startValue) {
        return ruleMet(*value) ? UnlockProgress::full() : UnlockProgress::none();
    }
    if (isWhole(v) && isWhole(startValue) && isWhole(activationValue)) {
        std::int64_t num = static_cast<std::int64_t>(v) - static_cast<std::int64_t>(startValue);
        std::int64_t den = static_cast<std::int64_t>(activationValue) - static_cast<std::int64_t>(startValue);
        // A target below the start gives a negative span, but of() needs a positive den. Start 10,
        // target 4 and value 7 give -3 / -6, turned into 3 / 6 and reduced to 1 / 2.
        if (den < 0) {
            num = -num;
            den = -den;
        }
        return UnlockProgress::of(num, den);
    }
    return UnlockProgress::fromRatio((v - startValue) / (activationValue - startValue));
}

} // namespace veske
