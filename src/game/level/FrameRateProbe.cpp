/*
 * Turns frames counted during a ten-tick timer run into one average and hands it to the listener;
 * once that has happened, start and restart do nothing.
 */
#include "game/level/FrameRateProbe.hpp"

namespace rinkmash {

FrameRateProbe::FrameRateProbe(platform::TimerQueue* queue, Complete onComplete)
    : _timer(std::make_unique<platform::Timer>(TICK_MS, TICKS, queue)), _onComplete(std::move(onComplete)) {
    _timer->onTimerComplete.add([this] {
        _completed = true;
        if (_onComplete) {
            // A copy: the listener may let go of this probe.
            auto done = _onComplete;
            // The completed flag is already set, so nothing the listener calls can resume the
            // count. 300 frames over 5 s give 60.
            done(averageOf(_frames));
        }
    });
}

void FrameRateProbe::frameShown() {
    if (!_completed) {
        ++_frames;
    }
}

void FrameRateProbe::start() {
    if (!_completed) {
        _timer->start();
    }
}

void FrameRateProbe::stop() {
    _timer->stop();
}

void FrameRateProbe::restart() {
    if (_completed) {
        return;
    }
    _frames = 0;
    _timer->reset();
    _timer->start();
}

} // namespace rinkmash
