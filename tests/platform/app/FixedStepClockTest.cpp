#include "platform/app/FixedStepClock.hpp"

#include <gtest/gtest.h>

using platform::FixedStepClock;

// Whatever the presentation rate, a simulated second holds exactly 60 updates.
TEST(FixedStepClock, SixtyUpdatesPerSecondAtAnyPresentationRate) {
    for (int hz : {30, 59, 60, 75, 120, 144, 240}) {
        FixedStepClock clock(60.0);
        std::int64_t frameNs = 1'000'000'000LL / hz;
        std::int64_t remainder = 1'000'000'000LL % hz;
        int updates = 0;
        for (int second = 0; second < 10; ++second) {
            for (int f = 0; f < hz; ++f) {
                // Spread the nanoseconds that do not divide evenly so each second is exact.
                updates += clock.advance(frameNs + (f < remainder ? 1 : 0));
            }
            EXPECT_EQ(updates, 60 * (second + 1)) << hz << " Hz, second " << second;
        }
    }
}

TEST(FixedStepClock, ThirtyHertzRunsTwoUpdatesPerFrame) {
    FixedStepClock clock(60.0);
    // Frames a nanosecond long of 1/30 s never fall short of a boundary.
    for (int f = 0; f < 30; ++f) {
        EXPECT_EQ(clock.advance(1'000'000'000LL / 30 + 1), 2) << "frame " << f;
    }
}

// The desktop loop on a slow display: after the switch a second holds 30 updates, whatever the
// presentation rate.
TEST(FixedStepClock, ThirtyUpdatesPerSecondAfterTheRateIsLowered) {
    for (int hz : {20, 30, 60, 144}) {
        FixedStepClock clock(60.0);
        clock.advance(1'000'000'000LL / 7);
        clock.setRate(30.0);
        std::int64_t frameNs = 1'000'000'000LL / hz;
        std::int64_t remainder = 1'000'000'000LL % hz;
        int updates = 0;
        for (int second = 0; second < 5; ++second) {
            for (int f = 0; f < hz; ++f) {
                updates += clock.advance(frameNs + (f < remainder ? 1 : 0));
            }
            EXPECT_EQ(updates, 30 * (second + 1)) << hz << " Hz, second " << second;
        }
    }
}

TEST(FixedStepClock, LongStallSkipsAheadInsteadOfBursting) {
    FixedStepClock clock(60.0, 8);
    EXPECT_EQ(clock.advance(5'000'000'000LL), 8);
    // Afterwards the rhythm is normal again.
    EXPECT_EQ(clock.advance(1'000'000'000LL / 60 + 1), 1);
}

// The loop sleeps for nanosecondsToNextUpdate(): a hair less brings no update, exactly that brings one.
TEST(FixedStepClock, TheNextUpdateIsDueExactlyWhenItSays) {
    for (double rate : {60.0, 30.0, 144.0, 0.001}) {
        SCOPED_TRACE(rate);
        FixedStepClock clock(rate);
        clock.advance(3'000'000); // somewhere inside the first step
        for (int i = 0; i < 500; ++i) {
            std::int64_t wait = clock.nanosecondsToNextUpdate();
            ASSERT_GT(wait, 0);
            EXPECT_EQ(clock.advance(wait - 1), 0);
            EXPECT_EQ(clock.advance(1), 1);
            EXPECT_GT(clock.nanosecondsToNextUpdate(), 0);
        }
    }
}
