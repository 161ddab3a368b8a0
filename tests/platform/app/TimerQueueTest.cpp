/*
 * Drives a timer queue by hand: the tests pass the time to fireDue, so nothing sleeps and results
 * do not depend on the machine. Callbacks go through a runner, here one that calls them directly,
 * and may set or clear timers on the queue that is firing them.
 */
#include "platform/app/TimerQueue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::TimerQueue;

namespace {
const TimerQueue::Runner direct = [](const TimerQueue::Callback& fn) { fn(); };
}

TEST(TimerQueue, FiresInDueOrderThenCreationOrder) {
    TimerQueue q;
    std::vector<std::string> log;
    q.setTimeout(30, [&] { log.push_back("c30"); });
    q.setTimeout(10, [&] { log.push_back("a10"); });
    q.setTimeout(10, [&] { log.push_back("b10"); });
    auto cleared = q.setTimeout(5, [&] { log.push_back("cleared"); });
    EXPECT_NE(cleared, 0u);
    EXPECT_TRUE(q.clear(cleared));
    // One short of the earliest live timer, due at 10, so nothing fires.
    q.fireDue(9, direct);
    EXPECT_TRUE(log.empty());
    q.fireDue(100, direct);
    EXPECT_EQ(log, (std::vector<std::string>{"a10", "b10", "c30"}));
    EXPECT_EQ(q.size(), 0u);
}

TEST(TimerQueue, ZeroDelaySetInsideACallbackWaitsForTheNextTurn) {
    TimerQueue q;
    int inner = 0;
    q.setTimeout(0, [&] { q.setTimeout(0, [&] { ++inner; }); });
    q.fireDue(0, direct);
    EXPECT_EQ(inner, 0);
    // The same time again is enough: the inner timer was already due but had to wait for a new
    // fireDue call.
    q.fireDue(0, direct);
    EXPECT_EQ(inner, 1);
}

TEST(TimerQueue, IntervalKeepsItsRhythmAndClearFromInsideStopsIt) {
    TimerQueue q;
    std::vector<double> at;
    // Declared before the call so the callback can capture it by reference and clear its own
    // timer.
    std::uint32_t id = 0;
    id = q.setInterval(100, [&] {
        at.push_back(q.now());
        if (at.size() == 3) {
            q.clear(id);
        }
    });
    // Steps of 50 hit every second turn: 50 and 150 fire nothing, 100, 200 and 300 do, and the
    // clear at the third leaves 350 to 1000 silent.
    for (double t = 0; t <= 1000; t += 50) {
        q.fireDue(t, direct);
    }
    EXPECT_EQ(at, (std::vector<double>{100, 200, 300}));
    EXPECT_FALSE(q.has(id));
}

TEST(TimerQueue, IdsAreNeverZeroAndNeverReused) {
    TimerQueue q;
    auto a = q.setTimeout(1, [] {});
    auto b = q.setTimeout(1, [] {});
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(q.clear(0));
}
