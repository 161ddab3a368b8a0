#pragma once

#include "platform/tween/IAnimatable.hpp"

#include <functional>

namespace platform {

// Calls a function once, when `delay` seconds of juggler time have passed. Once it fired or was
// cancelled it is complete, holds no function any more, and its juggler drops it.
class DelayedCall : public IAnimatable {
public:
    DelayedCall(std::function<void()> fn, double delay);

    void advanceTime(double seconds) override;
    // It will never fire; harmless after it fired.
    void cancel();

    bool isComplete() const { return _complete; }
    double delay() const { return _delay; }
    double currentTime() const { return _currentTime; }

private:
    std::function<void()> _fn;
    double _delay;
    double _currentTime = 0.0;
    bool _complete = false;
};

} // namespace platform
