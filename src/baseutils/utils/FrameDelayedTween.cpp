/*
 * Holds a tween back by swallowing its first calls to advanceTime, counted down in a per-run
 * counter that reset and setFrameDelay refill from the configured delay.
 */
#include "baseutils/utils/FrameDelayedTween.hpp"

namespace baseutils {

FrameDelayedTween::FrameDelayedTween(platform::TweenTarget target, double time, int frameDelay,
                                     platform::Transition transition)
    : platform::Tween(std::move(target), time, std::move(transition)), _frameDelay(frameDelay),
      _currentFrameDelay(frameDelay) {}

platform::Tween& FrameDelayedTween::reset(platform::TweenTarget target, double time,
                                          platform::Transition transition) {
    _currentFrameDelay = _frameDelay;
    return platform::Tween::reset(std::move(target), time, std::move(transition));
}

// With a delay of 2, the first two calls only lower the counter, and the third is the first to
// move the tween.
void FrameDelayedTween::advanceTime(double time) {
    if (_currentFrameDelay > 0) {
        --_currentFrameDelay;
        return;
    }
    platform::Tween::advanceTime(time);
}

void FrameDelayedTween::setFrameDelay(int frames) {
    _frameDelay = frames;
    _currentFrameDelay = frames;
}

} // namespace baseutils
