/*
 * Runs the reachability monitor against a local HTTP server, with a clock that the tests move by
 * hand. The fixture's listeners turn the monitor's three signals into short strings in one shared
 * list, so a comparison covers both which notices came and in what order. A test starts the
 * monitor and then pumps the HTTP client, since nothing may be reported from inside start()
 * itself.
 */
#include "platform/services/CurlReachabilityMonitor.hpp"

#include "support/LoopbackServer.hpp"

#include <gtest/gtest.h>

namespace {

using platform::services::CurlReachabilityMonitor;

struct Reachability : ::testing::Test {
    testsupport::LoopbackServer server;
    platform::net::HttpClient http;
    double now = 0;
    std::vector<std::string> notices;

    void SetUp() override {
        server.answer("/up", 200, "");
        server.answer("/down", 503, "");
        server.stall("/stall");
        server.start();
    }
    std::unique_ptr<CurlReachabilityMonitor> monitor(const std::string& url) {
        CurlReachabilityMonitor::Options o;
        o.intervalMs = 30000;
        o.timeoutMs = 400;
        // The clock reads the fixture's `now` at each call, so raising `now` moves the monitor's
        // time without a real wait.
        auto m = std::make_unique<CurlReachabilityMonitor>(url, o, http, [this] { return now; });
        m->onStatus.add([this](bool up) { notices.push_back(up ? "status up" : "status down"); });
        m->onIoError.add([this](const std::string&) { notices.push_back("io error"); });
        m->onNetworkError.add([this](const std::string&) { notices.push_back("network error"); });
        return m;
    }
    // Pumps until `count` notices arrived (bounded by the monitor's own time-out and then some).
    void waitFor(std::size_t count) {
        // Too few notices end the loop quietly after 300 rounds; the caller's own comparison then
        // reports what is missing.
        for (int i = 0; i < 300 && notices.size() < count; ++i) {
            http.waitAndPump(10);
        }
    }
};

TEST_F(Reachability, EachKindOfServerGivesItsStatus) {
    struct Case {
        const char* what;
        std::string url;
        std::vector<std::string> notices;
    };
    // A 503 came from a server that answered, so it counts as an io error; no connection, no reply
    // in time and no address count as network errors. In all four the error comes before the
    // status.
    const std::vector<Case> cases{
        {"up", server.url("/up"), {"status up"}},
        {"down (an error status)", server.url("/down"), {"io error", "status down"}},
        {"refusing", testsupport::LoopbackServer::refusingUrl(), {"network error", "status down"}},
        {"stalling", server.url("/stall"), {"network error", "status down"}},
        {"no address configured", "", {"network error", "status down"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        auto m = monitor(c.url);
        m->start();
        EXPECT_TRUE(notices.empty()) << "nothing inside start()";
        waitFor(c.notices.size());
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(m->checks(), 1);
    }
}

TEST_F(Reachability, ChecksAgainAfterTheIntervalAndSaysTheSameStatusAgain) {
    auto m = monitor(server.url("/up"));
    m->start();
    waitFor(1);
    // One short of the 30000 interval, so no second check may start; the single step added below
    // reaches it.
    now += 29999;
    for (int i = 0; i < 5; ++i) {
        http.waitAndPump(5);
    }
    EXPECT_EQ(m->checks(), 1);
    now += 1;
    http.pump();
    waitFor(2);
    EXPECT_EQ(notices, (std::vector<std::string>{"status up", "status up"}));
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[0].method, "HEAD");
}

TEST_F(Reachability, NothingArrivesAfterStop) {
    auto m = monitor(server.url("/stall"));
    m->start();
    http.pump();
    m->stop();
    EXPECT_FALSE(m->running());
    EXPECT_EQ(http.pending(), 0u);
    // More than three intervals, so a check that was still planned after stop() would be due by
    // now.
    now += 100000;
    for (int i = 0; i < 5; ++i) {
        http.waitAndPump(5);
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(Reachability, AListenerMayDestroyTheMonitor) {
    auto m = monitor(testsupport::LoopbackServer::refusingUrl());
    // The fixture's listener has been added already and records the error. This one destroys the
    // monitor in the middle of its own signal, so the "status down" that normally follows must not
    // come.
    m->onNetworkError.add([&](const std::string&) { m.reset(); });
    m->start();
    waitFor(1);
    EXPECT_FALSE(m);
    EXPECT_EQ(notices, std::vector<std::string>{"network error"}) << "no status from a destroyed monitor";
}

} // namespace
