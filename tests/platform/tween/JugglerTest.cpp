/*
 * Checks how a juggler advances tweens, delayed calls and simple probes, above all when a callback
 * changes the juggler in the middle of an advance. Time moves by the amounts the tests pass to
 * advanceTime, and the results are read from probes, boxes and logs. Objects added during an
 * advance wait for the next one, while removed objects stop at once but stay alive until the
 * advance ends. Removing the tweens of a target also cancels what is chained behind them.
 */
#include "TweenFixtures.hpp"

#include "platform/tween/Juggler.hpp"
#include "platform/tween/Tween.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace platform;
using tweentest::Box;
using tweentest::Probe;

TEST(Juggler, AddsDuringAnAdvanceStartNextTimeAndRemovalsStopAtOnce) {
    Juggler juggler;
    auto first = std::make_shared<Probe>();
    auto removed = std::make_shared<Probe>();
    auto late = std::make_shared<Probe>();
    first->onAdvance = [&] {
        juggler.add(late);
        juggler.remove(removed);
        // Makes the callback a one-off. It comes last because the assignment may destroy the
        // closure that is running, and its captures with it.
        first->onAdvance = nullptr;
    };
    juggler.add(first);
    juggler.add(first); // already in
    juggler.add(removed);

    juggler.advanceTime(1.0);
    // 1.0 and not 2.0: the second add of the same object had no effect.
    EXPECT_EQ(first->advanced, 1.0);
    // Objects run in the order they were added, so `first` took this one out before its turn came.
    EXPECT_EQ(removed->advanced, 0.0);
    EXPECT_EQ(late->advanced, 0.0);
    EXPECT_TRUE(juggler.contains(late));
    EXPECT_FALSE(juggler.contains(removed));

    juggler.advanceTime(1.0);
    EXPECT_EQ(first->advanced, 2.0);
    EXPECT_EQ(late->advanced, 1.0);

    juggler.setPaused(true);
    juggler.advanceTime(1.0);
    EXPECT_EQ(first->advanced, 2.0);
    // Paused time isn't counted: two advances of 1.0 give 2.0, and the third is dropped.
    EXPECT_EQ(juggler.elapsedTime(), 2.0);
    juggler.setPaused(false);

    juggler.purge();
    EXPECT_FALSE(juggler.contains(first));
    juggler.advanceTime(1.0);
    EXPECT_EQ(first->advanced, 2.0);
}

TEST(Juggler, ACallbackMayDestroyTheJuggler) {
    auto juggler = std::make_unique<Juggler>();
    auto killer = std::make_shared<Probe>();
    auto after = std::make_shared<Probe>();
    killer->onAdvance = [&] { juggler.reset(); };
    juggler->add(killer);
    juggler->add(after);
    // The juggler is deleted while this call is still running in it, so after the callback the
    // advance must not touch the juggler's members or go on to `after`.
    juggler->advanceTime(1.0);
    EXPECT_EQ(juggler, nullptr);
    EXPECT_EQ(after->advanced, 0.0);
}

// The juggler may hold the only reference: an object taken out during the advance (by itself, by
// a purge, by the juggler's end) lives until the advance is over, and then goes.
TEST(Juggler, WhatAnAdvanceTakesOutLivesUntilTheAdvanceEnds) {
    enum class Out { Itself, Purge, JugglerGone };
    for (Out how : {Out::Itself, Out::Purge, Out::JugglerGone}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto juggler = std::make_unique<Juggler>();
        auto probe = std::make_shared<Probe>();
        std::weak_ptr<Probe> watch = probe;
        bool aliveAfterOut = false;
        // A shared pointer captured here would make the probe own itself through its callback, and
        // it could not expire. Hence the weak pointer and the raw one.
        probe->onAdvance = [&, raw = probe.get()] {
            if (how == Out::Itself) {
                juggler->remove(watch.lock());
            } else if (how == Out::Purge) {
                juggler->purge();
            } else {
                juggler.reset();
            }
            // Still this object's own call: its members must be usable.
            aliveAfterOut = !watch.expired() && raw->advanced == 1.0;
        };
        juggler->add(probe);
        // From here on the juggler has the only owning reference.
        probe.reset();
        // The callback may reset the unique pointer during the call, so the call goes through a
        // plain pointer taken beforehand.
        Juggler* raw = juggler.get();
        raw->advanceTime(1.0);
        EXPECT_TRUE(aliveAfterOut);
        EXPECT_TRUE(watch.expired());
    }
}

TEST(Juggler, StaysWholeWhenACallbackThrows) {
    auto box = std::make_shared<Box>();
    Juggler juggler;
    auto failing = juggler.tween(box, 0.5);
    failing->animate("x", 10);
    failing->onComplete = [] { throw std::runtime_error("from onComplete"); };
    failing->nextTween = std::make_shared<Tween>(box, 0.5);
    failing->nextTween->animate("y", 10);

    // The exception reaches the caller, but the finished tween must be out and its follower in by
    // then, or the next advance would run the wrong things.
    EXPECT_THROW(juggler.advanceTime(0.5), std::runtime_error);
    EXPECT_FALSE(juggler.contains(failing));
    juggler.advanceTime(0.5);
    // The follower was handed over despite the exception, and 0.5 seconds take it to its end.
    EXPECT_EQ(box->y, 10);
}

// Tween A is followed by tween B; removeTweens(x) comes when `removeAfter` seconds have passed.
// Neither a tween of x nor anything chained behind one may start afterwards.
struct RemovalCase {
    const char* name;
    bool firstOnX;
    bool secondOnX;
    // In steps of 0.5: after 0.5 the first tween is halfway through its second, after 1.0 it has
    // ended and handed over to the next.
    double removeAfter;
    bool firstEnds; // A runs to its end on the other target
};

