/*
 * Drives tweens with hand-picked time steps and checks values, callbacks and membership in the
 * Juggler after each one. Most tests let the Juggler advance the tween, which also shows when it
 * drops a finished tween and when it takes in a following one. The steps are binary fractions such
 * as 0.125 and 0.5, so the sums of time are exact and many results can be compared with plain
 * equality. FrameDelayed shows that a subclass can hold back time by overriding advanceTime and
 * reset.
 */
#include "TweenFixtures.hpp"

#include "platform/error/Error.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using tweentest::Box;

TEST(Tween, WaitsForItsDelayAndReadsStartValuesWhenItEnds) {
    auto box = std::make_shared<Box>();
    Juggler juggler;
    auto tween = juggler.tween(box, 1.0);
    tween->animate("x", 100);
    tween->delay = 0.5;
    double xAtStart = -1;
    // Runs before the tween first writes x, so it sees the 50 set during the wait and not the 0
    // that x had when animate was called.
    tween->onStart = [&] { xAtStart = box->x; };

    juggler.advanceTime(0.25);
    EXPECT_FALSE(tween->isStarted());
    EXPECT_EQ(box->x, 0);
    box->x = 50; // moved by someone else while the tween waits

    // 0.125 s of this step are left over after the delay and count for the run.
    juggler.advanceTime(0.375);
    // The two steps make 0.625 s; less the 0.5 s delay, 0.125 s of the run has passed. The start
    // value is 50 and the distance 50, so x is 56.25.
    EXPECT_TRUE(tween->isStarted());
    EXPECT_EQ(xAtStart, 50);
    EXPECT_DOUBLE_EQ(tween->currentTime(), 0.125);
    EXPECT_DOUBLE_EQ(box->x, 50 + 50 * 0.125);

    juggler.advanceTime(0.875);
    EXPECT_EQ(box->x, 100);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_DOUBLE_EQ(tween->currentTime(), tween->totalTime());
}

TEST(Tween, NextTweenStartsAtTheFollowingAdvanceFromWhereItsStartLeavesTheValue) {
    auto box = std::make_shared<Box>();
    Juggler juggler;
    std::vector<std::string> log;

    auto first = juggler.tween(box, 1.0, "linear");
    first->moveTo(100, 40);
    first->onComplete = [&] { log.push_back("first done"); };
    // Made without the juggler, so nothing advances it yet. It gets into the juggler only when
    // first completes and hands over to it through nextTween.
    auto second = std::make_shared<Tween>(box, 1.0, "linear");
    second->animate("x", 0);
    // Jumps before the start values are read, as a bar that slides in from the other side.
    second->onStart = [&] {
        log.push_back(std::string("second start at ") += std::to_string(static_cast<int>(box->x)));
        box->x = 200;
    };
    second->onComplete = [&] { log.push_back("second done"); };
    first->nextTween = second;

    juggler.advanceTime(0.5);
    juggler.advanceTime(0.5);
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(box->y, 40);
    EXPECT_FALSE(juggler.contains(first));
    EXPECT_TRUE(juggler.contains(second));
    EXPECT_FALSE(second->isStarted()); // added during that advance: waits for the next one

    // This advance calls onStart, which logs x as 100 and then moves it to 200. The start value is
    // read after that, so half of the way to 0 is 100 again; had it been read earlier, x would be
    // 50 here.
    juggler.advanceTime(0.5);
    EXPECT_EQ(box->x, 100); // 200 -> 0, half way
    juggler.advanceTime(0.5);
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(box->y, 40);
    EXPECT_FALSE(juggler.contains(second));
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "second start at 100", "second done"}));
}

