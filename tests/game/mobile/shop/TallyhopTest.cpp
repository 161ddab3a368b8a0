/*
 * Tests the offer client from signing and encrypting a request to the stored state and credit. The
 * first tests call its static helpers without a network. The others run against a loopback HTTPS
 * service that checks each request and answers from a queue per path. Such a test usually queues a
 * reply, calls getContent or newUser, pumps the HTTP client with settle and then reads the state
 * and the recorded signals. The client is a shared instance, so a test that needs a new
 * configuration or a new run resets it first.
 */
#include "game/mobile/shop/Tallyhop.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/error/Error.hpp"
#include "platform/services/Config.hpp"
#include "platform/storage/Storage.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TempStoreRoot.hpp"
#include "support/TestCertificate.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>

namespace {

using platform::crypto::Crypto;
using rinkmash::Tallyhop;

// Dummy account values: the service in these tests is the loopback server below.
constexpr const char* kLogin = "12345678";
// Sixteen characters, the key length AES-128 demands. The signing key below may have another
// length, as HMAC takes keys of any length.
constexpr const char* kEncryptionKey = "0123456789abcdef";
constexpr const char* kSigningKey = "abcdefghij0123456789";
// The one host the configuration allows for registration pages. The .example domain is reserved,
// so it belongs to no real site.
constexpr const char* kPageHost = "offers.example";

// A random UUID of 36 characters, an underscore and 13 digits: 50 characters in all, which is why
// 50 is among the lengths tested for the encryption.
const std::regex kDeviceId("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}_[0-9]{13}");

// Wall-clock time, because it is compared with the timestamp a request carries.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// What the service does with the device id: Base64 vector, Base64 cipher text, zero fill stripped.
std::string decryptDeviceId(const std::string& email) {
    // The vector has 16 bytes, and Base64 turns those into (16 + 2) / 3 * 4 = 24 characters, so
    // the cipher text starts at 24.
    const std::string iv = Crypto::base64Decode(email.substr(0, 24));
    std::string plain =
        Crypto::aes128CbcDecryptNoPad(kEncryptionKey, iv, Crypto::base64Decode(email.substr(24)));
    // Stripping is unambiguous only because a device id never ends in a zero byte itself.
    while (!plain.empty() && plain.back() == '\0') {
        plain.pop_back();
    }
    return plain;
}

TEST(TallyhopSigning, TheSignedTextIsCanonicalAndSignedWithTheSigningKey) {
    // Given out of order on purpose: the signed text sorts by name, ends every pair with a
    // semicolon and keeps "+", "/" and "=" as they are, without URL encoding.
    const Tallyhop::Fields fields{{"timestamp", "1700000000000"},
                                  {"login", kLogin},
                                  {"platform", "1"},
                                  {"lang", "cs"},
                                  {"email", "ab+/cd=="}};
    EXPECT_EQ(Tallyhop::getHMACHash(fields),
              "email=ab+/cd==;lang=cs;login=12345678;platform=1;timestamp=1700000000000;");
    // Computed apart from the game, with another HMAC implementation.
    EXPECT_EQ(Tallyhop::sign(fields, kSigningKey),
              "54e8744b89ff629887f6edbba7de796938d8913ebdde83b1ea660a9cab1fcdb4");
    // The order ignores case. A plain byte order would put Beta and Zeta before alpha.
    EXPECT_EQ(Tallyhop::getHMACHash({{"Zeta", "1"}, {"alpha", "2"}, {"Beta", "3"}}),
              "alpha=2;Beta=3;Zeta=1;");
}

TEST(TallyhopSigning, TheDeviceIdIsZeroFilledToBlocksUnderAFreshVector) {
    // 48 and 16 fill their blocks exactly and must gain no extra one; 50 and 1 need filling up.
    for (const std::size_t length : {std::size_t(48), std::size_t(50), std::size_t(16), std::size_t(1)}) {
        SCOPED_TRACE(length);
        const std::string id(length, 'u');
        const std::string a = Tallyhop::zakoduj(id, kEncryptionKey);
        // Integer division rounds up to whole blocks: 50 gives 65 / 16 * 16 = 64 cipher bytes, and
        // those give 66 / 3 * 4 = 88 Base64 characters after the 24 of the vector.
        const std::size_t cipher = (length + 15) / 16 * 16;
        EXPECT_EQ(a.size(), 24 + (cipher + 2) / 3 * 4);
        EXPECT_EQ(decryptDeviceId(a), id);
        // With a fixed vector the same id would give the same text in each request.
        EXPECT_NE(a, Tallyhop::zakoduj(id, kEncryptionKey)) << "a new vector every time";
    }
    EXPECT_EQ(Tallyhop::zakoduj(std::string(48, 'u'), kEncryptionKey).size(), 24u + 64u);
    EXPECT_EQ(Tallyhop::zakoduj(std::string(50, 'u'), kEncryptionKey).size(), 24u + 88u);
}

TEST(TallyhopSigning, TheLanguageIsTwoLowerCaseLettersElseEnglish) {
    // Only the start of the list counts. "C" is too short, "EN" is not lower case and "1x" is not
    // made of letters, so all three fall back to English.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"cs-CZ,en-US", "cs"}, {"pt-BR", "pt"}, {"C", "en"}, {"EN-us", "en"}, {"1x", "en"}};
    for (const auto& [languages, expected] : cases) {
        SCOPED_TRACE(languages);
        ::setenv("RINKMASH_LANGUAGES", languages, 1);
        // The variable changes from row to row, so this also needs language() to read it on each
        // call instead of keeping the first answer.
        EXPECT_EQ(Tallyhop::language(), expected);
    }
    ::unsetenv("RINKMASH_LANGUAGES");
}

// Whole numbers at the edges of 64 bits: past the range they are refused as too large, never wrapped
// into a small or negative number (18446744073709551615 is no credit of -1), and the smallest signed
// one is no special case of the range check.
TEST(TallyhopReplies, WholeNumbersAtTheEdgesOf64BitsAreCheckedAsTheyStand) {
    // 18446744073709551615 is the largest unsigned 64-bit number and still parses as an integer,
    // so it fails on range. One more no longer fits, the JSON parser reads it as a floating-point
    // number, and it fails on type instead. The last row shows that negative numbers as such are
    // within the range.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"active":true,"action":-9223372036854775808})", "the reply's action is out of range"},
        {R"({"active":true,"action":9223372036854775807})", "the reply's action is out of range"},
        {R"({"active":true,"action":18446744073709551615})", "the reply's action is out of range"},
        {R"({"active":true,"action":1,"credit":18446744073709551615})", "the reply's credit is out of range"},
        {R"({"active":true,"action":3,"credit":18446744073709551615})", "the reply's credit is out of range"},
        {R"({"active":true,"action":3,"credit":18446744073709551616})",
         "the reply's fields are not of their types"},
        {R"({"active":true,"action":-100000,"credit":-100000})", ""},
    };
    for (const auto& [body, fault] : cases) {
        SCOPED_TRACE(body);
        const auto checked = Tallyhop::checkContentReply(body);
        EXPECT_EQ(checked.fault, fault);
        // The fields are an object exactly when there is no fault, so a refused reply hands on
        // nothing usable.
        EXPECT_EQ(checked.fields.isObject(), fault.empty());
    }
}

