/*
 * Tests a games service that keeps achievements and best scores in a local store and answers
 * requests with events on a later turn of the main queue. The fixture collects those events in one
 * list, and a test drains the queue between a request and its check. Sign-in lasts for one service
 * object only, while unlocks and scores are read back from the store by the next one. The order
 * matters: unlocking, submitting and loading fail until a sign-in has been answered.
 */
#include "platform/services/games/LocalGamesService.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/services/Config.hpp"
#include "platform/storage/SharedObject.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TempStoreRoot.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

using platform::GamesAchievement;
using platform::GamesEvent;
using platform::LocalGamesService;
using Kind = GamesEvent::Kind;

class LocalGamesServiceTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process, so it is emptied on both sides to keep one test's
    // answers out of the next.
    void SetUp() override { platform::MainQueue::drain(); }
    void TearDown() override { platform::MainQueue::drain(); }

    std::unique_ptr<LocalGamesService>
    make(const std::string& config = R"({"gamesService": {"supported": true,
                                                "incremental": ["g.c"], "hidden": ["g.b"]}})") {
        // The id list holds "g.a" twice and an empty id on purpose; the catalogue must contain
        // neither the repeat nor the blank.
        auto s = std::make_unique<LocalGamesService>(
            LocalGamesService::Options::fromSection(
                platform::services::Config::fromText(config).section(LocalGamesService::SECTION)),
            std::vector<std::string>{"g.a", "g.b", "g.c", "g.a", ""});
        // Listening begins before start(), so an event caused by starting would be recorded as
        // well.
        s->onEvent.add([this](const GamesEvent& e) { events.push_back(e); });
        s->start();
        return s;
    }
    // A new run: the stores are read again from their files.
    std::unique_ptr<LocalGamesService> restart() {
        platform::Storage::resetRunRegistry();
        return make();
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const auto& e : events) {
            out.push_back(e.kind);
        }
        return out;
    }

    // Holds the store files for the whole test, which is why a restart finds what the first
    // service saved.
    testsupport::TempStoreRoot root;
    std::vector<GamesEvent> events;
};

TEST_F(LocalGamesServiceTest, TheCatalogueIsTheGamesIdsWithTheConfiguredTypesAndStates) {
    auto s = make();
    EXPECT_TRUE(s->isSupported());
    // Five ids give three entries, in the order they were passed. An id that the configuration
    // does not name is standard and revealed, as "g.a" is here.
    EXPECT_EQ(s->achievements(),
              (std::vector<GamesAchievement>{
                  {"g.a", GamesAchievement::TYPE_STANDARD, GamesAchievement::STATE_REVEALED},
                  {"g.b", GamesAchievement::TYPE_STANDARD, GamesAchievement::STATE_HIDDEN},
                  {"g.c", GamesAchievement::TYPE_INCREMENTAL, GamesAchievement::STATE_REVEALED}}));
    EXPECT_FALSE(make("{}")->isSupported());
}

TEST_F(LocalGamesServiceTest, SignInSucceedsOnTheNextTurnOrFailsWhenTold) {
    auto s = make();
    s->signIn();
    // A second request before the first is answered must not lead to a second event.
    s->signIn();
    EXPECT_FALSE(s->isSignedIn()) << "not before the answer";
    EXPECT_TRUE(events.empty());
    platform::MainQueue::drain();
    EXPECT_TRUE(s->isSignedIn());
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::SignInSucceeded})
        << "one answer for the requests on their way";

    events.clear();
    auto failing = make(R"({"gamesService": {"supported": true, "failSignIn": true}})");
    failing->signIn();
    platform::MainQueue::drain();
    EXPECT_FALSE(failing->isSignedIn());
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::SignInFailed});
}

