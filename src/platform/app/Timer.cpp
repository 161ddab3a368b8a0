/*
 * Counts the ticks of one repeating entry in a TimerQueue and passes them on as signals. A nonzero
 * _id means the entry is in the queue; its callback holds this object's address, so the destructor
 * must remove it, and the queue must outlive the timer.
 */
#include "platform/app/Timer.hpp"

#include "platform/app/App.hpp"
#include "platform/error/Error.hpp"

namespace platform {

Timer::Timer(double delayMs, int repeatCount, TimerQueue* queue)
    : _delayMs(delayMs), _repeatCount(repeatCount), _queue(queue) {
    if (_queue == nullptr) {
        App* app = App::current();
        if (app == nullptr) {
            throw UninitializedError("Timer needs a running App or a timer queue");
        }
        _queue = &app->timers();
    }
    if (delayMs < 0) {
        throw RangeError("Timer delay must not be negative");
    }
}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (_id != 0) {
        return;
    }
    _id = _queue->setInterval(_delayMs, [this] { fire(); });
}

void Timer::stop() {
    if (_id != 0) {
        _queue->clear(_id);
        _id = 0;
    }
}

void Timer::reset() {
    stop();
    _count = 0;
}

void Timer::setDelay(double ms) {
    bool wasRunning = running();
    stop();
    // The queue took the old delay at start(), so a running timer is re-registered; its count is
    // kept.
    _delayMs = ms;
    if (wasRunning) {
        start();
    }
}

void Timer::fire() {
    ++_count;
    bool done = _repeatCount > 0 && _count >= _repeatCount;
    // Stopped before dispatching, so listeners of the last tick see running() as false.
    if (done) {
        stop();
    }
    onTimer.dispatch(_count);
    if (done) {
        onTimerComplete.dispatch();
    }
}

} // namespace platform
