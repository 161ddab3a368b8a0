/*
 * Exercises an analytics client that writes each event as a JSON line to a file and, when a
 * collector address is set, also sends events there in batches. The fixture gives it a temporary
 * folder, a local server with one path for each kind of reply, and a clock moved by hand. A test
 * sends events, calls settle() to let requests finish, then raises `now` to bring the next flush
 * or retry due. File and collector are judged apart: a batch the collector never takes must still
 * be in the file.
 */
#include "platform/services/JsonLinesAnalyticsClient.hpp"

#include "platform/services/Config.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TempStoreRoot.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

using platform::services::AnalyticsEvent;
using platform::services::JsonLinesAnalyticsClient;

// A line that is not valid JSON makes parse() throw and so fails the test, while a file that
// cannot be opened gives an empty list.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

struct AnalyticsClient : ::testing::Test {
    testsupport::TempStoreRoot root;
    testsupport::LoopbackServer collector;
    platform::net::HttpClient http;
    double now = 1000;
    std::vector<std::string> reported;

    void SetUp() override {
        // The reporter is set for the whole class and captures this fixture, so TearDown has to
        // clear it before the fixture goes away.
        JsonLinesAnalyticsClient::setReporter([this](const std::string& l) { reported.push_back(l); });
        collector.answer("/collect", 204, "");
        collector.answer("/broken", 500, "secret reply body");
        collector.answer("/refuses", 400, "no");
        collector.stall("/stall");
        collector.start();
    }
    void TearDown() override { JsonLinesAnalyticsClient::setReporter({}); }

    JsonLinesAnalyticsClient::Options options(const std::string& path) {
        JsonLinesAnalyticsClient::Options o;
        o.file = root.path() / JsonLinesAnalyticsClient::FILE_NAME;
        // An empty path leaves the collector address empty, which gives a client that only writes
        // the file.
        o.collectorUrl = path.empty() ? "" : collector.url(path);
        o.batchSize = 3;
        o.flushIntervalMs = 5000;
        o.timeoutMs = 3000;
        o.maxAttempts = 3;
        o.retryDelayMs = 1000;
        o.maxQueued = 10;
        return o;
    }
    std::unique_ptr<JsonLinesAnalyticsClient> make(const std::string& path) {
        return std::make_unique<JsonLinesAnalyticsClient>("P-42", options(path), http,
                                                          [this] { return now; });
    }
    // Pumps until nothing is in flight (bounded).
    void settle() {
        // One pump comes first so that a batch that has just fallen due can become a request; with
        // pending() still at 0 the loop below would not run at all.
        http.pump();
        for (int i = 0; i < 500 && http.pending() > 0; ++i) {
            http.waitAndPump(10);
        }
    }
    // The number goes into the action, so event(3) is "a3" and a test can check order and batch
    // limits by it.
    static AnalyticsEvent event(int n) {
        return {"cat", "a" + std::to_string(n), std::nullopt, std::nullopt};
    }
};

TEST_F(AnalyticsClient, OneLinePerEventInOrderWithAbsentFieldsAsNull) {
    auto client = make("");
    client->send({"gameInit", "android", "1.0.29.00", std::nullopt});
    client->send({"match_end_mp", "CANADA", "ca_1", 3.0});
    // The byte \xff is not valid UTF-8 and NaN has no form in JSON. Neither may cost the line or
    // make it unreadable.
    client->send({"odd", "x", "bad \xff byte", std::nan("")});
    const auto lines = readLines(root.path() / JsonLinesAnalyticsClient::FILE_NAME);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["category"], "gameInit");
    EXPECT_EQ(lines[0]["label"], "1.0.29.00");
    EXPECT_TRUE(lines[0]["value"].is_null());
    EXPECT_EQ(lines[1]["value"], 3.0);
    EXPECT_TRUE(lines[2]["value"].is_null()) << "NaN is no value";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Sequence numbers start at 1 and follow the order of sending. The property id belongs to
        // the batch body and is left out of the lines.
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_TRUE(lines[i]["time"].is_string());
        EXPECT_FALSE(lines[i].contains("propertyId"));
    }
    EXPECT_EQ(client->queued(), 0u) << "no collector: nothing waits";
}

