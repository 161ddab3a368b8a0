#include "platform/app/FixedStepClock.hpp"

#include <cmath>

namespace platform {

FixedStepClock::FixedStepClock(double updatesPerSecond, int maxCatchUp)
    : _rate(updatesPerSecond), _maxCatchUp(maxCatchUp) {}

void FixedStepClock::setRate(double updatesPerSecond) {
    // Restart the count so a new rate does not retroactively owe (or forgive) updates.
    _rate = updatesPerSecond;
    _elapsedNs = 0;
    _done = 0;
}

int FixedStepClock::advance(std::int64_t elapsedNanoseconds) {
    if (elapsedNanoseconds > 0) {
        _elapsedNs += elapsedNanoseconds;
    }
    // A tiny epsilon keeps 1/144 s * 144 from landing a hair below a whole second.
    auto target = static_cast<std::int64_t>(
        std::floor(static_cast<long double>(_elapsedNs) * _rate / 1e9L + 1e-9L));
    std::int64_t due = target - _done;
    if (due > _maxCatchUp) {
        // After a long stall, skip ahead instead of running a burst of catch-up updates.
        _done = target - _maxCatchUp;
        due = _maxCatchUp;
    }
    _done += due;
    return static_cast<int>(due);
}

std::int64_t FixedStepClock::nanosecondsToNextUpdate() const {
    // The same epsilon as advance(): update n is due once elapsed * rate / 1e9 + 1e-9 reaches n.
    auto next = static_cast<long double>(_done + 1);
    auto dueNs = static_cast<std::int64_t>(std::ceil((next - 1e-9L) * 1e9L / _rate));
    return dueNs > _elapsedNs ? dueNs - _elapsedNs : 0;
}

} // namespace platform
