#pragma once

#include "veske/effects/AppliedEffect.hpp"
#include "veske/effects/Effect.hpp"

#include <cstddef>
#include <vector>

namespace veske {

// Free lists of effect records and applied-effect wrappers, last in first out. Records are values,
// so a record given back stays usable by nobody but the pool: this only saves the making of new
// ones. The lists grow without limit until cleared.
class EffectPool {
public:
    EffectPool() = delete;

    static void release(const Effect& effect);
    // The last record given back, or a new default one.
    static Effect get();
    static Effect getInit(unsigned effectType = Effect::DEFAULT_EFFECT_TYPE, double modifier = 0,
                          double duration = 1, double cooldownTimeTicks = 0, platform::Value modifier2 = {},
                          int objectType = Effect::DEFAULT_OBJECT_TYPE);
    static void fillPool(int amount);
    static void clearPools();

    // Gives the wrapped record to the record list, then the emptied wrapper to its own list.
    static void releaseAppEff(AppliedEffect& applied);
    static AppliedEffect getAppEff();
    static AppliedEffect getAppEffInit(std::optional<Effect> effect = std::nullopt,
                                       int affectedObjectIndex = -1, double nextApplyTime = -1);
    static void fillAppEffPool(int amount);

    static std::size_t numFreeEffects();
    static std::size_t numFreeAppEffects();

private:
    static std::vector<Effect>& effects();
    static std::vector<AppliedEffect>& appEffects();
};

} // namespace veske
