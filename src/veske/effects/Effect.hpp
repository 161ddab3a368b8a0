#pragma once

#include "platform/physics/PhysVec2.hpp"
#include "platform/value/Value.hpp"

#include <optional>

namespace veske {

// What a power-up does, as a small value: which effect, how strong (modifier), how long or how many
// times (duration), how often it repeats (cool-down, in simulation ticks), an extra value
// (modifier2) and at whom it is aimed (objectType). Records are plain values: every holder,
// receiver and list keeps its own copy, so no record is ever shared or given back twice.
//
// The argument order of the constructor and init (type, modifier, duration, cool-down, modifier2,
// target) is not the field order.
class Effect {
public:
    static constexpr unsigned DEFAULT_EFFECT_TYPE = 0;
    static constexpr int DEFAULT_OBJECT_TYPE = 0;
    // Built-in effects that EffectReceiver carries out itself.
    static constexpr unsigned IMPULSE = 1001;   // modifier2: the impulse vector
    static constexpr unsigned EXPLOSION = 1002; // modifier2: the centre point; modifier: the strength

    explicit Effect(unsigned effectType = DEFAULT_EFFECT_TYPE, double modifier = 0, double duration = 1,
                    double cooldownTimeTicks = 0, platform::Value modifier2 = {},
                    int objectType = DEFAULT_OBJECT_TYPE);

    // Overwrites all six values; a fractional duration is cut towards zero.
    void init(unsigned effectType = DEFAULT_EFFECT_TYPE, double modifier = 0, double duration = 1,
              double cooldownTimeTicks = 0, platform::Value modifier2 = {},
              int objectType = DEFAULT_OBJECT_TYPE);

    // A copy whose modifier2 is a copy too.
    Effect getCopy() const;
    // The same values in a record taken from the pool.
    Effect getPoolCopy() const;
    // Gives a copy of this record to the pool.
    void releaseToPool() const;

    // A 2-vector as modifier2 holds it ([x, y]), and back (also from {"x", "y"}); none otherwise.
    static platform::Value vector(double x, double y);
    static std::optional<platform::PhysVec2> toVector(const platform::Value& value);

    // Same six values (modifier2 compared by value).
    bool operator==(const Effect& other) const;

    unsigned effectType = DEFAULT_EFFECT_TYPE;
    int duration = 1;
    double cooldownTime = 0;
    double modifier = 0;
    platform::Value modifier2;
    int objectType = DEFAULT_OBJECT_TYPE;
};

} // namespace veske
