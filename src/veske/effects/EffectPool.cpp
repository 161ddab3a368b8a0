/*
 * Stores spare effect records and wrappers in two lists belonging to the current run state, so
 * changing the run state changes the pool in use. Taking from an empty list makes a new default
 * object, so callers need not fill the pool first. The plain getters return whatever values the
 * object last held, while the Init variants overwrite them all.
 */
#include "veske/effects/EffectPool.hpp"

#include "platform/state/RunState.hpp"

namespace veske {

std::vector<Effect>& EffectPool::effects() {
    // Each accessor declares its own local Block. The two are distinct types despite the shared
    // name, so the lookup by type keeps the lists apart.
    struct Block {
        std::vector<Effect> value;
    };
    return platform::RunState::current().get<Block>().value;
}

std::vector<AppliedEffect>& EffectPool::appEffects() {
    struct Block {
        std::vector<AppliedEffect> value;
    };
    return platform::RunState::current().get<Block>().value;
}

void EffectPool::release(const Effect& effect) {
    effects().push_back(effect);
}

Effect EffectPool::get() {
    auto& list = effects();
    if (list.empty()) {
        return Effect();
    }
    Effect e = std::move(list.back());
    // The moved-from element must be popped, or it would be handed out again.
    list.pop_back();
    return e;
}

Effect EffectPool::getInit(unsigned effectType, double modifier, double duration, double cooldownTimeTicks,
                           platform::Value modifier2, int objectType) {
    Effect e = get();
    // Overwrites all six fields, so nothing from the record's earlier use remains.
    e.init(effectType, modifier, duration, cooldownTimeTicks, std::move(modifier2), objectType);
    return e;
}

void EffectPool::fillPool(int amount) {
    // Adds to what is already there rather than filling up to a total; zero or a negative amount
    // adds nothing.
    for (int i = 0; i < amount; ++i) {
        effects().emplace_back();
    }
}

void EffectPool::clearPools() {
    effects().clear();
    appEffects().clear();
}

void EffectPool::releaseAppEff(AppliedEffect& applied) {
    if (applied.effect) {
        release(*applied.effect);
    }
    // Emptied before it is stored, so the record just released is not also kept inside the pooled
    // wrapper. The caller's wrapper is left empty too.
    applied.effect.reset();
    appEffects().push_back(applied);
}

AppliedEffect EffectPool::getAppEff() {
    auto& list = appEffects();
    if (list.empty()) {
        return AppliedEffect();
    }
    AppliedEffect a = std::move(list.back());
    list.pop_back();
    return a;
}

AppliedEffect EffectPool::getAppEffInit(std::optional<Effect> effect, int affectedObjectIndex,
                                        double nextApplyTime) {
    AppliedEffect a = getAppEff();
    a.init(std::move(effect), affectedObjectIndex, nextApplyTime);
    return a;
}

void EffectPool::fillAppEffPool(int amount) {
    for (int i = 0; i < amount; ++i) {
        appEffects().emplace_back();
    }
}

std::size_t EffectPool::numFreeEffects() {
    return effects().size();
}
std::size_t EffectPool::numFreeAppEffects() {
    return appEffects().size();
}

void AppliedEffect::releaseToPool() {
    EffectPool::releaseAppEff(*this);
}

} // namespace veske
