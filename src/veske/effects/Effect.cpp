/*
 * Fills, copies and compares effect records, and converts their extra value to and from a
 * 2-vector. Construction and pooled copies both end in init, so a duration is cut to a whole
 * number in one place. Copies clone the extra value, which keeps a change inside one record's
 * value from reaching another.
 */
#include "veske/effects/Effect.hpp"

#include "veske/effects/EffectPool.hpp"

#include <cmath>
#include <limits>

namespace veske {

namespace {
int wholeDuration(double duration) {
    // Positive infinity becomes the largest int; negative infinity and NaN become 0, as NaN fails
    // the comparison. Finite values lose their fraction: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(duration)) {
        return duration > 0 ? std::numeric_limits<int>::max() : 0;
    }
    return static_cast<int>(std::trunc(duration));
}
} // namespace

Effect::Effect(unsigned effectType_, double modifier_, double duration_, double cooldownTimeTicks,
               platform::Value modifier2_, int objectType_) {
    init(effectType_, modifier_, duration_, cooldownTimeTicks, std::move(modifier2_), objectType_);
}

void Effect::init(unsigned effectType_, double modifier_, double duration_, double cooldownTimeTicks,
                  platform::Value modifier2_, int objectType_) {
    effectType = effectType_;
    modifier = modifier_;
    duration = wholeDuration(duration_);
    cooldownTime = cooldownTimeTicks;
    modifier2 = std::move(modifier2_);
    objectType = objectType_;
}

Effect Effect::getCopy() const {
    Effect copy = *this;
    // The member-wise copy above is not relied on for this value; the clone replaces it.
    copy.modifier2 = modifier2.clone();
    return copy;
}

Effect Effect::getPoolCopy() const {
    return EffectPool::getInit(effectType, modifier, duration, cooldownTime, modifier2.clone(), objectType);
}

void Effect::releaseToPool() const {
    EffectPool::release(*this);
}

platform::Value Effect::vector(double x, double y) {
    return platform::Value::array({x, y});
}

std::optional<platform::PhysVec2> Effect::toVector(const platform::Value& value) {
    // Elements after the second are ignored, so [3, 4, 9] gives (3, 4). Coordinates are narrowed
    // to float.
    if (value.isList() && value.size() >= 2 && value.at(0).isNumber() && value.at(1).isNumber()) {
        return platform::PhysVec2{static_cast<float>(value.at(0).asNumber()),
                                  static_cast<float>(value.at(1).asNumber())};
    }
    if (value.isObject() && value.get("x").isNumber() && value.get("y").isNumber()) {
        return platform::PhysVec2{static_cast<float>(value.get("x").asNumber()),
                                  static_cast<float>(value.get("y").asNumber())};
    }
    return std::nullopt;
}

bool Effect::operator==(const Effect& other) const {
    // Numbers are compared exactly, with no tolerance, so a NaN modifier makes a record unequal
    // even to itself.
    return effectType == other.effectType && duration == other.duration &&
           cooldownTime == other.cooldownTime && modifier == other.modifier &&
           objectType == other.objectType && modifier2 == other.modifier2;
}

} // namespace veske