TEST(Tween, RepeatsAndRunsBackwardsWithReverse) {
    double v = 0;
    auto tween = std::make_shared<Tween>(nullptr, 1.0);
    // Both accessors refer to the local v, which must outlive the tween's last advance. The null
    // target is enough because no property is looked up by name.
    tween->animate([&] { return v; }, [&](double x) { v = x; }, 100);
    tween->repeatCount = 2;
    tween->reverse = true;
    int completions = 0;
    tween->onComplete = [&] { ++completions; };
    Juggler juggler;
    juggler.add(tween);

    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        // Steps 1 and 2 run forwards to 50 and 100, steps 3 and 4 run back to 50 and 0. The fifth
        // finds the tween finished and leaves v at 0. onComplete fires once for the whole run, not
        // once per repeat.
        juggler.advanceTime(0.5);
        seen.push_back(v);
    }
    EXPECT_EQ(seen, (std::vector<double>{50, 100, 50, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(juggler.contains(tween));
}

TEST(Tween, RefusesUnknownPropertiesAndBadTimes) {
    auto box = std::make_shared<Box>();
    Tween tween(box, 1.0);
    EXPECT_THROW(tween.animate("nope", 1), ArgumentError);
    EXPECT_NO_THROW(tween.fadeTo(0.5).scaleTo(2));

    // A plain object has no named properties, but accessors work on it.
    auto plain = std::make_shared<double>(3.0);
    Tween onPlain(plain, 1.0);
    EXPECT_THROW(onPlain.animate("x", 1), ArgumentError);
    // The lambdas hold a raw pointer, so plain has to stay in scope for as long as onPlain is
    // advanced.
    onPlain.animate([p = plain.get()] { return *p; }, [p = plain.get()](double v) { *p = v; }, 5);
    onPlain.advanceTime(1.0);
    EXPECT_EQ(*plain, 5);

    EXPECT_THROW(Tween(box, -1.0), ArgumentError);
    EXPECT_THROW(tween.reset(box, std::nan(""), "easeIn"), ArgumentError);
}

// A tween that stands still for some frames, dropping their time, as the windows open.
class FrameDelayed : public Tween {
public:
    FrameDelayed(TweenTarget target, double time, int frames, Transition transition = {})
        : Tween(std::move(target), time, std::move(transition)), _frames(frames), _left(frames) {}

    // Refills the frame count, so that a reused tween waits again. The constructor sets _left
    // itself, because a virtual call made while the base is being built would not reach this
    // override.
    Tween& reset(TweenTarget target, double time, Transition transition = {}) override {
        _left = _frames;
        return Tween::reset(std::move(target), time, std::move(transition));
    }
    void advanceTime(double seconds) override {
        // Counts calls, not seconds. The held frames never reach Tween::advanceTime, so its clock
        // starts with the first call after them.
        if (_left > 0) {
            --_left;
            return;
        }
        Tween::advanceTime(seconds);
    }

private:
    int _frames;
    int _left;
};

TEST(Tween, SubclassCanHoldItsStartForSomeFrames) {
    auto box = std::make_shared<Box>();
    Juggler juggler;
    // Returns x after each frame, with a negative marker behind it for a start or an end. Two
    // frames are held at 0; frame 3 runs the first 0.125 s of 0.5 s, giving 10 and -3; frame 6
    // reaches 40 and adds -600. Frame 7 shows that x then stays put.
    auto run = [&](const std::shared_ptr<FrameDelayed>& t) {
        std::vector<int> startFrame, endFrame;
        // The handlers refer to locals of this call, so each run installs its own before the first
        // advance.
        t->onStart = [&] { startFrame.push_back(1); };
        t->onComplete = [&] { endFrame.push_back(1); };
        juggler.add(t);
        std::vector<double> xs;
        for (int frame = 1; frame <= 7; ++frame) {
            startFrame.clear();
            endFrame.clear();
            juggler.advanceTime(0.125);
            xs.push_back(box->x);
            if (!startFrame.empty())
                xs.push_back(-frame); // marks the start frame
            if (!endFrame.empty())
                xs.push_back(-100 * frame);
        }
        return xs;
    };

    auto tween = std::make_shared<FrameDelayed>(box, 0.5, 2);
    tween->animate("x", 40);
    EXPECT_EQ(run(tween), (std::vector<double>{0, 0, 10, -3, 20, 30, 40, -600, 40}));

    // reset re-arms the frame delay.
    box->x = 0;
    tween->reset(box, 0.5);
    tween->animate("x", 40);
    EXPECT_EQ(run(tween), (std::vector<double>{0, 0, 10, -3, 20, 30, 40, -600, 40}));
}

} // namespace
