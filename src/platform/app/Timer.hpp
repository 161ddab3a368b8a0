#pragma once

#include "platform/app/TimerQueue.hpp"
#include "platform/signals/Signal.hpp"

#include <cstdint>

namespace platform {

// A repeating timer: fires onTimer every `delayMs` until it has fired `repeatCount` times
// (0 = forever), then onTimerComplete. Runs on the app's timer queue unless given another.
class Timer {
public:
    explicit Timer(double delayMs, int repeatCount = 0, TimerQueue* queue = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    bool running() const { return _id != 0; }
    int currentCount() const { return _count; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int n) { _repeatCount = n; }
    double delay() const { return _delayMs; }
    void setDelay(double ms);

    Signal<int> onTimer;
    Signal<> onTimerComplete;

private:
    void fire();

    double _delayMs;
    int _repeatCount;
    int _count = 0;
    std::uint32_t _id = 0;
    TimerQueue* _queue;
};

} // namespace platform
