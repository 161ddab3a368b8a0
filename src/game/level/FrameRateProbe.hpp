#pragma once

#include "platform/app/Timer.hpp"
#include "platform/state/RunState.hpp"

#include <functional>
#include <memory>

namespace rinkmash {

// Counts the frames the display shows over 5 s of play (ten ticks of 500 ms) and reports their
// average per second. A display that shows fewer than 50 makes the match drop the runtime to 30
// updates a second with a doubled simulation speed, so that play keeps its pace on a slow device.
//
// The last average is kept for the rest of the run, never saved: later matches probe again while
// it is above 25 (or not measured yet) and skip the probe once it is 25 or less.
class FrameRateProbe {
public:
    static constexpr double TICK_MS = 500;
    static constexpr int TICKS = 10;
    static constexpr double NOT_MEASURED = -1;
    // Below this average the display counts as slow.
    static constexpr double SLOW_BELOW = 50;
    // At or below this stored average no later match probes.
    static constexpr double PROBE_ABOVE = 25;
    // The runtime's update rate on a slow display.
    static constexpr double LOW_FRAME_RATE = 30;

    static double storedAverage() { return _storedAverage; }
    static void setStoredAverage(double average) { _storedAverage = average; }
    // Whether a match about to start should probe, given the stored average.
    static bool wanted(double storedAverage) {
        return storedAverage == NOT_MEASURED || storedAverage > PROBE_ABOVE;
    }
    static bool isSlow(double average) { return average < SLOW_BELOW; }
    // Frames counted over the whole probe, per second.
    static double averageOf(int frames) { return frames / (TICK_MS * TICKS / 1000.0); }

    using Complete = std::function<void(double average)>;
    // The timer runs on `queue` (the app's when null); `onComplete` runs once, after the tenth tick.
    FrameRateProbe(platform::TimerQueue* queue, Complete onComplete);

    // One frame shown. Counted whether or not the timer runs, until the probe has completed.
    void frameShown();
    void start();
    // Stops the timer; the count goes on.
    void stop();
    // A fresh 5 s measurement: the count back to 0, the timer reset and started. Nothing once the
    // probe has completed.
    void restart();

    int frames() const { return _frames; }
    bool running() const { return _timer->running(); }
    bool completed() const { return _completed; }

private:
    struct FrameRateStoredAverage {
        static double initial() { return NOT_MEASURED; }
    };
    static constexpr platform::RunValue<double, FrameRateStoredAverage> _storedAverage{};

    std::unique_ptr<platform::Timer> _timer;
    Complete _onComplete;
    int _frames = 0;
    bool _completed = false;
};

} // namespace rinkmash
