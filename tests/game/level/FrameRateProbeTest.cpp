/*
 * Tests the probe that counts displayed frames over ten half-second ticks and reports their
 * average per second, first alone on a hand-driven timer queue and then inside a running match. A
 * result below 50 makes the match drop to 30 updates a second with a longer physics step, so play
 * keeps its pace. The average is stored statically and decides whether the next match measures
 * again, so the level fixture resets it, together with the app's frame rate.
 */
#include "game/level/FrameRateProbe.hpp"

#include "game/level/MatchFixture.hpp"
#include "game/physx/MatchPhysics.hpp"

#include <gtest/gtest.h>

using matchtest::app;
using rinkmash::FrameRateProbe;

namespace {

// Ten ticks of 500 ms on a manual clock, `perTick` frames shown before each.
double probe(int perTick, int* completions = nullptr) {
    platform::TimerQueue queue;
    // Starts at a value no frame count can produce, so a missing callback is not mistaken for an
    // average of 0.
    double average = -2;
    int done = 0;
    FrameRateProbe p(&queue, [&](double a) {
        average = a;
        ++done;
    });
    p.start();
    // Runs two ticks past the end, to show that the callback does not come a second time.
    for (int tick = 1; tick <= FrameRateProbe::TICKS + 2; ++tick) {
        for (int f = 0; f < perTick; ++f) {
            p.frameShown();
        }
        queue.fireDue(tick * FrameRateProbe::TICK_MS, [](const auto& fn) { fn(); });
    }
    if (completions != nullptr) {
        *completions = done;
    }
    return average;
}

TEST(FrameRateProbe, AveragesTheFramesOfFiveSecondsAndCallsASlowDisplayBelowFifty) {
    struct Case {
        int perTick;
        double average;
        bool slow;
    } cases[] = {{30, 60, false}, {25, 50, false}, {24, 48, true},
                 {20, 40, true},  {10, 20, true},  {0, 0, true}};
    // The average is the frame total over 5 seconds: 24 * 10 / 5 = 48. Exactly 50 is not yet slow,
    // and a display that shows nothing still completes, with 0.
    for (const auto& c : cases) {
        int completions = 0;
        const double average = probe(c.perTick, &completions);
        EXPECT_EQ(average, c.average) << c.perTick;
        EXPECT_EQ(FrameRateProbe::isSlow(average), c.slow) << c.perTick;
        EXPECT_EQ(completions, 1) << "once, after the tenth tick";
    }
    // Which stored average lets a new match probe.
    struct Stored {
        double average;
        bool probes;
    } stored[] = {
        {FrameRateProbe::NOT_MEASURED, true}, {60, true}, {40, true}, {26, true}, {25, false}, {20, false}};
    // A new match measures if nothing is stored or the stored average is above 25; 25 itself is
    // already too low.
    for (const auto& s : stored) {
        EXPECT_EQ(FrameRateProbe::wanted(s.average), s.probes) << s.average;
    }
}

TEST(FrameRateProbe, StopKeepsCountingAndRestartMeasuresAfresh) {
    platform::TimerQueue queue;
    double average = -2;
    FrameRateProbe p(&queue, [&](double a) { average = a; });
    auto fire = [&](double ms) { queue.fireDue(ms, [](const auto& fn) { fn(); }); };
    p.start();
    fire(4 * FrameRateProbe::TICK_MS);
    p.stop();
    for (int f = 0; f < 100; ++f) {
        p.frameShown();
    }
    fire(60000);
    EXPECT_EQ(p.frames(), 100) << "frames count while the timer stands";
    EXPECT_FALSE(p.completed());
    // The queue must stand at 60000 before the restart, so that the new ticks fall at 60500, 61000
    // and so on, where the loop fires them.
    queue.setNow(60000);
    p.restart();
    EXPECT_EQ(p.frames(), 0);
    for (int tick = 1; tick <= FrameRateProbe::TICKS; ++tick) {
        for (int f = 0; f < 30; ++f) {
            p.frameShown();
        }
        fire(60000 + tick * FrameRateProbe::TICK_MS);
    }
    EXPECT_TRUE(p.completed()) << "a full ten ticks after the restart";
    EXPECT_EQ(average, 60);
    // Once completed, restart neither clears the count nor starts the timer, and the extra frame
    // is not counted: it stays at 10 * 30 = 300.
    p.restart();
    p.frameShown();
    EXPECT_FALSE(p.running()) << "a completed probe stays done";
    EXPECT_EQ(p.frames(), 300);
}

// The match level on the app's manual clock, with a display that shows one update in `every`.
class LevelProbe : public matchtest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        FrameRateProbe::setStoredAverage(FrameRateProbe::NOT_MEASURED);
        // Runs on every app update and passes on each `every`-th one as a shown frame, so 2 turns
        // 60 updates into 30 frames a second.
        shown = app().onFrame.add([this](double) {
            if (++updates % every == 0) {
                display.dispatch();
            }
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is.
        shown.disconnect();
        MatchTest::TearDown();
        app().setFrameRate(60);
        FrameRateProbe::setStoredAverage(FrameRateProbe::NOT_MEASURED);
    }
    void startWithDisplay(int showEvery) {
        every = showEvery;
        rinkmash::Level::Options o;
        o.shownFrames = &display;
        start(rinkmash::LevelSettings::getLevelSettings(rinkmash::LevelSettings::DEFAULT), o);
    }
    // Game seconds on the app clock, whatever its update rate.
    void playFor(double s) {
        const double end = app().timeMs() + s * 1000;
        // The small tolerance stops rounding in the summed frame times from adding an extra step.
        while (app().timeMs() < end - 1e-6) {
            step(1);
        }
    }
    // Simulation time per real second: the physics step times the updates per second.
    double simulationPerSecond() const { return level->physics()->timeStep() * app().frameRate(); }

    platform::Signal<> display;
    platform::Connection shown;
    int updates = 0;
    int every = 1;
};

TEST_F(LevelProbe, AFastDisplayKeepsSixtyUpdatesASecond) {
    startWithDisplay(1);
    ASSERT_TRUE(level->frameRateProbe());
    const double pace = simulationPerSecond();
    // Slightly more than the 5 seconds of the probe, so the tenth tick has surely passed.
    playFor(5.1);
    EXPECT_TRUE(level->frameRateProbe()->completed());
    EXPECT_NEAR(FrameRateProbe::storedAverage(), 60, 0.25);
    EXPECT_EQ(app().frameRate(), 60);
    EXPECT_EQ(level->currentSimTimeScale(), rinkmash::MatchPhysics::SPEED_AT_60_FPS);
    EXPECT_DOUBLE_EQ(simulationPerSecond(), pace);
}

TEST_F(LevelProbe, ASlowDisplayDropsToThirtyUpdatesAndPlayKeepsItsPace) {
    struct Case {
        int every;      // updates per frame shown
        double average; // what the probe finds
        bool laterMatchProbes;
    } cases[] = {{2, 30, true}, {3, 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.average);
        // The previous case leaves the app at 30 updates and an average stored, either of which
        // would spoil this measurement.
        app().setFrameRate(60);
        FrameRateProbe::setStoredAverage(FrameRateProbe::NOT_MEASURED);
        startWithDisplay(c.every);
        const double pace = simulationPerSecond();
        const double kickOff = app().timeMs();
        playFor(5.1);
        // One frame more or less over 5 seconds shifts the average by 0.2, which the tolerance of
        // 0.25 below allows.
        ASSERT_TRUE(level->frameRateProbe()->completed());
        // Within one frame of the 5 s, as the display's frames fall against the ticks.
        EXPECT_NEAR(FrameRateProbe::storedAverage(), c.average, 0.25);
        EXPECT_EQ(app().frameRate(), FrameRateProbe::LOW_FRAME_RATE);
        EXPECT_EQ(level->currentSimTimeScale(), rinkmash::MatchPhysics::SPEED_AT_30_FPS);
        EXPECT_DOUBLE_EQ(simulationPerSecond(), pace) << "half the updates, each twice as long";
        // The match clock runs on real time: the match still lasts 60 seconds.
        const auto before = app().frameCount();
        // The 70-second limit makes a match that never ends fail the check below instead of
        // looping for ever.
        while (!level->matchEnded() && app().timeMs() - kickOff < 70000) {
            step(1);
        }
        ASSERT_TRUE(level->matchEnded());
        EXPECT_NEAR((app().timeMs() - kickOff) / 1000.0, level->levelSettings()->matchTime, 0.1);
        // About 54.9 * 30 = 1647 updates. The 60 is written out here, so it must follow any change
        // of the default match time.
        EXPECT_NEAR(static_cast<double>(app().frameCount() - before), (60 - 5.1) * 30, 3)
            << "thirty updates a second after the switch";
        // The next match of the run starts slow, and probes again only above 25.
        engine->setState(nullptr);
        // Gives the engine a turn to drop the old level without advancing game time.
        engine->update(0);
        startWithDisplay(c.every);
        EXPECT_EQ(level->currentSimTimeScale(), rinkmash::MatchPhysics::SPEED_AT_30_FPS);
        EXPECT_EQ(level->frameRateProbe() != nullptr, c.laterMatchProbes);
        engine->setState(nullptr);
        engine->update(0);
        level.reset();
    }
}

TEST_F(LevelProbe, WithoutAGivenDisplayTheHeadlessClockCountsEveryUpdate) {
    // No display signal is passed, so the level takes every update as a shown frame: 300 in 5
    // seconds, an average of 60.
    start(rinkmash::LevelSettings::getLevelSettings(rinkmash::LevelSettings::DEFAULT));
    playFor(5.1);
    ASSERT_TRUE(level->frameRateProbe());
    EXPECT_TRUE(level->frameRateProbe()->completed());
    EXPECT_NEAR(FrameRateProbe::storedAverage(), 60, 0.25);
    EXPECT_EQ(app().frameRate(), 60);
}

} // namespace