// A scripted reply of the loopback service.
struct Reply {
    int status = 200;
    std::string body;
    bool stall = false; // before anything is sent
    // When set, the service sends only the redirect; status and body are then ignored.
    std::string redirect;
    // The last `trickled` bytes of the body come one at a time, `byteEvery` apart.
    std::size_t trickled = 0;
    // The pause comes before each single byte, the first one included.
    std::chrono::milliseconds byteEvery{0};
    // After the headers and this many bytes of the body nothing more comes (npos: the whole body does).
    std::size_t stopAfter = std::string::npos;
};

Reply reply(int status, std::string body, bool stall = false, std::string redirect = {}) {
    return Reply{status, std::move(body), stall, std::move(redirect)};
}
// With stopAfter 0 only the headers arrive. With npos the body is completed, however long the
// trickle takes.
Reply trickle(std::string body, std::size_t trickled, std::size_t stopAfter = std::string::npos,
              std::chrono::milliseconds byteEvery = std::chrono::milliseconds(300)) {
    Reply r = reply(200, std::move(body));
    r.trickled = trickled;
    r.byteEvery = byteEvery;
    r.stopAfter = stopAfter;
    return r;
}

// A reply under an idle limit of its own.
struct IdleCase {
    const char* what;
    // Written into the configuration as idleTimeoutMs before the exchange starts.
    long idleMs;
    Reply reply;
};

// The install-reward service on 127.0.0.1 over HTTPS with a certificate made for this test; it checks
// every request as the real service would (signature, encrypted id, fields, headers) and answers from
// a script.
struct TallyhopService : ::testing::Test {
    testsupport::TempStoreRoot root;
    testsupport::TestCertificate cert;
    // Must stay declared after cert, from which it takes its certificate and key while the fixture
    // is constructed.
    testsupport::LoopbackServer server{cert.cert(), cert.key()};
    // Guards script, refusals, deviceIds and served, which the server's handlers change while the
    // test thread runs.
    std::mutex mutex;
    std::map<std::string, std::deque<Reply>> script;
    std::vector<std::string> refusals;
    std::vector<std::string> deviceIds;
    std::map<std::string, int> served;
    // Ends the waits in serve early. It is atomic because the handlers poll it without holding the
    // mutex.
    std::atomic<bool> released{false};
    std::vector<std::string> opened;
    std::vector<int> messages;
    int failures = 0;
    // Holds the connections to the current instance. A test that resets the instance and still
    // wants its signals must clear this and set listening to false, or client() will not connect
    // to the new one.
    platform::ConnectionBag listeners;
    bool listening = false;

