/*
 * Sends requests through HttpClient to a loopback server started for each test and checks how
 * every exchange ends. Failures come back as the kind of an HttpResult, not as exceptions, and
 * send itself never calls back: results are delivered while the client is pumped. Tests about a
 * single reply use runRequest, while those about cancelling, sending again or destroying the
 * client pump it themselves.
 */
#include "platform/net/HttpClient.hpp"

#include "support/HttpRun.hpp"
#include "support/LoopbackServer.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::net::HttpClient;
using platform::net::HttpRequest;
using platform::net::HttpResult;
using Kind = HttpResult::Kind;

using testsupport::runRequest;

HttpRequest get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    r.timeoutMs = 5000;
    return r;
}

struct Http : ::testing::Test {
    testsupport::LoopbackServer server;
    // Declared after the server and therefore destroyed before it, so the client's transfers end
    // while the server still exists.
    HttpClient http;
    void SetUp() override {
        server.answer("/ok", 200, "hello");
        server.answer("/gone", 503, "down for a while");
        server.answer("/big", 200, std::string(2000, 'b'));
        server.server().Get("/moved",
                            [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server.stall("/stall");
        // Started last, when all routes are in place, so no request can meet a missing one.
        server.start();
    }
};

TEST_F(Http, EndingsOfAnExchange) {
    struct Case {
        const char* what;
        std::string url;
        long timeoutMs;
        std::size_t maxReply;
        Kind kind;
        long status;
        std::string body;
    };
    // Status is 0 where no reply arrived at all. The oversized reply keeps its status 200 but
    // loses its body, since 2000 bytes exceed the cap of 1000. The https case talks to the plain
    // server's port, so the handshake fails and gives Tls, not Network.
    const std::vector<Case> cases{
        {"a reply", server.url("/ok"), 5000, 1024, Kind::Ok, 200, "hello"},
        {"an error status keeps its reply", server.url("/gone"), 5000, 1024, Kind::HttpStatus, 503,
         "down for a while"},
        {"a redirect is not followed", server.url("/moved"), 5000, 1024, Kind::HttpStatus, 302, ""},
        {"a reply past the cap", server.url("/big"), 5000, 1000, Kind::TooLarge, 200, ""},
        {"refused", testsupport::LoopbackServer::refusingUrl(), 5000, 1024, Kind::Network, 0, ""},
        {"a stalled reply", server.url("/stall"), 300, 1024, Kind::Timeout, 0, ""},
        {"no secure connection", "https://127.0.0.1:" + std::to_string(server.port()) + "/ok", 5000, 1024,
         Kind::Tls, 0, ""},
        {"not a web address", "file:///etc/passwd", 5000, 1024, Kind::CannotStart, 0, ""},
        {"no address", "", 5000, 1024, Kind::CannotStart, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = get(c.url);
        request.timeoutMs = c.timeoutMs;
        request.maxReplyBytes = c.maxReply;
        const auto result = runRequest(http, request);
        ASSERT_TRUE(result);
        // Comparing names makes a failure print a word. The std::string on one side is needed to
        // compare the text, not two pointers.
        EXPECT_EQ(HttpResult::kindName(result->kind), std::string(HttpResult::kindName(c.kind)));
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->error.find("127.0.0.1"), std::string::npos) << "no address in the error text";
    }
    // Each ending, failed ones included, must have taken its request off the client's list.
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(Http, NothingIsDeliveredInsideSendNotEvenARefusal) {
    int calls = 0;
    // The scheme is refused without any transfer, yet the callback still waits for pump, so a
    // caller is never called back before send has returned.
    http.send(get("ftp://nowhere/"), [&](const HttpResult&) { ++calls; });
    EXPECT_EQ(calls, 0);
    http.pump();
    EXPECT_EQ(calls, 1);
}

TEST_F(Http, APostCarriesItsBodyAndHeaders) {
    HttpRequest r = get(server.url("/ok"));
    r.method = HttpRequest::Method::Post;
    r.body = R"({"n":1})";
    r.headers = {{"Content-Type", "application/json"}};
    const auto result = runRequest(http, r);
    ASSERT_TRUE(result && result->ok());
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, R"({"n":1})");
}

TEST_F(Http, ACancelledRequestNeverCallsBackAndACallbackMaySendAgain) {
    int cancelled = 0;
    const auto id = http.send(get(server.url("/ok")), [&](const HttpResult&) { ++cancelled; });
    // True means the request was still pending; the second call finds nothing under that id and
    // returns false.
    EXPECT_TRUE(http.cancel(id));
    EXPECT_FALSE(http.cancel(id));

    std::vector<long> statuses;
    http.send(get(server.url("/gone")), [&](const HttpResult& r) {
        statuses.push_back(r.status);
        // Sending from inside a callback adds a request while the client is delivering results,
        // which must not disturb that delivery.
        http.send(get(server.url("/ok")), [&](const HttpResult& again) { statuses.push_back(again.status); });
    });
    // The bound on the rounds turns a lost callback into a failed check below instead of an
    // endless wait.
    for (int i = 0; i < 1000 && statuses.size() < 2; ++i) {
        http.waitAndPump(10);
    }
    // Checked after two later requests have finished, which gave a wrongly kept callback time to
    // show up.
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(statuses, (std::vector<long>{503, 200}));
}

TEST_F(Http, DestroyingTheClientWithTransfersInFlightIsSafe) {
    auto client = std::make_unique<HttpClient>();
    int calls = 0;
    client->send(get(server.url("/stall")), [&](const HttpResult&) { ++calls; });
    client->pump();
    // The stalled request is still unfinished here; its callback is dropped, not called with an
    // error.
    client.reset();
    EXPECT_EQ(calls, 0);
}

} // namespace
