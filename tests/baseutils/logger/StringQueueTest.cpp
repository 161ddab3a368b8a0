/*
 * Compares the text of a bounded line queue, part of which is held as a ready-made cached string,
 * with a plain join of the newest lines.
 */
#include "baseutils/logger/StringQueue.hpp"

#include <gtest/gtest.h>

#include <string>

using baseutils::StringQueue;

namespace {
std::string line(int i) {
    return "line " + std::to_string(i) + "\n";
}

std::string naive(int added, int size) {
    std::string out;
    for (int i = std::max(1, added - size + 1); i <= added; ++i) {
        out += line(i);
    }
    return out;
}
} // namespace

TEST(StringQueue, DefaultQueueKeepsTheNewest200Lines) {
    StringQueue q = StringQueue::_getDefaultStringQueue();
    EXPECT_EQ(q.maxQueueSize(), 200);
    EXPECT_EQ(q.cachedStringsSize(), 160);
    for (int i = 1; i <= 160; ++i) {
        q.addString(line(i));
    }
    EXPECT_EQ(q.getString(), q.cachedText()); // all of it from the cached text alone
    for (int i = 161; i <= 250; ++i) {
        q.addString(line(i));
    }
    EXPECT_EQ(q.getString(), naive(250, 200)); // lines 51 to 250
}

TEST(StringQueue, MatchesAPlainJoinAcrossEveryWrap) {
    const struct {
        int size;
        double ratio;
    } shapes[] = {{200, 0.8}, {7, 0.7}, {5, 1.0}, {5, 0.0}, {1, 0.5}, {0, 0.5}, {10, -3}};
    // Checking after every single line catches an error at the exact step where it appears. The
    // bounds use maxQueueSize() and not the requested size, and the extra 45 lines keep even a
    // queue of size 0 busy.
    for (const auto& s : shapes) {
        StringQueue q(s.size, s.ratio);
        for (int i = 1; i <= 3 * q.maxQueueSize() + 45; ++i) {
            q.addString(line(i));
            ASSERT_EQ(q.getString(), naive(i, q.maxQueueSize()))
                << "size " << s.size << " ratio " << s.ratio << " after " << i;
        }
    }
}
