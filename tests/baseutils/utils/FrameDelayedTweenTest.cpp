/*
 * Steps a FrameDelayedTween by 0.1 s at a time and checks that its value stands still for the set
 * number of frames, then takes its full duration to reach the goal. One test lets a Juggler
 * advance the tween through run(); the other advances it by hand to follow the delay after a
 * reset.
 */
#include "baseutils/utils/FrameDelayedTween.hpp"
#include "platform/tween/Juggler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using baseutils::FrameDelayedTween;

namespace {
struct Frames {
    std::vector<double> values;
    int starts = 0;
    int completes = 0;
};

// Advances a juggler frame by frame and records the animated value after each frame.
Frames run(int frameDelay, int frames) {
    double x = 0;
    auto tween = std::make_shared<FrameDelayedTween>(nullptr, 0.4, 2);
    // Replaces the delay of 2 given to the constructor; with 0 the value moves in the very first
    // frame.
    tween->setFrameDelay(frameDelay);
    Frames out;
    tween->animate([&] { return x; }, [&](double v) { x = v; }, 100);
    tween->onStart = [&] { ++out.starts; };
    tween->onComplete = [&] { ++out.completes; };
    platform::Juggler juggler;
    juggler.add(tween);
    for (int i = 0; i < frames; ++i) {
        juggler.advanceTime(0.1);
        out.values.push_back(x);
    }
    return out;
}
void expectNear(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], expected[i], 1e-9) << "frame " << i + 1;
    }
}
} // namespace

TEST(FrameDelayedTween, StandsStillForItsFramesThenRunsItsFullTime) {
    const Frames f = run(2, 7);
    // After two still frames each step covers 0.1 / 0.4 of the way to 100, which is 25. The
    // seventh frame shows that the value stays at the goal.
    expectNear(f.values, {0, 0, 25, 50, 75, 100, 100});
    EXPECT_EQ(f.starts, 1);
    EXPECT_EQ(f.completes, 1);

    const Frames none = run(0, 4);
    expectNear(none.values, {25, 50, 75, 100});
}

TEST(FrameDelayedTween, ResetArmsTheDelayAgain) {
    double x = 0;
    auto tween = std::make_shared<FrameDelayedTween>(nullptr, 0.2, 1);
    tween->reset(nullptr, 0.2);
    EXPECT_EQ(tween->currentFrameDelay(), 1);
    tween->animate([&] { return x; }, [&](double v) { x = v; }, 10);
    tween->advanceTime(0.1);
    EXPECT_EQ(x, 0);
    tween->advanceTime(0.1);
    EXPECT_NEAR(x, 5, 1e-9);
    tween->setFrameDelay(3);
    EXPECT_EQ(tween->currentFrameDelay(), 3);
}
