#pragma once

#include "platform/tween/Tween.hpp"

namespace baseutils {

// A tween that stands still for a number of frames after it was added to its juggler (or reset)
// and then runs its full time. The time of the waiting frames is dropped, not saved for later: a
// window's opening tween thus starts once the frames that build the window have passed.
class FrameDelayedTween : public platform::Tween {
public:
    FrameDelayedTween(platform::TweenTarget target, double time, int frameDelay = 2,
                      platform::Transition transition = {});

    platform::Tween& reset(platform::TweenTarget target, double time,
                           platform::Transition transition = {}) override;
    void advanceTime(double time) override;

    int frameDelay() const { return _frameDelay; }
    // Also sets the frames still to wait.
    void setFrameDelay(int frames);
    int currentFrameDelay() const { return _currentFrameDelay; }

private:
    int _frameDelay;
    int _currentFrameDelay;
};

} // namespace baseutils