TEST_F(AnalyticsClient, TheFileStartsAgainPastItsCapCountingEarlierRuns) {
    const auto file = root.path() / JsonLinesAnalyticsClient::FILE_NAME;
    // Stands for an earlier run's log: 901 bytes with the line end, so only 99 remain below the
    // cap of 1000. The text is not JSON, so readLines(file) below succeeds only if this content
    // has been moved out of the current file.
    std::ofstream(file) << std::string(900, 'x') << "\n";
    auto o = options("");
    o.maxFileBytes = 1000;
    JsonLinesAnalyticsClient client("P-42", o, http, [this] { return now; });
    for (int i = 0; i < 100; ++i) {
        client.send(event(i));
    }
    auto old = file;
    old += ".1";
    ASSERT_TRUE(std::filesystem::exists(old));
    // A file may pass its cap by about one line, so the average line length is the margin allowed.
    const auto lineBytes = std::filesystem::file_size(file) / readLines(file).size();
    EXPECT_LE(std::filesystem::file_size(file), o.maxFileBytes + lineBytes);
    EXPECT_LE(std::filesystem::file_size(old), o.maxFileBytes + lineBytes);
    EXPECT_EQ(readLines(file).back()["action"], "a99");
}

TEST_F(AnalyticsClient, BatchesGoOutWhenFullOrWhenTheOldestHasWaited) {
    auto client = make("/collect");
    // With a batch size of 3, a0 to a2 leave together and a3 stays behind to wait for its age.
    for (int i = 0; i < 4; ++i) {
        client->send(event(i));
    }
    settle();
    auto got = collector.received();
    ASSERT_EQ(got.size(), 1u) << "one full batch";
    auto body = nlohmann::json::parse(got[0].body);
    EXPECT_EQ(body["propertyId"], "P-42");
    ASSERT_EQ(body["events"].size(), 3u);
    EXPECT_EQ(body["events"][0]["action"], "a0");
    EXPECT_EQ(body["events"][2]["action"], "a2");

    // The clock has stood still since a3 was sent, so this leaves it one short of the 5000 flush
    // interval.
    now += 4999;
    settle();
    EXPECT_EQ(collector.received().size(), 1u) << "the fourth has not waited long enough";
    now += 1;
    settle();
    got = collector.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(got[1].body)["events"][0]["action"], "a3");
    EXPECT_EQ(client->stats().delivered, 4u);
    EXPECT_EQ(client->queued(), 0u);
    EXPECT_TRUE(reported.empty());
}

TEST_F(AnalyticsClient, AFailingCollectorIsTriedABoundedNumberOfTimesThenTheBatchIsDropped) {
    auto client = make("/broken");
    for (int i = 0; i < 3; ++i) {
        client->send(event(i));
    }
    settle();
    EXPECT_EQ(collector.received().size(), 1u);
    settle();
    EXPECT_EQ(collector.received().size(), 1u) << "waits before trying again";
    // The first pause is 1000 and the second 2000, so with the first attempt at 0 the others fall
    // at 1000 and 3000. Stopping at 1999 below shows that the second pause is not cut short.
    now += 1000;
    settle();
    EXPECT_EQ(collector.received().size(), 2u);
    now += 1999;
    settle();
    EXPECT_EQ(collector.received().size(), 2u) << "the pause doubles";
    now += 1;
    settle();
    EXPECT_EQ(collector.received().size(), 3u);
    now += 100000;
    settle();
    EXPECT_EQ(collector.received().size(), 3u) << "dropped after three attempts";
    // Counts events and not batches: one batch of three was given up, with a single report for all
    // of it.
    EXPECT_EQ(client->stats().dropped, 3u);
    EXPECT_EQ(client->queued(), 0u);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("3 attempts"), std::string::npos) << reported[0];
    EXPECT_EQ(reported[0].find("secret"), std::string::npos) << "never the reply";
    EXPECT_EQ(reported[0].find("127.0.0.1"), std::string::npos) << "never the address";
    EXPECT_EQ(readLines(root.path() / JsonLinesAnalyticsClient::FILE_NAME).size(), 3u)
        << "the file keeps them";
}

