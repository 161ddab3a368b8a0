/*
 * Checks that values come back in the order written, that spy leaves the head in place, and that
 * reading past the end gives a none value without pushing the count below zero.
 */
#include "baseutils/datastructure/Queue.hpp"
#include "platform/value/Value.hpp"

#include <gtest/gtest.h>

#include <memory>

using baseutils::Queue;
using platform::Value;

TEST(Queue, FirstInFirstOut) {
    Queue<Value> q;
    for (const char* s : {"a", "b", "c"}) {
        q.write(s);
    }
    EXPECT_EQ(q.read(), Value("a"));
    EXPECT_EQ(q.spy(), Value("b"));
    EXPECT_EQ(q.l(), 2);
    EXPECT_EQ(q.read(), Value("b"));
    EXPECT_EQ(q.read(), Value("c"));
    EXPECT_TRUE(q.read().isNone());
    EXPECT_EQ(q.l(), 0);
    EXPECT_TRUE(q.empty());
}

TEST(Queue, AQueuedNoneIsToldApartByTheCount) {
    Queue<std::shared_ptr<int>> q;
    // A stored null counts as an element.
    q.write(nullptr);
    EXPECT_FALSE(q.empty());
    EXPECT_EQ(q.spy(), nullptr);
    EXPECT_EQ(q.read(), nullptr);
    EXPECT_TRUE(q.empty());
}