class RemoveTweens : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveTweens, CancelsPendingNextTweens) {
    const RemovalCase& c = GetParam();
    auto x = std::make_shared<Box>();
    auto other = std::make_shared<Box>();
    Juggler juggler;
    auto first = juggler.tween(c.firstOnX ? x : other, 1.0);
    first->animate("x", 100);
    auto second = std::make_shared<Tween>(c.secondOnX ? x : other, 1.0);
    second->animate("y", 100);
    bool secondStarted = false;
    second->onStart = [&] { secondStarted = true; };
    first->nextTween = second;

    for (double t = 0; t < c.removeAfter; t += 0.5) {
        juggler.advanceTime(0.5);
    }
    // The value at the moment of removal. Later advances must not move it any further.
    const double xAtRemoval = x->x;
    // Through another base of the object: still the same target.
    juggler.removeTweens(std::static_pointer_cast<ITweenTarget>(x));
    EXPECT_FALSE(juggler.containsTweens(x));
    // Eight steps make 4 seconds, more than the 2 that both tweens take together, so anything
    // still alive would show.
    for (int i = 0; i < 8; ++i) {
        juggler.advanceTime(0.5);
    }
    EXPECT_FALSE(secondStarted);
    EXPECT_FALSE(juggler.contains(second));
    EXPECT_EQ(x->x, xAtRemoval);
    EXPECT_EQ(x->y, 0);
    // A first tween on the other box isn't affected by the removal and reaches 100. If it was on
    // x, the other box was not moved at all.
    EXPECT_EQ(other->x, c.firstEnds ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveTweens,
                         ::testing::Values(RemovalCase{"BothOnTarget", true, true, 0.5, false},
                                           RemovalCase{"OnlyFirstOnTarget", true, false, 0.5, false},
                                           RemovalCase{"OnlyNextOnTarget", false, true, 0.5, true},
                                           RemovalCase{"NextAlreadyHandedOver", false, true, 1.0, true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Juggler, DelayedCallsFireOnceUnlessCancelled) {
    Juggler juggler;
    std::vector<std::string> log;
    auto due = juggler.delayedCall([&] { log.push_back("due"); }, 1.0);
    auto cancelled = juggler.delayedCall([&] { log.push_back("cancelled"); }, 1.0);
    // Declared ahead of the call that cancels it, which captures it by reference, and filled in
    // afterwards. The order of the two delayedCall lines decides which runs first at 1.5.
    DelayedCallHandle sameFrame;
    // Due in the same advance as `sameFrame`, and runs first: cancels it just in time.
    juggler.delayedCall(
        [&] {
            log.push_back("canceller");
            sameFrame.cancel();
        },
        1.5);
    sameFrame = juggler.delayedCall([&] { log.push_back("same frame"); }, 1.5);

    juggler.advanceTime(0.5);
    EXPECT_TRUE(cancelled.pending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());
    juggler.advanceTime(0.5);
    EXPECT_FALSE(due.pending());
    juggler.advanceTime(0.5);
    // A long advance after the due times shows that neither call fires a second time.
    juggler.advanceTime(5.0);
    due.cancel(); // after it fired: harmless
    EXPECT_EQ(log, (std::vector<std::string>{"due", "canceller"}));
}

// The target is held only by its "container"; onComplete disposes it, removes the tween and drops
// every other reference to the tween. Run under the address sanitizer this shows any use after free.
TEST(Juggler, OnCompleteMayDisposeTheTargetAndDropTheTween) {
    Juggler juggler;
    std::vector<std::shared_ptr<Box>> container{std::make_shared<Box>()};
    std::weak_ptr<Box> watch = container[0];
    auto tween = juggler.tween(container[0], 0.5);
    tween->moveTo(10, 10);
    auto next = std::make_shared<Tween>(container[0], 0.5);
    next->fadeTo(0);
    bool nextStarted = false;
    next->onStart = [&] { nextStarted = true; };
    tween->nextTween = next;
    std::weak_ptr<Tween> self = tween;
    // `self` is weak because the tween owns this callback, and a shared pointer in it would keep
    // the tween alive for good.
    tween->onComplete = [&juggler, &container, self] {
        // Holds the tween for the length of the callback, while the lines below take away its
        // other owners.
        auto t = self.lock();
        juggler.removeTweens(t->target());
        juggler.remove(t);
        container.clear();
    };
    tween.reset();
    next.reset();

    juggler.advanceTime(0.5);
    // The chained tween would start in this advance if removing the target's tweens had not
    // cancelled it.
    juggler.advanceTime(0.5);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(self.expired());
    EXPECT_FALSE(nextStarted);
}

TEST(Juggler, ATweenWhoseTargetDiedJustEnds) {
    Juggler juggler;
    auto box = std::make_shared<Box>();
    auto tween = juggler.tween(box, 1.0);
    tween->animate("x", 10);
    bool completed = false, nextStarted = false;
    tween->onComplete = [&] { completed = true; };
    // With no target and no duration, this tween would have nothing to wait for, so it would start
    // soon if it were handed over.
    tween->nextTween = std::make_shared<Tween>(nullptr, 0.0);
    tween->nextTween->onStart = [&] { nextStarted = true; };

    juggler.advanceTime(0.5);
    // This was the last owner: the tween doesn't keep its target alive.
    box.reset();
    juggler.advanceTime(0.5);
    juggler.advanceTime(0.5);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_TRUE(tween->targetLost());
    EXPECT_FALSE(juggler.contains(tween));
    // The tween counts as complete so that it leaves the juggler, but its callback isn't run and
    // its follower isn't started.
    EXPECT_FALSE(completed);
    EXPECT_FALSE(nextStarted);
}

} // namespace