TEST_F(LocalGamesServiceTest, UnlocksAndBestScoresOutliveTheRunAndNeedASignIn) {
    {
        auto s = make();
        // Nobody is signed in yet, so all three requests fail, each with its own kind of event and
        // in the order of the calls.
        s->unlockAchievement("g.a");
        s->submitScore("star", 10);
        s->loadAchievements();
        platform::MainQueue::drain();
        EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::AchievementUnlockFailed, Kind::ScoreFailed,
                                              Kind::AchievementsLoadFailed}));
        events.clear();
        s->signIn();
        platform::MainQueue::drain();
        s->unlockAchievement("g.a");
        s->unlockAchievement("g.unknown");
        s->submitScore("star", 10);
        // The lower score is still answered with ScoreSubmitted, but the stored best stays at 10.
        s->submitScore("star", 4);
        s->submitScore("best", 3);
        platform::MainQueue::drain();
        EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::SignInSucceeded, Kind::AchievementUnlocked,
                                              Kind::AchievementUnlockFailed, Kind::ScoreSubmitted,
                                              Kind::ScoreSubmitted, Kind::ScoreSubmitted}));
        EXPECT_EQ(s->bestScore("star"), 10) << "a lower score keeps the best";
    }
    auto again = restart();
    EXPECT_FALSE(again->isSignedIn()) << "every start is signed out";
    EXPECT_EQ(again->achievements()[0].state, GamesAchievement::STATE_UNLOCKED);
    // Only "g.a" was unlocked, so "g.b" keeps the hidden state that the configuration gives it.
    EXPECT_EQ(again->achievements()[1].state, GamesAchievement::STATE_HIDDEN);
    EXPECT_EQ(again->bestScore("star"), 10);
    EXPECT_EQ(again->bestScore("best"), 3);
    events.clear();
    again->signIn();
    platform::MainQueue::drain();
    // Loading needs the sign-in to be answered first, hence the separate drain before it.
    again->loadAchievements();
    platform::MainQueue::drain();
    ASSERT_EQ(events.back().kind, Kind::AchievementsLoaded);
    EXPECT_EQ(events.back().achievements, again->achievements());
}

TEST_F(LocalGamesServiceTest, ADamagedStoreGivesTheCatalogueAsConfigured) {
    {
        // Each entry but the last has a wrong type: a state as text, a number in place of an
        // object, a fraction and a text as scores. Every one must be passed over by itself, so
        // "ok" still gives 7. The temporary stream closes at the end of the statement, so the file
        // is complete before the restart reads it.
        std::ofstream(platform::Storage::pathFor(LocalGamesService::STORE_ID))
            << R"({"achievements": {"g.a": {"state": "0"}, "g.b": 5}, "scores": {"star": 1.5, "best": "x", "ok": 7}})";
    }
    auto s = restart();
    EXPECT_EQ(s->achievements()[0].state, GamesAchievement::STATE_REVEALED);
    EXPECT_EQ(s->achievements()[1].state, GamesAchievement::STATE_HIDDEN);
    // No score is an empty optional, which is different from a best score of 0.
    EXPECT_FALSE(s->bestScore("star"));
    EXPECT_FALSE(s->bestScore("best"));
    EXPECT_EQ(s->bestScore("ok"), 7);
}

TEST_F(LocalGamesServiceTest, TheViewsGoToTheHandlerAndReportTheirDismissal) {
    auto s = make();
    s->signIn();
    platform::MainQueue::drain();
    std::vector<std::pair<LocalGamesService::View, std::optional<std::string>>> shown;
    std::function<void()> dismiss;
    s->setViewHandler(
        [&](LocalGamesService::View v, const std::optional<std::string>& id, std::function<void()> d) {
            shown.emplace_back(v, id);
            // Each view overwrites the callback of the one before, so the call below dismisses the
            // achievements view, which was shown last.
            dismiss = std::move(d);
        });
    events.clear();
    s->showLeaderboard(std::nullopt);
    s->showAchievements();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, LocalGamesService::View::Leaderboard);
    EXPECT_FALSE(shown[0].second) << "every board";
    dismiss();
    platform::MainQueue::drain();
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::AchievementsViewDismissed});
    s.reset();
    dismiss(); // the service is gone: nothing is posted for it
    EXPECT_EQ(platform::MainQueue::pending(), 0u);
}

} // namespace