    // The server starts before the configuration is written, as the configuration contains the
    // address of the running server.
    void SetUp() override {
        ::setenv("RINKMASH_LANGUAGES", "cs-CZ", 1);
        for (const char* path : {Tallyhop::CONTENT_PATH, Tallyhop::NEW_USER_PATH}) {
            server.server().Get(path, [this, path](const httplib::Request& req, httplib::Response& res) {
                serve(path, req, res);
            });
        }
        server.start();
        // Records the address instead of opening a browser, and reports success to the client.
        platform::UrlOpener::setHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Mode 0600 matters: a configuration that others can read makes the client unusable, as
        // the last test shows.
        writeConfig(configText(server.url("")), 0600);
    }
    // The waits are released before the server stops, so that a handler in a stall does not hold
    // up the stop. The refusals are read last, when no handler can add to them. Every test of this
    // fixture therefore also fails on a malformed request.
    void TearDown() override {
        Tallyhop::resetInstance();
        platform::UrlOpener::setHook({});
        platform::services::Config::resetCurrent();
        released = true;
        server.stop();
        ::unsetenv("RINKMASH_LANGUAGES");
        EXPECT_TRUE(refusals.empty()) << refusals.front();
    }

    // The limits are merged over the section, so a test can add timeoutMs or replace the idle
    // limit. Without the CA file the client has no reason to trust the test certificate.
    std::string configText(const std::string& base, bool withCa = true,
                           const nlohmann::json& limits = {{"idleTimeoutMs", 1000}}) const {
        nlohmann::json section{{"baseUrl", base},
                               {"login", kLogin},
                               {"encryptionKey", kEncryptionKey},
                               {"signingKey", kSigningKey},
                               {"pageHosts", {kPageHost}}};
        section.update(limits);
        if (withCa) {
            section["caFile"] = cert.caFile();
        }
        return nlohmann::json{{"tallyhop", section}}.dump();
    }
    // The tests call this before client() builds the instance, so that the instance starts from
    // the new settings. The temporary stream is closed at the end of its statement, so the text is
    // complete when the file is loaded.
    void writeConfig(const std::string& text, int mode) {
        const auto file = root.path() / platform::services::Config::FILE_NAME;
        std::ofstream(file) << text;
        std::filesystem::permissions(file, static_cast<std::filesystem::perms>(mode));
        platform::services::Config::loadCurrent();
    }

