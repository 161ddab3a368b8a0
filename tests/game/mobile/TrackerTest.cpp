/*
 * Checks which analytics events reach a client, when that client is made, what text scrubbing
 * removes and how the install id is stored. The fixture swaps in its own client factory and random
 * source, so a send ends up in one vector, a client creation in another, and the sampling draw is
 * set by the test. Tracker's state is static: it is set up before each test and reset after it.
 */
#include "game/mobile/Tracker.hpp"

#include "game/ModelTestSupport.hpp"
#include "game/model/UserData.hpp"
#include "platform/services/UniformRandom.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace {

using rinkmash::Tracker;

// A client that keeps what it was handed.
class RecordingClient : public platform::services::AnalyticsClient {
public:
    // The client is owned by Tracker and may be closed during a test, so it writes through a
    // reference to the fixture's vector and the events stay readable.
    explicit RecordingClient(std::vector<Tracker::Event>& sent) : _sent(sent) {}
    void send(const Tracker::Event& e) override { _sent.push_back(e); }

private:
    std::vector<Tracker::Event>& _sent;
};

struct TrackerTest : ::testing::Test {
    std::vector<Tracker::Event> sent;
    std::vector<std::string> made;
    int draws = 0;
    // Returned for every draw until changed. The default 0 lies below a tenth, so sampled events
    // pass unless a test raises it.
    double nextDraw = 0;

    void SetUp() override {
        Tracker::setClientFactory([this](const std::string& property) {
            made.push_back(property);
            return std::make_unique<RecordingClient>(sent);
        });
        Tracker::setRandom([this] {
            ++draws;
            return nextDraw;
        });
    }
    void TearDown() override { Tracker::reset(); }
};

TEST_F(TrackerTest, SampledSendsPassBelowATenthAndNeverForMatchEnd) {
    struct Case {
        double draw;
        const char* category;
        bool sent;
    };
    // The edge is strict: 0.0999 passes and 0.1 does not. A match_end fails even at 0.0, so its
    // refusal does not come from the draw.
    const std::vector<Case> cases{
        {0.0, "gameInit", true},   {0.0999, "gameInit", true}, {0.1, "gameInit", false},
        {0.9, "gameInit", false},  {0.0, "match_end", false},  {0.0999, "match_end", false},
        {0.1, "match_end", false}, {0.9, "match_end", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " at " + std::to_string(c.draw));
        // Without a reset for each row, the client made by the first row would still count as
        // created in the third, where none is expected. SetUp then installs the factory and the
        // random source again.
        Tracker::reset();
        SetUp();
        sent.clear();
        made.clear();
        draws = 0;
        Tracker::propertyID = "P-1";
        nextDraw = c.draw;
        Tracker::trackEvent(c.category, "android", std::string("1.0.29.00"));
        EXPECT_EQ(draws, 1) << "the draw is made on every call";
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(Tracker::created(), c.sent) << "only a send makes the client";
        EXPECT_EQ(made.size(), c.sent ? 1u : 0u);
    }
}

TEST_F(TrackerTest, OverManyCallsAboutOneInTenIsSent) {
    // An empty function drops the fixture's source, whose constant 0 would let all 10000 calls
    // pass.
    Tracker::setRandom({});
    platform::services::UniformRandom::seed(20261226);
    Tracker::propertyID = "P-1";
    for (int i = 0; i < 10000; ++i) {
        Tracker::trackEvent("resolution", "android");
    }
    // The expected count is 10000 * 0.1 = 1000 with a standard deviation of 30, so the bounds lie
    // more than three deviations away. The seed makes the count repeatable.
    EXPECT_GT(sent.size(), 900u);
    EXPECT_LT(sent.size(), 1100u);
}

TEST_F(TrackerTest, UnsampledSendsGoOutWheneverAPropertyIsSet) {
    Tracker::propertyID = "P-1";
    Tracker::trackEventNoSampling("share_screen", "0", std::string("GROUP"));
    Tracker::trackEventUnsampled("RewardedVideoForCoins", "2x", std::string("150"));
    EXPECT_EQ(draws, 0);
    ASSERT_EQ(sent.size(), 2u) << "made on first need, not only by a sampled send";
    EXPECT_EQ(sent[0].label, "GROUP");
    // One entry for two sends: the second event reuses the client made for the first.
    EXPECT_EQ(made, std::vector<std::string>{"P-1"});
}

