/*
 * Hands out idle effects of one kind before building new ones. The pool holds weak references
 * only, so an entry may expire between plays, and play() drops such entries before it searches.
 */
#include "veske/objects/art/EffectPool.hpp"

#include <algorithm>

namespace veske {

std::shared_ptr<OneShotEffect> EffectPool::play(platform::State& state, double x, double y, bool inverted) {
    std::erase_if(_effects, [](const std::weak_ptr<OneShotEffect>& w) {
        auto e = w.lock();
        return !e || e->destroyed() || e->kill();
    });
    for (const auto& w : _effects) {
        // The lock can't fail here: the erase above has just removed the expired entries.
        auto e = w.lock();
        if (e->state() == &state && !e->playing()) {
            e->setPosition(x, y);
            e->setInverted(inverted);
            e->replay();
            return e;
        }
    }
    auto e = _make();
    e->setReusable(true);
    e->setPosition(x, y);
    e->setInverted(inverted);
    state.add(e);
    _effects.push_back(e);
    return e;
}

void EffectPool::reserve(platform::State& state, int count) {
    for (int i = 0; i < count; ++i) {
        auto e = _make();
        e->setReusable(true);
        e->setVisible(false);
        state.add(e);
        // The reusable flag must be set by now, since park() ends the clip through
        // onAnimComplete(), which kills an effect without it.
        e->park();
        _effects.push_back(e);
    }
}

void EffectPool::clear() {
    for (const auto& w : _effects) {
        if (auto e = w.lock()) {
            e->setReusable(false);
            if (!e->playing()) {
                e->setKill(true);
            }
        }
    }
    _effects.clear();
}

} // namespace veske