    // Replies are used up in the order they were pushed, separately for each path.
    void push(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex);
        script[path].push_back(std::move(reply));
    }
    int servedCount(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        // A path that was never requested gets an entry of 0 here.
        return served[path];
    }

    // The lock covers only the bookkeeping. The waits come after it, so a stalled reply does not
    // block servedCount, push or another request. A refused request still gets its scripted reply;
    // the refusal shows up in TearDown.
    void serve(const std::string& path, const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++served[path];
            check(path, req);
            auto& queue = script[path];
            if (!queue.empty()) {
                reply = queue.front();
                queue.pop_front();
            } else {
                // A request nobody planned for gets an error, which the client reports as a
                // failure.
                reply.status = 500;
                reply.body = "no scripted reply";
            }
        }
        if (reply.stall) {
            // At most 500 * 10 ms = 5 s, well beyond the fixture's idle limit of 1 s, so the
            // client gives up first unless the test releases the reply.
            for (int i = 0; i < 500 && !released; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (!reply.redirect.empty()) {
            res.set_redirect(reply.redirect);
            return;
        }
        res.status = reply.status;
        if (reply.trickled == 0 && reply.stopAfter == std::string::npos) {
            res.set_content(reply.body, "application/json");
            return;
        }
        // The provider runs after serve has returned, hence the copy of the reply in the capture.
        // It is called again with a growing offset until the whole length is sent or it returns
        // false.
        res.set_content_provider(
            reply.body.size(), "application/json",
            [this, reply](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // Holds the connection open without sending for up to 3000 * 10 ms = 30 s, then
                // breaks it off. The promised length is never reached, so the client can't take
                // the body as complete.
                if (offset >= reply.stopAfter) {
                    for (int i = 0; i < 3000 && !released; ++i) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    return false;
                }
                // For a body of 60 bytes with 10 trickled, the first 50 go out in one write and
                // the rest singly. The min keeps the unsigned subtraction from wrapping when more
                // bytes are to trickle than there are.
                const std::size_t atOnce = reply.body.size() - std::min(reply.trickled, reply.body.size());
                if (offset < atOnce) {
                    // The stop may lie inside the part sent at once. The check above has already
                    // ensured that offset is below stopAfter, so the length stays above zero.
                    return sink.write(reply.body.data() + offset, std::min(atOnce, reply.stopAfter) - offset);
                }
                std::this_thread::sleep_for(reply.byteEvery);
                return sink.write(reply.body.data() + offset, 1);
            });
    }

    // Called with the mutex held.
    void check(const std::string& path, const httplib::Request& req) {
        // Only notes the reason. Each caller returns with it, so a request is recorded with its
        // first fault alone.
        auto refuse = [&](const std::string& why) { refusals.push_back(path + ": " + why); };
        std::vector<std::string> names;
        Tallyhop::Fields fields;
        for (const auto& [name, value] : req.params) {
            fields.emplace_back(name, value);
            names.push_back(name);
        }
        // Both requests carry these four; only the registration adds the platform. Comparing the
        // sorted lists also catches a surplus or repeated field.
        std::vector<std::string> expected{"email", "lang", "login", "timestamp"};
        if (path == Tallyhop::NEW_USER_PATH) {
            expected.push_back("platform");
        }
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        if (names != expected) {
            return refuse("unexpected fields");
        }
        // The service's own rule, written here apart from the client's.
        std::sort(fields.begin(), fields.end());
        // The plain sort agrees with the client's order that ignores case, because all the field
        // names are lower case.
        std::string text;
        for (const auto& [name, value] : fields) {
            text += name + "=" + value + ";";
        }
        if (req.get_header_value(Tallyhop::AUTH_HEADER) !=
            Crypto::hexLower(Crypto::hmacSha256(kSigningKey, text))) {
            return refuse("bad signature");
        }
        if (req.get_header_value("Content-Type") != "application/json" ||
            req.get_header_value("Accept") != "application/json") {
            return refuse("headers");
        }
        if (req.get_param_value("login") != kLogin || req.get_param_value("lang") != "cs") {
            return refuse("account or language");
        }
        if (path == Tallyhop::NEW_USER_PATH && req.get_param_value("platform") != "1") {
            return refuse("platform");
        }
        // Allows a minute either way. The timestamp is part of the signed text, so it has already
        // been covered by the signature check.
        const auto age = nowMs() - std::stoll(req.get_param_value("timestamp"));
        if (age < -60000 || age > 60000) {
            return refuse("stale timestamp");
        }
        // Decoding or decrypting a malformed value may throw, which counts as a refusal here
        // instead of escaping into the server.
        try {
            const std::string id = decryptDeviceId(req.get_param_value("email"));
            if (!std::regex_match(id, kDeviceId)) {
                return refuse("device id of the wrong form");
            }
            // Reached only by requests that passed all checks, so the list also counts the
            // accepted requests.
            deviceIds.push_back(id);
        } catch (const std::exception&) {
            return refuse("email does not decrypt");
        }
    }

    Tallyhop& client() {
        Tallyhop& t = Tallyhop::getInstance();
        // Connects once per instance. A second connection would record each message and each
        // failure twice.
        if (!listening) {
            listening = true;
            listeners.add(
                t.onMsgReceived_Sig.add([this](int state, platform::Value) { messages.push_back(state); }));
            listeners.add(t.onRequestFailed_Sig.add([this] { ++failures; }));
        }
        return t;
    }
    // Pumps the shared HTTP client until no request of the client is in flight.
    void settle() {
        Tallyhop& t = client();
        // The limit on rounds turns a request that never ends into a failed check instead of a
        // hang. The ASSERT leaves only settle itself, so the calling test goes on.
        for (int i = 0; i < 1000 && (t.contentInFlight() || t.newUserInFlight()); ++i) {
            platform::net::HttpClient::shared().waitAndPump(10);
        }
        ASSERT_FALSE(t.contentInFlight() || t.newUserInFlight());
    }
    // Writes through a second DataStorage with the same id. A client that already exists sees the
    // change at once, which the registration test uses to move the offer on during a request.
    void setStoredState(int state, int reward = 0) {
        baseutils::DataStorage store(Tallyhop::STORE_ID);
        store.set("state", state);
        store.set("reward", reward);
        store.flushData();
    }
    // Each case from a fresh client under its own idle limit; `ok`: whether every reply is taken.
    void expectIdleLimit(const std::vector<IdleCase>& cases, bool ok);
    // The credit is passed as raw JSON text, so a case can put in a fraction, a quoted string or a
    // number beyond 64 bits.
    static std::string content(bool active, int action, const std::string& credit = "0") {
        return std::string(R"({"active":)") + (active ? "true" : "false") +
               R"(,"title":"T","info":"I","action":)" + std::to_string(action) + R"(,"credit":)" + credit +
               "}";
    }
    std::string registration() const {
        return std::string(R"({"access":"token-1","url":"https://)") + kPageHost + R"(/register?x=1"})";
    }
};

// Walks the states in order: 0 at first, 1 once a registration is sent, 2 when its reply is
// accepted and 3 when the service reports a credit.
TEST_F(TallyhopService, TheWholeOfferFromContentToAStoredCredit) {
    Tallyhop& t = client();
    EXPECT_EQ(t.advertState(), Tallyhop::UNINITIALIZED_STATE);
    ASSERT_TRUE(t.usable());

    // An action of 0 makes the offer visible but moves no state, so the message reports state 0.
    push(Tallyhop::CONTENT_PATH, reply(200, content(true, 0)));
    t.getContent();
    EXPECT_TRUE(t.advertLoading());
    settle();
    EXPECT_FALSE(t.advertLoading());
    EXPECT_TRUE(t.advertAvailable());
    EXPECT_EQ(t.advertTitle(), "T");
    EXPECT_EQ(t.advertMessage(), "I");
    EXPECT_EQ(messages, std::vector<int>{Tallyhop::UNINITIALIZED_STATE});

    push(Tallyhop::NEW_USER_PATH, reply(200, registration()));
    t.newUser(1);
    EXPECT_EQ(t.advertState(), Tallyhop::SENDING_USER_ID_STATE) << "before any reply";
    settle();
    EXPECT_EQ(t.advertState(), Tallyhop::CREATING_USER_STATE);
    EXPECT_EQ(opened, std::vector<std::string>{std::string("https://") + kPageHost + "/register?x=1"});
    EXPECT_EQ(messages.back(), Tallyhop::CREATING_USER_STATE);

    // The credit counts because the registration before it has brought the offer to state 2; in
    // the other states the same reply would change neither state nor reward.
    push(Tallyhop::CONTENT_PATH, reply(200, content(true, 3, "25")));
    t.getContent();
    settle();
    EXPECT_EQ(t.advertState(), Tallyhop::READY_TO_CLAIM_STATE);
    EXPECT_EQ(t.getReward(), 25);
    EXPECT_EQ(messages.back(), Tallyhop::READY_TO_CLAIM_STATE);
    EXPECT_EQ(failures, 0);

    // Every request carried the same device id, the one stored.
    baseutils::DataStorage store(Tallyhop::STORE_ID);
    // Two content requests and one registration.
    ASSERT_EQ(deviceIds.size(), 3u);
    EXPECT_EQ(std::count(deviceIds.begin(), deviceIds.end(), store.get("uuid").asString()), 3);
    EXPECT_FALSE(store.storedValue("access")) << "the access token is not kept";
    // Reads the raw file, so the token or the key would be found under whatever name it was
    // stored.
    const std::string saved = [&] {
        std::ifstream in(platform::Storage::pathFor(Tallyhop::STORE_ID));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(saved.find("token-1"), std::string::npos);
    EXPECT_EQ(saved.find(kSigningKey), std::string::npos);
}

TEST_F(TallyhopService, RepliesThatAreNotRightChangeNothingButTheLoadingFlag) {
    // Most rows are a claimable offer of 25 credits with a single thing wrong. The oversized body,
    // for instance, is valid JSON after its leading spaces, so only its length can get it refused.
    // The stalled reply would also be right if the client waited for it.
    const std::vector<std::pair<const char*, Reply>> cases{
        {"invalid JSON", reply(200, R"({"active":tru)")},
        {"JSON that is not an object", reply(200, "[1,2]")},
        {"HTTP 500", reply(500, content(true, 3, "25"))},
        {"a stall", reply(200, content(true, 3, "25"), true)},
        {"a redirect to http", reply(302, "", false, "http://127.0.0.1:1/api/advertisement/content")},
        {"an oversized body",
         reply(200, std::string(Tallyhop::MAX_REPLY_BYTES + 10, ' ') + content(true, 3, "25"))},
        {"active as text", reply(200, R"({"active":"true","action":3,"credit":25})")},
        {"credit as text", reply(200, content(true, 3, "\"25\""))},
        {"a fractional credit", reply(200, content(true, 3, "2.5"))},
        {"a credit of 0", reply(200, content(true, 3, "0"))},
        {"a negative credit", reply(200, content(true, 3, "-5"))},
        {"a huge credit", reply(200, content(true, 3, "100000000000"))},
        {"a credit past 64 bits", reply(200, content(true, 3, "18446744073709551615"))},
        {"a title that is a number", reply(200, R"({"active":true,"title":5,"action":3,"credit":25})")},
        {"an action that is text", reply(200, R"({"active":true,"action":"3","credit":25})")},
    };
    // State 2 is the one in which a credit counts, so a reply wrongly accepted would show up as
    // state 3 with a reward.
    setStoredState(Tallyhop::CREATING_USER_STATE);
    Tallyhop& t = client();
    for (const auto& [what, scripted] : cases) {
        SCOPED_TRACE(what);
        messages.clear();
        failures = 0;
        push(Tallyhop::CONTENT_PATH, scripted);
        t.getContent();
        settle();
        EXPECT_EQ(t.advertState(), Tallyhop::CREATING_USER_STATE);
        EXPECT_EQ(t.getReward(), 0);
        EXPECT_FALSE(t.advertLoading()) << "loading ends with the failure";
        EXPECT_FALSE(t.advertAvailable());
        EXPECT_TRUE(messages.empty());
        // Exactly one signal per bad reply. The next row then uses the same client, so a failure
        // must also leave it able to send again.
        EXPECT_EQ(failures, 1);
    }
    // Reopened as on the next run: nothing of it reached the store either.
    Tallyhop::resetInstance();
    platform::Storage::resetRunRegistry();
    EXPECT_EQ(client().advertState(), Tallyhop::CREATING_USER_STATE);
    EXPECT_EQ(client().getReward(), 0);
}

// The idle limit ends an exchange in which nothing moves, never one that keeps moving however slowly;
// the total limit ends any exchange, a trickle too. Small limits keep this quick; the bounds on how
// long an exchange took are far from every limit in play, so they tell which limit ended it, not how
// fast the machine is.
void TallyhopService::expectIdleLimit(const std::vector<IdleCase>& cases, bool ok) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Instance, connections and flag are reset together: the new instance reads the new
        // limits, and client() connects to it again.
        Tallyhop::resetInstance();
        listeners.clear();
        listening = false;
        // A total limit of 60 s lies far beyond each case, which leaves the idle limit as the one
        // that can end an exchange.
        writeConfig(configText(server.url(""), true, {{"idleTimeoutMs", c.idleMs}, {"timeoutMs", 60000}}),
                    0600);
        messages.clear();
        failures = 0;
        Tallyhop& t = client();
        push(Tallyhop::CONTENT_PATH, c.reply);
        const auto start = std::chrono::steady_clock::now();
        t.getContent();
        settle();
        EXPECT_EQ(t.advertAvailable(), ok);
        EXPECT_EQ(failures, ok ? 0 : 1);
        if (!ok) {
            // The server holds a stalled reply for 30 s, the total limit is 60 s.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
        }
    }
}

