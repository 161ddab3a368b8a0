/*
 * Checks what surrounds the match: the count of minutes played, the atlas folders, error reports,
 * the start-up settings and console, the rating prompt, and the tracker, advertisement and games
 * wrappers. Much of this lives in static state, such as the tracker's sink and random source, the
 * storage root and the sound backend factory. Each test that changes such state has to put it
 * back, or the next test in the same process would inherit it. Reports are read through a sink
 * that records events instead of sending them.
 */
#include "game/main/Assets.hpp"
#include "game/main/RatePromptSetup.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/main/UsageClock.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/RateBoxUtils.hpp"
#include "game/mobile/Tracker.hpp"
#include "platform/error/Error.hpp"
#include "platform/services/rate/RateScriptedPrompt.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

TEST(UsageClock, CountsWholeMinutesTestedOnceAMinute) {
    struct Step {
        double t;
        int added;
    };
    // Nothing before the first minute; a frame 10.5 minutes in adds 10; 61 s after that adds 1.
    std::vector<Step> steps{{59000, 0}, {60000, 0}, {630000, 10}, {650000, 0}, {691000, 1}, {751500, 1}};
    rinkmash::UsageClock clock;
    // One clock takes all the steps in order, so each result depends on the ticks before it.
    // Exactly 60000 still adds nothing, and the last step, 60.5 s after the one before, adds 1.
    for (const auto& s : steps) {
        EXPECT_EQ(clock.tick(s.t), s.added) << "at " << s.t;
    }
}

// The scale keeps at least one decimal, so 1.0 gives `1.0x` and not `1x`, while 0.44 keeps both of
// its digits. The names have to match the folders exactly.
TEST(Assets, TheAtlasFolderOfEachScale) {
    EXPECT_EQ(rinkmash::Assets::atlasFolder(1.0), "textureAtlas/1.0x");
    EXPECT_EQ(rinkmash::Assets::atlasFolder(1.5), "textureAtlas/1.5x");
    EXPECT_EQ(rinkmash::Assets::atlasFolder(0.44), "textureAtlas/0.44x");
    EXPECT_EQ(rinkmash::Assets::atlasFolder(0.66), "textureAtlas/0.66x");
}

// Gives each test an empty storage folder, a silent sound backend and a recording tracker. All
// three must be in place before a game is constructed, which is why the tests create it
// themselves.
struct MainClass : ::testing::Test {
    // The process number in the name keeps test runs that go on at the same time out of each
    // other's folder.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rinkmash-main-" + std::to_string(::getpid()));
    std::vector<rinkmash::Tracker::Event> events;
    void SetUp() override {
        std::filesystem::create_directories(data);
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(data);
        veske::VeskEngine::soundBackendFactory = [] {
            return std::make_unique<platform::NullSoundBackend>();
        };
        rinkmash::Tracker::setSink([this](const rinkmash::Tracker::Event& e) { events.push_back(e); });
        // Error reports are sampled: a draw of 0 lets every one through.
        rinkmash::Tracker::setRandom([] { return 0.0; });
    }
    // The sink holds `this`, so the tracker is reset before the fixture goes away. The storage is
    // pointed elsewhere before its folder is deleted.
    void TearDown() override {
        rinkmash::Tracker::reset();
        veske::VeskEngine::soundBackendFactory = {};
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        std::filesystem::remove_all(data);
    }
};

TEST_F(MainClass, ReportsAnUncaughtErrorAsTwoEventsWithTheTraceCut) {
    rinkmash::Rinkmash game;
    struct Case {
        std::size_t traceLength;
        std::size_t inAction;
        std::size_t inLabel;
    };
    // The lengths sit on both sides of the two cuts: 80 characters go into the action and up to 99
    // more into the label. A trace of 179 just fits, and one of 200 loses its last 21 characters.
    for (const auto& c : std::vector<Case>{
             {0, 0, 0}, {79, 79, 0}, {80, 80, 0}, {81, 80, 1}, {178, 80, 98}, {179, 80, 99}, {200, 80, 99}}) {
        events.clear();
        std::string trace;
        for (std::size_t i = 0; i < c.traceLength; ++i) {
            // Running through the alphabet makes neighbouring characters differ, so a cut that is
            // off by one changes the text and not only its length.
            trace.push_back(char('a' + i % 26));
        }
        EXPECT_TRUE(game.uncaughtErrorReport(1009, "null object", "TypeError", trace));
        ASSERT_EQ(events.size(), 2u) << "never sampled away";
        EXPECT_EQ(events[0].category, "error");
        EXPECT_EQ(events[0].action, "android_1.0.29.00");
        EXPECT_EQ(events[0].label, "EID:1009msg:null object");
        EXPECT_EQ(events[1].category, "errorStackTrace");
        EXPECT_EQ(events[1].action, "android_1.0.29.00 " + trace.substr(0, c.inAction));
        // `substr` throws when its start lies beyond the end, so for a trace shorter than 80 the
        // start is held at the trace's size and the result is empty.
        EXPECT_EQ(events[1].label, trace.substr(std::min<std::size_t>(80, trace.size()), c.inLabel));
    }
}

