#pragma once

#include "platform/app/TimerQueue.hpp"
#include "platform/framework/State.hpp"
#include "veske/objects/PositionHandle.hpp"

#include <memory>

namespace rinkmash {

class Ball;
class VeskPlayer;

// What the objects of a match see of their level: the read-only view the computer player gets
// (puck, both characters, size, score) and the few things the puck and the characters ask of it.
class ILevel {
public:
    virtual ~ILevel() = default;

    virtual std::shared_ptr<Ball> ball() const = 0;
    virtual std::shared_ptr<VeskPlayer> player_1() const = 0;
    virtual std::shared_ptr<VeskPlayer> player_2() const = 0;
    virtual int levelWidth() const = 0;
    virtual int levelHeight() const = 0;
    virtual int player_1Score() const = 0;
    virtual int player_2Score() const = 0;

    // The y of the ice.
    virtual int floorY() const = 0;
    virtual bool isCupMatch() const { return false; }
    // The fart cloud follows `emitter` while on (the characters' fart, with the power-up states).
    virtual void setFartState(const veske::PositionHandle& emitter, bool state) {
        (void)emitter;
        (void)state;
    }
    // Where the match's one-shot timers run; none for the app's own queue.
    virtual platform::TimerQueue* timerQueue() const { return nullptr; }

    // The match level that `state` is, if it is one.
    static ILevel* of(platform::State* state) { return dynamic_cast<ILevel*>(state); }
};

} // namespace rinkmash