TEST_F(TallyhopService, TheIdleLimitCutsAReplyThatStopped) {
    const std::string body = content(true, 0);
    // In the second case all but six bytes arrive at once, four follow 300 ms apart and the last
    // two never come. The limit must therefore start again after each byte and still strike after
    // the last one.
    expectIdleLimit({{"a stall after the headers", 1000, trickle(body, 0, 0)},
                     {"a stall after a trickle of four bytes", 1000, trickle(body, 6, body.size() - 2)},
                     {"a stall under a limit of less than a second", 100, trickle(body, 0, 0)}},
                    false);
}

TEST_F(TallyhopService, TheIdleLimitNeverCutsAReplyThatKeepsMoving) {
    const std::string body = content(true, 0);
    // Each transfer lasts longer than its idle limit while each gap stays below it. A limit
    // counted from the start of the exchange would cut both.
    expectIdleLimit({{"a byte every 300 ms for 3 s under a 1 s idle limit", 1000, trickle(body, 10)},
                     {"a byte every 1.5 s for 4.5 s under a 3 s idle limit", 3000,
                      trickle(body, 3, std::string::npos, std::chrono::milliseconds(1500))}},
                    true);
}

TEST_F(TallyhopService, TheTotalLimitCutsAReplyThatKeepsTrickling) {
    // 30 s of a byte every 300 ms: never idle, but longer than the whole exchange may take.
    const std::string body = std::string(100, ' ') + content(true, 0);
    // The gaps of 300 ms never reach the idle limit of 1 s, so the total limit of 2 s has to end
    // this exchange.
    writeConfig(configText(server.url(""), true, {{"idleTimeoutMs", 1000}, {"timeoutMs", 2000}}), 0600);
    Tallyhop& t = client();
    // The whole body trickles. Its leading spaces are valid JSON, so the reply would be accepted
    // if it were allowed to finish.
    push(Tallyhop::CONTENT_PATH, trickle(body, body.size()));
    const auto start = std::chrono::steady_clock::now();
    t.getContent();
    settle();
    EXPECT_FALSE(t.advertAvailable());
    EXPECT_FALSE(t.advertLoading());
    EXPECT_EQ(failures, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

TEST_F(TallyhopService, ACreditCountsOnlyInTheRegistrationState) {
    // All states but 2, the registration state.
    for (int state : {0, 1, 3, 4}) {
        SCOPED_TRACE(state);
        Tallyhop::resetInstance();
        listeners.clear();
        listening = false;
        // State 3 already holds a credit of 7, which the reported 25 must neither replace nor add
        // to.
        setStoredState(state, state == Tallyhop::READY_TO_CLAIM_STATE ? 7 : 0);
        messages.clear();
        Tallyhop& t = client();
        push(Tallyhop::CONTENT_PATH, reply(200, content(true, 3, "25")));
        t.getContent();
        settle();
        EXPECT_EQ(t.advertState(), state);
        EXPECT_EQ(t.getReward(), state == Tallyhop::READY_TO_CLAIM_STATE ? 7 : 0);
        EXPECT_TRUE(messages.empty());
        // The reply itself is valid, so the offer is shown; only its credit is left out of
        // account.
        EXPECT_TRUE(t.advertAvailable());
    }
}

TEST_F(TallyhopService, AnInactiveOfferKeepsTheEarlierTitleAndInfo) {
    Tallyhop& t = client();
    push(Tallyhop::CONTENT_PATH, reply(200, content(true, 0)));
    // Both replies are queued before the first request, and each getContent takes one of them.
    push(Tallyhop::CONTENT_PATH, reply(200, R"({"active":false,"title":"other","info":"other","action":0})"));
    t.getContent();
    settle();
    t.getContent();
    settle();
    EXPECT_FALSE(t.advertAvailable());
    EXPECT_EQ(t.advertTitle(), "T");
    EXPECT_EQ(t.advertMessage(), "I");
    // The inactive reply is reported too, with the unchanged state 0, although its title and info
    // are dropped.
    EXPECT_EQ(messages, (std::vector<int>{0, 0}));
}

TEST_F(TallyhopService, OnlyTheCheckedFieldsOfAReplyAreHandedOn) {
    // Builds an object nested 8000 levels deep. It is valid JSON in a field the client does not
    // know, so the reply is accepted, but the listener must receive a value without it.
    std::string deep;
    for (int i = 0; i < 8000; ++i) {
        deep += R"({"a":)";
    }
    deep += "0" + std::string(8000, '}');
    push(Tallyhop::CONTENT_PATH, reply(200, R"({"active":true,"action":1,"credit":4,"extra":)" + deep + "}"));
    platform::Value got;
    auto c = client().onMsgReceived_Sig.add([&](int, platform::Value r) { got = r; });
    client().getContent();
    settle();
    ASSERT_TRUE(got.isObject());
    EXPECT_TRUE(got.get("active").asBool());
    EXPECT_EQ(got.get("credit").asInt(), 4);
    EXPECT_TRUE(got.get("extra").isUndefined());
    EXPECT_EQ(failures, 0);
}

TEST_F(TallyhopService, OneRegistrationInFlightAndOnlyItsReplyInState1Counts) {
    Tallyhop& t = client();
    // The stalled reply keeps the first request in flight while the second call is made and the
    // stored state changes.
    push(Tallyhop::NEW_USER_PATH, reply(200, registration(), true));
    t.newUser(1);
    t.newUser(1);
    // The reply of the one request comes after the offer moved on (here: a claim made elsewhere).
    setStoredState(Tallyhop::COMPLETED_STATE);
    released = true;
    settle();
    EXPECT_EQ(servedCount(Tallyhop::NEW_USER_PATH), 1)
        << "a second press while one is in flight sends nothing";
    EXPECT_EQ(t.advertState(), Tallyhop::COMPLETED_STATE) << "a late registration reply is refused";
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.empty());

    // Never a registration once a credit was reported.
    for (int state : {Tallyhop::READY_TO_CLAIM_STATE, Tallyhop::COMPLETED_STATE}) {
        // Here nothing is in flight any more, so it is the stored state alone that stops the
        // registration. The credit of 5 in state 3 is one still waiting to be claimed.
        setStoredState(state, state == Tallyhop::READY_TO_CLAIM_STATE ? 5 : 0);
        t.newUser(1);
        EXPECT_FALSE(t.newUserInFlight());
        EXPECT_EQ(t.advertState(), state);
    }
    EXPECT_EQ(servedCount(Tallyhop::NEW_USER_PATH), 1);
}

TEST_F(TallyhopService, ARegistrationPageIsOpenedOnlyOverHttpsOnAnAllowedHost) {
    // In the third row the text before "@" is a user name and the real host is evil.example, so
    // comparing the start of the address would not be enough. The other rows each break the
    // scheme, the host or a required field.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"http", R"({"access":"a","url":"http://offers.example/r"})"},
        {"another host", R"({"access":"a","url":"https://elsewhere.example/r"})"},
        {"a host hidden behind a user name",
         R"({"access":"a","url":"https://offers.example@evil.example/r"})"},
        {"a url that is no text", R"({"access":"a","url":5})"},
        {"no access", R"({"url":"https://offers.example/r"})"},
        {"a script", R"x({"access":"a","url":"javascript:alert(1)"})x"},
    };
    Tallyhop& t = client();
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        push(Tallyhop::NEW_USER_PATH, reply(200, body));
        // A refused reply leaves state 1, and from there a registration may be tried again, so one
        // client can go through all the rows.
        t.newUser(1);
        settle();
        EXPECT_EQ(t.advertState(), Tallyhop::SENDING_USER_ID_STATE);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(failures, static_cast<int>(cases.size()));
}

TEST_F(TallyhopService, NoRandomVectorNoRequest) {
    Tallyhop& t = client();
    // Without random bytes there is no fresh vector for the device id, and neither request may go
    // out with a substitute.
    Crypto::setRandomFault(true);
    t.getContent();
    t.newUser(1);
    // Switched off before the checks, since the setting belongs to Crypto as a whole and would
    // reach later tests.
    Crypto::setRandomFault(false);
    EXPECT_FALSE(t.contentInFlight() || t.newUserInFlight());
    EXPECT_FALSE(t.advertLoading());
    EXPECT_EQ(t.advertState(), Tallyhop::SENDING_USER_ID_STATE)
        << "a registration tried is state 1, as a failed one";
    settle();
    // Asked only after settle, so a request still on its way would have been counted.
    EXPECT_EQ(servedCount(Tallyhop::CONTENT_PATH) + servedCount(Tallyhop::NEW_USER_PATH), 0);
}

TEST_F(TallyhopService, StateOneAndTheDeviceIdOutliveTheRun) {
    push(Tallyhop::NEW_USER_PATH, reply(200, registration(), true));
    // The reply is held back, so the id and state 1 must have been stored by the sending and not
    // by the answer.
    client().newUser(1);
    const std::string id = baseutils::DataStorage(Tallyhop::STORE_ID).get("uuid").asString();
    EXPECT_TRUE(std::regex_match(id, kDeviceId)) << id;
    // Dropping the instance and the run registry stands for a new start of the game; the state and
    // the id can then come only from the store.
    Tallyhop::resetInstance();
    platform::Storage::resetRunRegistry();
    EXPECT_EQ(client().advertState(), Tallyhop::SENDING_USER_ID_STATE);
    EXPECT_EQ(baseutils::DataStorage(Tallyhop::STORE_ID).get("uuid").asString(), id);
    // The shared instance exists again through client() above, and constructing another beside it
    // must throw.
    EXPECT_THROW(Tallyhop(Tallyhop::Settings{}, platform::net::HttpClient::shared()),
                 platform::IllegalOperationError);
}

TEST_F(TallyhopService, APlainHttpOrUntrustedServiceIsRefused) {
    struct Case {
        const char* what;
        std::string config;
        bool usable;
    };
    // This server would give a right answer over plain HTTP, so its empty list of requests shows
    // that the client never asked.
    testsupport::LoopbackServer plain;
    plain.answer(Tallyhop::CONTENT_PATH, 200, content(true, 0));
    plain.start();
    const std::vector<Case> cases{
        {"a plain http base address", configText(plain.url("")), false},
        {"a certificate nobody trusts", configText(server.url(""), false), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tallyhop::resetInstance();
        listeners.clear();
        listening = false;
        failures = 0;
        writeConfig(c.config, 0600);
        Tallyhop& t = client();
        // usable() judges the configuration alone. A plain address is refused there, so no request
        // and no failure follow; an unknown certificate shows only in the handshake and counts as
        // one failure.
        EXPECT_EQ(t.usable(), c.usable);
        push(Tallyhop::CONTENT_PATH, reply(200, content(true, 0)));
        t.getContent();
        settle();
        EXPECT_FALSE(t.advertAvailable());
        EXPECT_FALSE(t.advertLoading());
        EXPECT_EQ(failures, c.usable ? 1 : 0);
    }
    EXPECT_TRUE(plain.received().empty());
    EXPECT_EQ(servedCount(Tallyhop::CONTENT_PATH), 0) << "the TLS handshake failed before any request";
    // Removes the replies that were queued for requests which never arrived.
    script.clear();
}

TEST_F(TallyhopService, SecretsInAFileOthersCanReadAreNotUsed) {
    std::vector<std::string> lines;
    // Set before the configuration is written, because the complaint is made while it is loaded or
    // first used.
    platform::services::Config::setReporter([&](const std::string& line) { lines.push_back(line); });
    // Mode 0644 lets every user of the machine read the file; the contents are the same as in the
    // usable configuration of SetUp.
    writeConfig(configText(server.url("")), 0644);
    Tallyhop& t = client();
    EXPECT_FALSE(t.usable());
    t.getContent();
    EXPECT_FALSE(t.advertLoading()) << "no request, so nothing is loading";
    // The reporter refers to the local lines, so it must be gone before the test ends, also when
    // an ASSERT below leaves early.
    platform::services::Config::setReporter({});
    ASSERT_EQ(lines.size(), 1u);
    // The one line has to name the section concerned without quoting the key in it.
    EXPECT_NE(lines[0].find("\"tallyhop\""), std::string::npos);
    EXPECT_EQ(lines[0].find(kSigningKey), std::string::npos);
}

} // namespace
