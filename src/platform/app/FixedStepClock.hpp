#pragma once

#include <cstdint>

namespace platform {

// Turns presented frames of any length into a whole number of fixed updates, so the game runs the
// same number of updates per second whatever the display's refresh rate. Counts in integer
// nanoseconds against the total elapsed time, so rounding never accumulates into drift.
class FixedStepClock {
public:
    explicit FixedStepClock(double updatesPerSecond = 60.0, int maxCatchUp = 8);

    // Adds elapsed real time and returns how many updates are now due.
    int advance(std::int64_t elapsedNanoseconds);

    // Real time still to pass before the next update is due (0 when one is due now).
    std::int64_t nanosecondsToNextUpdate() const;

    void setRate(double updatesPerSecond);
    double rate() const { return _rate; }
    double stepSeconds() const { return 1.0 / _rate; }
    std::int64_t updatesDone() const { return _done; }

private:
    double _rate;
    int _maxCatchUp;
    std::int64_t _elapsedNs = 0;
    std::int64_t _done = 0;
};

} // namespace platform
