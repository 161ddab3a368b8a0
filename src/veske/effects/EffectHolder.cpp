/*
 * Holds a list of effect records and passes them on, either to a receiver or into another holder.
 * Additions go through the virtual addEffect, so a subclass's rules also cover replacing, updating
 * and copying. Records removed from the list go to the pool, and after destroy the base addEffect
 * ignores new ones.
 */
#include "veske/effects/EffectHolder.hpp"

#include "veske/effects/EffectPool.hpp"
#include "veske/effects/EffectReceiver.hpp"

#include <algorithm>

namespace veske {

EffectHolder::EffectHolder(std::string name) : _name(std::move(name)) {}

// Records still held here simply die with the list; only removeEffects, also called by destroy,
// gives them to the pool.
EffectHolder::~EffectHolder() = default;

void EffectHolder::applyEffects(EffectReceiver* receiver, int objectIndex,
                                std::optional<platform::PhysVec2> position) {
    // Checked once at the start: disabling or destroying the holder during the loop does not stop
    // the remaining records.
    if (!_effectsEnabled || _destroyed) {
        return;
    }
    // A receiver may change this holder while it acts; go over the records as they were.
    const std::vector<Effect> records = _effects;
    for (const Effect& e : records) {
        // The hook comes first in the condition, so it runs for each record even when there is no
        // receiver.
        if (applyGlobalEffect(e, objectIndex, position) && receiver != nullptr) {
            receiver->applyEffect(e, objectIndex, position);
        }
    }
}

bool EffectHolder::applyGlobalEffect(const Effect&, int, std::optional<platform::PhysVec2>) {
    return true;
}

void EffectHolder::addEffect(const Effect& effect) {
    if (_destroyed) {
        return;
    }
    _effects.push_back(effect);
}

void EffectHolder::addPoolEffect(unsigned effectType, double modifier, double duration,
                                 double cooldownTimeTicks, platform::Value modifier2, int objectType) {
    addEffect(EffectPool::getInit(effectType, modifier, duration, cooldownTimeTicks, std::move(modifier2),
                                  objectType));
}

void EffectHolder::setEffect(const std::optional<Effect>& effect) {
    // Copy first: the record given may be one of ours.
    std::optional<Effect> keep = effect;
    removeEffects();
    if (keep) {
        addEffect(*keep);
    }
}

void EffectHolder::updateEffect(const Effect& effect) {
    // Only the first record of the type is updated; later duplicates keep their values.
    auto it = std::find_if(_effects.begin(), _effects.end(),
                           [&](const Effect& e) { return e.effectType == effect.effectType; });
    if (it == _effects.end()) {
        addEffect(effect.getPoolCopy());
        return;
    }
    it->duration = effect.duration;
    it->modifier = effect.modifier;
    it->modifier2 = effect.modifier2.clone();
    it->cooldownTime = effect.cooldownTime;
    it->objectType = effect.objectType;
}

bool EffectHolder::hasEffect(unsigned type) const {
    return std::any_of(_effects.begin(), _effects.end(),
                       [&](const Effect& e) { return e.effectType == type; });
}

std::unique_ptr<EffectHolder> EffectHolder::copy(std::string name) const {
    // The result is a base holder even when this object is of a derived class.
    auto holder = std::make_unique<EffectHolder>(std::move(name));
    copyEffectsTo(*holder);
    holder->setEffectsEnabled(_effectsEnabled);
    return holder;
}

void EffectHolder::copyEffectsTo(EffectHolder& destination) const {
    // The destination may be this very holder; appending to the list while iterating over it would
    // invalidate the loop.
    const std::vector<Effect> records = _effects;
    for (const Effect& e : records) {
        destination.addEffect(e.getPoolCopy());
    }
}

void EffectHolder::removeEffects() {
    while (!_effects.empty()) {
        // The pool takes its copy before the record is popped.
        EffectPool::release(_effects.back());
        _effects.pop_back();
    }
}

void EffectHolder::destroy() {
    if (_destroyed) {
        return;
    }
    removeEffects();
    _destroyed = true;
}

} // namespace veske
