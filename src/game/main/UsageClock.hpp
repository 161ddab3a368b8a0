#pragma once

namespace rinkmash {

// The saved usage clock counts whole minutes of running time, tested once a minute: a frame past
// the next increment adds the whole minutes since the last one (at least one), so a long pause adds
// all the minutes that passed meanwhile.
class UsageClock {
public:
    static constexpr double MINUTE_MS = 60000.0;

    // The minutes to add at a frame t milliseconds after the app started (usually 0).
    int tick(double t);

    double lastIncrement() const { return _last; }
    double nextIncrement() const { return _next; }

private:
    double _last = 0.0;
    double _next = MINUTE_MS;
};

} // namespace rinkmash
