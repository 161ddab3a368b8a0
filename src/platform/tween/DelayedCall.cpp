#include "platform/tween/DelayedCall.hpp"

#include "platform/error/Error.hpp"

#include <cmath>
#include <memory>

namespace platform {

namespace {
// As for tweens: summed frame times fall a rounding error short of the delay.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

DelayedCall::DelayedCall(std::function<void()> fn, double delay) : _fn(std::move(fn)), _delay(delay) {
    if (!_fn) {
        throw ArgumentError("a delayed call needs a function");
    }
    if (std::isnan(delay) || delay < 0.0) {
        throw ArgumentError("a delayed call's delay must be 0 seconds or more");
    }
}

void DelayedCall::advanceTime(double seconds) {
    if (_complete) {
        return;
    }
    if (seconds > 0.0) {
        _currentTime += seconds;
    }
    if (_currentTime < _delay - kTimeEpsilon) {
        return;
    }
    _complete = true;
    // Moved out first: the call may cancel this very call, or drop the last reference to it.
    auto fn = std::move(_fn);
    _fn = nullptr;
    fn();
}

void DelayedCall::cancel() {
    _complete = true;
    _fn = nullptr;
}

} // namespace platform
