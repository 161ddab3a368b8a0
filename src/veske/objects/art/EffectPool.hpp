#pragma once

#include "platform/framework/State.hpp"
#include "veske/objects/art/OneShotEffect.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace veske {

// One kind of one-shot effect, played again and again in a level: an effect that has ended stays in
// the state, hidden, and plays the next time, so a match makes each effect once rather than at every
// kick or hit. `make` builds a new one (name, group, atlas) when all of them are playing.
class EffectPool {
public:
    using Factory = std::function<std::shared_ptr<OneShotEffect>()>;

    explicit EffectPool(Factory make) : _make(std::move(make)) {}
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;
    ~EffectPool() { clear(); }

    // Plays an effect of the pool at (x, y) in `state`, mirrored when `inverted`.
    std::shared_ptr<OneShotEffect> play(platform::State& state, double x, double y, bool inverted = false);
    // Makes `count` effects in `state` ahead of their first play, hidden and waiting.
    void reserve(platform::State& state, int count);
    // Lets the effects go: the idle ones are killed, the playing ones end as plain effects.
    void clear();

private:
    Factory _make;
    std::vector<std::weak_ptr<OneShotEffect>> _effects;
};

} // namespace veske
