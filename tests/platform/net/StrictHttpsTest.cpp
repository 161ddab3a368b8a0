/*
 * Checks that a request with httpsOnly set ends as Ok only for a 2xx reply over https from a
 * server whose certificate is verified. The fixture runs a TLS server and a plain one side by
 * side, and strict builds a request that trusts the test certificate; the cases then change its
 * address or a few of its settings. The form encoding test at the end stands apart and needs no
 * server.
 */
#include "platform/net/FormUrlEncoding.hpp"
#include "platform/net/HttpClient.hpp"

#include "support/HttpRun.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestCertificate.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::net::FormUrlEncoding;
using platform::net::HttpClient;
using platform::net::HttpRequest;
using platform::net::HttpResult;
using Kind = HttpResult::Kind;

using testsupport::runRequest;

// An HTTPS server whose certificate only the requests that name it as their authority trust, and a
// plain HTTP server beside it.
struct StrictHttps : ::testing::Test {
    // Has to stay first: members are built in order of declaration, and the TLS server below reads
    // its files from it.
    testsupport::TestCertificate cert;
    testsupport::LoopbackServer tls{cert.cert(), cert.key()};
    testsupport::LoopbackServer plain;
    HttpClient http;

    void SetUp() override {
        // Both servers answer alike, so a different ending comes from the connection and not from
        // the content.
        for (auto* s : {&tls, &plain}) {
            s->answer("/ok", 200, "hello");
            s->answer("/gone", 500, "broken");
            s->answer("/big", 200, std::string(5000, 'b'));
            s->stall("/stall");
        }
        // The target address is built when a request arrives, by which time the plain server, not
        // yet started here, is running.
        tls.server().Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain.url("/ok"));
        });
        tls.start();
        plain.start();
    }

    HttpRequest strict(const std::string& url) const {
        HttpRequest r;
        r.url = url;
        r.httpsOnly = true;
        r.caFile = cert.caFile();
        r.timeoutMs = 5000;
        // Far below the 5000 bytes of /big and above the other replies.
        r.maxReplyBytes = 1000;
        return r;
    }
};

TEST_F(StrictHttps, OnlyAVerifiedHttpsReplyWithA2xxStatusIsOk) {
    struct Case {
        const char* what;
        HttpRequest request;
        Kind kind;
        std::string body;
    };
    HttpRequest untrusted = strict(tls.url("/ok"));
    // Same address as the trusted case; the missing authority file is the one difference.
    untrusted.caFile.clear();
    HttpRequest idle = strict(tls.url("/stall"));
    // The overall limit is raised to a minute so that the idle limit of one second is what ends
    // this request.
    idle.timeoutMs = 60000;
    idle.idleTimeoutMs = 1000;
    HttpRequest lenient = strict(plain.url("/ok"));
    lenient.httpsOnly = false;
    const std::vector<Case> cases{
        {"a trusted reply", strict(tls.url("/ok")), Kind::Ok, "hello"},
        {"a server error", strict(tls.url("/gone")), Kind::HttpStatus, "broken"},
        {"a redirect to http is not followed", strict(tls.url("/to-http")), Kind::HttpStatus, ""},
        {"an oversized reply", strict(tls.url("/big")), Kind::TooLarge, ""},
        {"an untrusted certificate", untrusted, Kind::Tls, ""},
        {"a plain http address", strict(plain.url("/ok")), Kind::CannotStart, ""},
        {"an address of another scheme", strict("ftp://127.0.0.1/"), Kind::CannotStart, ""},
        {"a reply that stops moving", idle, Kind::Timeout, ""},
        {"plain http stays open to requests that allow it", lenient, Kind::Ok, "hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = runRequest(http, c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(HttpResult::kindName(result->kind), std::string(HttpResult::kindName(c.kind)));
        EXPECT_EQ(result->body, c.body);
    }
    // Counts what reached the plain server over all cases. The strict plain address and the
    // redirect target must not get there even once, which their result kinds alone would not
    // prove.
    EXPECT_TRUE(plain.received().size() == 1u)
        << "only the request that allowed http reached the plain server";
}

TEST_F(StrictHttps, TheHostNameIsChecked) {
    // The certificate names 127.0.0.1; "localhost" reaches the same server under another name.
    const auto result = runRequest(http, strict("https://localhost:" + std::to_string(tls.port()) + "/ok"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::Tls);
}

TEST(FormUrlEncoding, EncodesAsAFormDoes) {
    EXPECT_EQ(FormUrlEncoding::encodeComponent("aZ09*-._"), "aZ09*-._");
    // A space becomes +, so a real + has to be written as %2B to stay distinct. The tilde is
    // escaped too, and a character outside ASCII is escaped byte by byte, here C3 and A9.
    EXPECT_EQ(FormUrlEncoding::encodeComponent("a b+c/d=e&f~\xc3\xa9"), "a+b%2Bc%2Fd%3De%26f%7E%C3%A9");
    // Names are encoded like values, the given order is kept, and an empty value still leaves its
    // equals sign.
    EXPECT_EQ(FormUrlEncoding::encode({{"login", "12345678"}, {"email", "x+/="}, {"a b", ""}}),
              "login=12345678&email=x%2B%2F%3D&a+b=");
    EXPECT_EQ(FormUrlEncoding::encode({}), "");
}

} // namespace