TEST_F(TrackerTest, WithoutAPropertyNothingLeavesButTheSinkStillSees) {
    std::vector<std::string> seen;
    Tracker::setSink([&](const Tracker::Event& e) { seen.push_back(e.category); });
    // A draw that passes the sampling, so the unset property is what holds the event back.
    nextDraw = 0;
    Tracker::trackEvent("gameInit", "android");
    Tracker::trackEventNoSampling("share_screen", "0");
    EXPECT_EQ(Tracker::getInstance(), nullptr);
    EXPECT_FALSE(Tracker::created());
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"gameInit", "share_screen"}));
}

TEST_F(TrackerTest, SendAllLetsEverySampledCallPassButMatchEnd) {
    Tracker::propertyID = "P-1";
    Tracker::setSendAll(true);
    nextDraw = 0.9;
    Tracker::trackEvent("tournament_won", "Gold", std::string("CANADA"), 130);
    Tracker::trackEvent("match_end", "CANADA");
    // The draw is made even though its result no longer decides anything.
    EXPECT_EQ(draws, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 130);
}

TEST_F(TrackerTest, ScrubKeepsSecretsOutOfTexts) {
    // Neighbouring rows mark the limits: a value ends at "&", "key" inside "monkey" is no key, 32
    // hex digits go while 8 stay, and an "@" counts as user info before the host but not in the
    // path.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain message", "plain message"},
        {"GET https://api.example.org/v1/content?uid=5&sig=ab12 failed",
         "GET https://api.example.org/v1/content?[removed] failed"},
        {"see https://example.org/page#frag", "see https://example.org/page?[removed]"},
        {"token=abc123 rest", "token=[removed] rest"},
        {"X-Auth-Token: 9f9f9f", "X-Auth-Token: [removed]"},
        {"api_key=k1&user=me", "api_key=[removed]&user=me"},
        {"monkey: banana", "monkey: banana"},
        {"digest 0123456789abcdef0123456789abcdef end", "digest [removed] end"},
        {"short cafe1234 stays", "short cafe1234 stays"},
        {"at Level.cpp:767", "at Level.cpp:767"},
        {"ftp? https://me:pw@host.example.org/x failed", "ftp? https://[removed]@host.example.org/x failed"},
        {"https://host.example.org/a@b", "https://host.example.org/a@b"},
        {"Authorization: Bearer eyJhbGciOi.x.y sent", "Authorization: Bearer [removed] sent"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(Tracker::scrub(given), expected) << given;
    }
}

TEST_F(TrackerTest, NoInstallIdWithoutUserData) {
    EXPECT_EQ(Tracker::getGuid(), "");
    EXPECT_EQ(Tracker::createOrGetGuid(), "");
}

// The first client of a run makes the install id when the user data has none, stores it in "_guid"
// and keeps it across runs; a run that never makes a client leaves it empty.
TEST_F(TrackerTest, TheClientMakesTheInstallIdOnceAndItIsKept) {
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    auto model = testsupport::startInstalledModel(timers);
    // Imitates a new process. Closing the client makes the next send build another one, while the
    // property and the hooks stay set.
    const auto restart = [&] {
        veske::Game::reset();
        model.reset();
        platform::Storage::resetRunRegistry();
        Tracker::closeClient();
        model = testsupport::startInstalledModel(timers);
    };
    Tracker::trackEventNoSampling("gameInit", "android");
    // The call above has no property; this one has a property but fails the draw. Neither makes a
    // client.
    nextDraw = 0.5;
    Tracker::propertyID = "P-1";
    Tracker::trackEvent("gameInit", "android");
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(model->userData->guid(), "") << "no client, no id";

    nextDraw = 0;
    Tracker::trackEvent("gameInit", "android");
    ASSERT_EQ(made.size(), 1u);
    const std::string id = model->userData->guid();
    // The form of a random (version 4) UUID: the third group starts with 4, the fourth with 8, 9,
    // a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(Tracker::getGuid(), id);

    restart();
    EXPECT_EQ(model->userData->guid(), id) << "stored at once";
    Tracker::trackEvent("gameInit", "android");
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(model->userData->guid(), id) << "made only once";
    // Game is reset while the model, the timers and the temporary folder, all locals of this test,
    // still exist.
    veske::Game::reset();
}

} // namespace