TEST_F(AnalyticsClient, ARefusedBatchIsNotTriedAgain) {
    auto client = make("/refuses");
    for (int i = 0; i < 3; ++i) {
        client->send(event(i));
    }
    settle();
    // Far beyond any retry pause. A 400 ends the batch at its first attempt, where the 500 in the
    // test above is tried three times.
    now += 100000;
    settle();
    EXPECT_EQ(collector.received().size(), 1u);
    EXPECT_EQ(client->stats().dropped, 3u);
}

TEST_F(AnalyticsClient, ACollectorThatIsDownNeverGrowsTheQueuePastItsBound) {
    auto o = options("");
    o.collectorUrl = testsupport::LoopbackServer::refusingUrl();
    JsonLinesAnalyticsClient client("P-42", o, http, [this] { return now; });
    for (int i = 0; i < 1000; ++i) {
        client.send(event(i));
        // Every fiftieth event the clock jumps by 10000, past both the flush interval and the
        // retry pauses, so attempts really are made and fail while the queue is under pressure.
        if (i % 50 == 0) {
            now += 10000;
            settle();
        }
    }
    // The bound is 10 waiting events plus one batch of 3, so 13. Nothing can be delivered, so
    // about 987 of the 1000 must end up dropped; the check below asks for more than 900.
    EXPECT_LE(client.queued(), static_cast<std::size_t>(o.maxQueued + o.batchSize));
    EXPECT_GT(client.stats().dropped, 900u);
    // The file takes every event, whatever happens to the queue.
    EXPECT_EQ(client.stats().written, 1000u);
}

TEST_F(AnalyticsClient, DestroyedWithABatchInFlight) {
    auto client = make("/stall");
    for (int i = 0; i < 3; ++i) {
        client->send(event(i));
    }
    // Puts the full batch on its way to a path that does not reply, so the client is destroyed
    // with a request open.
    http.pump();
    EXPECT_EQ(http.pending(), 1u);
    client.reset();
    EXPECT_EQ(http.pending(), 0u) << "its request went with it";
}

TEST_F(AnalyticsClient, OptionsFromTheConfigurationFile) {
    const auto config = platform::services::Config::fromText(
        R"({"analytics": {"collectorUrl": "http://127.0.0.1:9/c", "batchSize": 5, "maxQueued": 0}})");
    // The complaint about a bad setting is expected on stderr, so the capture has to begin before
    // the options are read.
    testing::internal::CaptureStderr();
    const auto o = JsonLinesAnalyticsClient::Options::fromConfig(config.section("analytics"), root.path());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.file, root.path() / "analytics.jsonl");
    EXPECT_EQ(o.collectorUrl, "http://127.0.0.1:9/c");
    EXPECT_EQ(o.batchSize, 5);
    // A bad value falls back to its own default without spoiling its neighbours: the batch size of
    // 5 is still taken.
    EXPECT_EQ(o.maxQueued, JsonLinesAnalyticsClient::Options().maxQueued) << "0 is out of range";
    EXPECT_NE(said.find("analytics.maxQueued"), std::string::npos);
}

} // namespace

namespace {

// The log records purchases: the folder it makes and the file are the owner's only, and a log an
// earlier run left readable to others is narrowed.
TEST_F(AnalyticsClient, TheLogAndTheFolderItMakesAreTheOwnersOnly) {
    namespace fs = std::filesystem;
    auto o = options("");
    // The "made" folder does not exist yet, so the client has to create it and its permissions are
    // the client's doing.
    o.file = root.path() / "made" / JsonLinesAnalyticsClient::FILE_NAME;
    {
        JsonLinesAnalyticsClient client("P-42", o, http, [this] { return now; });
        client.send(event(1));
    }
    EXPECT_EQ(fs::status(o.file.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(o.file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Gives the file the wider permissions of an earlier run; the next client must narrow them
    // again. Two lines at the end show that it went on with the same file and did not replace it.
    fs::permissions(o.file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    {
        JsonLinesAnalyticsClient client("P-42", o, http, [this] { return now; });
        client.send(event(2));
    }
    EXPECT_EQ(fs::status(o.file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readLines(o.file).size(), 2u);
    EXPECT_TRUE(reported.empty());
}

} // namespace