TEST_F(MainClass, AnErrorReportNeverCarriesASignedAddressOrAToken) {
    rinkmash::Rinkmash game;
    game.uncaughtErrorReport(2032, "GET https://api.example.org/v1?uid=7&sig=00ff failed, token=abc",
                             "IOError", "at https://api.example.org/v1?uid=7&sig=00ff");
    ASSERT_EQ(events.size(), 2u);
    // Both events are searched, because the address stands in the message as well as in the trace.
    for (const auto& e : events) {
        const std::string all = e.action + " " + e.label.value_or("");
        EXPECT_EQ(all.find("sig="), std::string::npos) << all;
        EXPECT_EQ(all.find("abc"), std::string::npos) << all;
    }
    // Everything after the question mark is replaced, as is the token's value, while the host and
    // path stay readable in the report.
    EXPECT_EQ(events[0].label,
              "EID:2032msg:GET https://api.example.org/v1?[removed] failed, token=[removed]");
}

TEST_F(MainClass, ForcesTheGraphicsPresetAtEveryStart) {
    {
        rinkmash::Rinkmash first;
        first.setGraphicSettings("low");
    }
    // The storage root is unchanged, so anything the first game saved is still on disk. The second
    // game has to come up with "high" in spite of the "low" set before.
    platform::Storage::resetRunRegistry();
    rinkmash::Rinkmash second;
    EXPECT_EQ(second.graphicSettings(), "high");
    EXPECT_EQ(second.GAME_VERSION, "1.0.29.00");
    EXPECT_FALSE(second.console().enabled());
    for (const char* command : {"printMatches", "coins", "diamonds", "cupstat", "cupstatdata"}) {
        EXPECT_TRUE(second.console().hasCommand(command)) << command;
    }
}

TEST(RatePrompt, IsCreatedWithTheGamesTextsOnlyWhereSupported) {
    struct Case {
        const char* name;
        bool supported;
        bool rated;
        bool created;
        int offAtOnce;
    };
    // A rated version calls back once during the set-up and still gets its dialog. Where the
    // prompt is unsupported, the rating does not matter: no call and no dialog.
    for (const Case& c : {Case{"supported", true, false, true, 0}, Case{"rated already", true, true, true, 1},
                          Case{"unsupported", false, true, false, 0}}) {
        SCOPED_TRACE(c.name);
        auto prompt = std::make_shared<platform::RateScriptedPrompt>();
        prompt->supported = c.supported;
        prompt->currentVersionRated = c.rated;
        int off = 0;
        platform::Connection connection =
            rinkmash::RatePromptSetup::setUp(prompt, "com.example.rinkmash", [&] { ++off; });
        EXPECT_EQ(rinkmash::RateBoxUtils::extension(), prompt.get());
        EXPECT_EQ(off, c.offAtOnce) << "a rated version is told at once";
        ASSERT_EQ(prompt->dialog().has_value(), c.created);
        if (c.created) {
            const auto& d = *prompt->dialog();
            EXPECT_EQ(d.appId, "com.example.rinkmash");
            EXPECT_EQ(d.title, "Rate Amberfield");
            EXPECT_EQ(d.message, "If you like this app, please rate it!");
            EXPECT_EQ(d.rateLabel, "I like it, Rate game");
            EXPECT_EQ(d.laterLabel, "Later");
            EXPECT_EQ(d.neverLabel, "I don't like this game");
            EXPECT_EQ(d.last, 0);
        }
        // Only a supported prompt is listened to. The count goes from 0 to 1 for the first case
        // and from 1 to 2 for the rated one, and stays 0 for the unsupported one.
        prompt->onPermanentlyOff.dispatch();
        EXPECT_EQ(off, c.offAtOnce + (c.supported ? 1 : 0)) << "the user's rating or never reaches the game";
        // The callback refers to `off`, which ends with this round of the loop, so the connection
        // is cut before that.
        connection.disconnect();
        rinkmash::RateBoxUtils::reset();
    }
}

TEST(MobileStandIns, KeepTheirContracts) {
    rinkmash::Tracker::Event last;
    int sent = 0;
    rinkmash::Tracker::setSink([&](const rinkmash::Tracker::Event& e) {
        last = e;
        ++sent;
    });
    // 0.05 is below the limit of 0.1, so the match end sent next is held back by its name and not
    // by the draw.
    rinkmash::Tracker::setRandom([] { return 0.05; });
    rinkmash::Tracker::trackEvent("match_end", "won");
    EXPECT_EQ(sent, 0) << "match ends are never sent";
    rinkmash::Tracker::trackEvent("gameInit", "android", "1.0.29.00");
    EXPECT_EQ(sent, 1);
    rinkmash::Tracker::setRandom([] { return 0.1; });
    rinkmash::Tracker::trackEvent("gameInit", "android");
    EXPECT_EQ(sent, 1) << "a draw of 0.1 is not below 0.1";
    // The sink refers to variables of this test, so it must be gone before they are.
    rinkmash::Tracker::reset();

    // Without an advertisement extension the wrapper stays uninitialised.
    rinkmash::AdMobUtils::init("b", "i", "v");
    EXPECT_FALSE(rinkmash::AdMobUtils::initialized());
    rinkmash::AdMobUtils::reset();

    // The first call creates the one instance allowed, which is why the constructor below has to
    // throw.
    auto& games = rinkmash::GoogleGamesUtils::getInstance();
    try {
        rinkmash::GoogleGamesUtils another;
        ADD_FAILURE() << "a second instance must throw";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), "Only one instance of GoogleGamesUtils class allowed!");
    }
    std::vector<bool> signIns;
    games.onSignInResult_Sig.add([&](bool b) { signIns.push_back(b); });
    games.signIn();
    // Comparing the whole vector shows that the listener was called once, with false, before
    // `signIn` returned.
    EXPECT_EQ(signIns, std::vector<bool>{false});
    EXPECT_FALSE(games.submitScore("star", 10));
    rinkmash::GoogleGamesUtils::resetInstance();
}

} // namespace
