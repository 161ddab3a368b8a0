#pragma once

#include "platform/app/App.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/framework/State.hpp"
#include "platform/tween/Juggler.hpp"

#include <memory>

namespace veske {

// What objects of a level read of its time: the simulation clock (simulation ticks: every level
// update adds the level's speed scale) and the level's own animation clock, which runs its tweens,
// delayed calls, animations and particles and is cleared with the level.
class ILevelClock {
public:
    virtual ~ILevelClock() = default;
    virtual double currentSimulationTime() const = 0;
    virtual const std::shared_ptr<platform::Juggler>& juggler() const = 0;
};

inline ILevelClock* levelClockOf(platform::State* state) {
    return dynamic_cast<ILevelClock*>(state);
}

// Where an object registers what it animates: its level's clock when it has one, else the app's
// default clock. Holds the level's clock weakly.
class AnimationClockRef {
public:
    AnimationClockRef() = default;
    explicit AnimationClockRef(std::shared_ptr<platform::Juggler> juggler)
        : _level(juggler), _hasLevel(juggler != nullptr) {}

    // The clock of `state` (a level), else of the engine's current state, else the app's.
    static AnimationClockRef of(platform::State* state) {
        if (state == nullptr) {
            if (auto* engine = platform::Engine::instance()) {
                state = engine->state().get();
            }
        }
        if (auto* clock = levelClockOf(state); clock && clock->juggler()) {
            return AnimationClockRef(clock->juggler());
        }
        return {};
    }

    // Nullptr when the level's clock is gone, or there is neither a level nor an app.
    platform::Juggler* get() const {
        if (_hasLevel) {
            auto j = _level.lock();
            return j.get();
        }
        auto* app = platform::App::current();
        return app ? &app->juggler() : nullptr;
    }

private:
    std::weak_ptr<platform::Juggler> _level;
    bool _hasLevel = false;
};

} // namespace veske
