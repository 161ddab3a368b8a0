/*
 * Drives the GoogleGamesUtils singleton against a scripted games service and checks both what it
 * asks the service and what it signals to the game. Requests are recorded by the service; a test
 * plays the reply with answer() and drains the main queue, after which the result signals have
 * fired. An AchievementManager with a known mix of locked and unlocked achievements stands for the
 * game's side of the sync. The singleton, the service and the queue are shared by the process, so
 * the fixture sets them up and clears them in a fixed order.
 */
#include "game/mobile/GoogleGamesUtils.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/error/Error.hpp"
#include "platform/services/games/GamesScriptedService.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/unlockables/Achievement.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace rinkmash;
using platform::GamesAchievement;
using platform::GamesEvent;
using Kind = platform::GamesEvent::Kind;

namespace {

constexpr int STD = GamesAchievement::TYPE_STANDARD;
constexpr int INC = GamesAchievement::TYPE_INCREMENTAL;
constexpr int UNLOCKED = GamesAchievement::STATE_UNLOCKED;
constexpr int REVEALED = GamesAchievement::STATE_REVEALED;
constexpr int HIDDEN = GamesAchievement::STATE_HIDDEN;

class GoogleGamesUtilsTest : public ::testing::Test {
protected:
    // Old jobs are drained before the new service is in place. The service has to be set before
    // the first games() call, since creating the instance starts it.
    void SetUp() override {
        platform::MainQueue::drain();
        GoogleGamesUtils::setService(service);
        manager = std::make_shared<veske::AchievementManager>(&timers);
        // The game has a, b, c and e unlocked and d locked, and each has the service id "g." plus
        // its own. These unlocks happen before any manager is linked, so they are not mirrored to
        // the service.
        for (const auto& [id, unlocked] : std::vector<std::pair<std::string, bool>>{
                 {"a", true}, {"b", true}, {"c", true}, {"d", false}, {"e", true}}) {
            auto ach = std::make_shared<veske::Achievement>(id, id, id);
            ach->setAndroidID("g." + id);
            manager->addAchievement(ach);
            if (unlocked) {
                manager->unlockAchievement(id);
            }
        }
        // Has no Android id, so there is nothing on the service that its unlock could be sent to.
        auto plain = std::make_shared<veske::Achievement>("local", "local", "no service twin");
        manager->addAchievement(plain);
    }
    // The instance goes before the service it was started with, and what is still queued is run
    // out last, so that it does not reach the next test.
    void TearDown() override {
        GoogleGamesUtils::resetInstance();
        GoogleGamesUtils::setService(nullptr);
        platform::MainQueue::drain();
    }
    GoogleGamesUtils& games() { return GoogleGamesUtils::getInstance(); }
    // Calling signIn only sends the request. The client counts as signed in after the service has
    // answered and the queue has been drained, so tests of signed-in behaviour begin here.
    void signInNow() {
        games().signIn();
        service->answer(GamesEvent::of(Kind::SignInSucceeded));
        platform::MainQueue::drain();
    }
    static GamesEvent loaded(std::vector<GamesAchievement> list) {
        auto e = GamesEvent::of(Kind::AchievementsLoaded);
        e.achievements = std::move(list);
        return e;
    }

    // Declared before the manager, which is given its address, so that the timers are destroyed
    // after it.
    platform::TimerQueue timers;
    std::shared_ptr<platform::GamesScriptedService> service =
        std::make_shared<platform::GamesScriptedService>();
    std::shared_ptr<veske::AchievementManager> manager;
};

TEST_F(GoogleGamesUtilsTest, ASecondInstanceThrowsAndTheServiceIsStartedOnce) {
    games();
    EXPECT_EQ(service->starts, 1);
    try {
        // The guard sits in the constructor, so creating an object directly must throw while the
        // instance made by games() is alive.
        GoogleGamesUtils another;
        ADD_FAILURE() << "a second instance must throw";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), "Only one instance of GoogleGamesUtils class allowed!");
    }
}

// Sign-in as scripts of the service's answers: what the client reports and asks the service.
struct SignInCase {
    const char* name;
    bool supported;
    bool alreadySignedIn;
    // Empty where signIn settles the matter without asking the service, and those rows expect zero
    // service sign-ins.
    std::optional<Kind> answer;
    std::vector<bool> results;
    int serviceSignIns;
};
class SignInTable : public GoogleGamesUtilsTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInTable, ReportsWhatTheServiceAnswers) {
    const auto& c = GetParam();
    // Both flags are set before the first games() call, so the instance meets the service in the
    // state of the case from its creation on.
    service->supported = c.supported;
    service->signedIn = c.alreadySignedIn;
    std::vector<bool> results;
    games().onSignInResult_Sig.add([&](bool ok) { results.push_back(ok); });
    games().signIn();
    if (c.answer) {
        EXPECT_TRUE(results.empty() || c.alreadySignedIn) << "the service's answer never comes inside signIn";
        service->answer(GamesEvent::of(*c.answer));
    }
    platform::MainQueue::drain();
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(service->signIns, c.serviceSignIns);
    // The button exists exactly when the service is supported, whatever the outcome of the
    // sign-in.
    EXPECT_EQ(static_cast<bool>(games().getSignInButton()), c.supported);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignInTable,
    ::testing::Values(SignInCase{"succeeds_on_a_later_turn", true, false, Kind::SignInSucceeded, {true}, 1},
                      SignInCase{"fails", true, false, Kind::SignInFailed, {false}, 1},
                      SignInCase{"already_signed_in_answers_at_once", true, true, std::nullopt, {true}, 0},
                      SignInCase{
                          "unsupported_answers_false_at_once", false, false, std::nullopt, {false}, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(GoogleGamesUtilsTest, TheSignInButtonSignsIn) {
    auto button = games().getSignInButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->overStateEnabled());
    EXPECT_FALSE(button->upState());
    // Calls the release handler by hand in place of a click. No answer is played, so the request
    // is all that is checked.
    button->releaseCallback()("", {});
    EXPECT_EQ(service->signIns, 1);
}

// The sync: service type x service state x the game's achievement, as the exact unlocks asked for.
TEST_F(GoogleGamesUtilsTest, SyncUnlocksOnlyStandardLockedOnesTheGameHasUnlocked) {
    signInNow();
    games().linkAchievementManager(manager);
    // Records each sync result with the length of its list, or 0 when there is none.
    std::vector<std::pair<bool, std::size_t>> syncs;
    games().onSyncToGoogleResult_Sig.add([&](bool ok, const GoogleGamesUtils::ServiceList& list) {
        syncs.emplace_back(ok, list ? list->size() : 0);
    });
    std::vector<std::string> unlockAnswers;
    games().onAchievementUnlockResult_Sig.add(
        [&](bool, const std::string& id) { unlockAnswers.push_back(id); });
    // True means that the sync was started. Its result comes through the signal once the service
    // has delivered its list.
    ASSERT_TRUE(games().syncAchievementsToGoogle());
    EXPECT_EQ(service->loads, 1);
    // The last two rows repeat ids that were sent already. If type 7 were taken for standard, or
    // state 9 for locked, g.a or g.e would appear twice among the unlocks.
    service->answer(loaded({
        {"g.a", STD, REVEALED},  // unlocked in the game: sent
        {"g.b", STD, UNLOCKED},  // already unlocked on the service
        {"g.c", INC, REVEALED},  // incremental there
        {"g.d", STD, HIDDEN},    // locked in the game
        {"g.e", STD, HIDDEN},    // unlocked in the game: sent
        {"g.zz", STD, REVEALED}, // unknown to the game
        {"g.a", 7, REVEALED},    // a type the service does not define
        {"g.e", STD, 9},         // nor a state
    }));
    platform::MainQueue::drain();
    EXPECT_EQ(service->unlocks, (std::vector<std::string>{"g.a", "g.e"}));
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_TRUE(syncs[0].first);
    // All eight rows are passed on, not just the two that led to an unlock.
    EXPECT_EQ(syncs[0].second, 8u) << "the result carries the service's list";
    EXPECT_TRUE(unlockAnswers.empty()) << "the sync reports before any unlock answer";
}

// Collects three failed syncs: one signed out, one without a manager and one whose load failed.
// The call that joins a running sync starts no second load and gets no signal of its own, so four
// failures would mean that it was counted separately.
TEST_F(GoogleGamesUtilsTest, SyncFailures) {
    std::vector<bool> syncs;
    games().onSyncToGoogleResult_Sig.add([&](bool ok, const GoogleGamesUtils::ServiceList& list) {
        syncs.push_back(ok);
        // A successful result must carry a list and a failed one must not.
        EXPECT_EQ(ok, list.has_value());
    });
    EXPECT_FALSE(games().syncAchievementsToGoogle()) << "signed out";
    signInNow();
    EXPECT_FALSE(games().syncAchievementsToGoogle()) << "no manager linked";
    EXPECT_EQ(service->loads, 0);
    games().linkAchievementManager(manager);
    EXPECT_TRUE(games().syncAchievementsToGoogle());
    EXPECT_TRUE(games().syncAchievementsToGoogle()) << "joins the sync on its way";
    EXPECT_EQ(service->loads, 1);
    service->answer(GamesEvent::of(Kind::AchievementsLoadFailed));
    platform::MainQueue::drain();
    EXPECT_EQ(syncs, (std::vector<bool>{false, false, false}));
    // A later load is no sync any more.
    EXPECT_TRUE(games().loadAchievements());
    // This list holds g.a, which a sync would unlock. The failed load has ended the sync, so the
    // client must neither send the unlock nor report a fourth sync result.
    service->answer(loaded({{"g.a", STD, REVEALED}}));
    platform::MainQueue::drain();
    EXPECT_EQ(syncs.size(), 3u);
    EXPECT_TRUE(service->unlocks.empty());
}

// If the second link added another listener, g.d would be sent twice. It is the one achievement
// with a service id that the fixture leaves locked, so unlocking it is a real change.
TEST_F(GoogleGamesUtilsTest, LinkingTwiceMirrorsEachUnlockOnceAndOnlyWithAServiceID) {
    signInNow();
    games().linkAchievementManager(manager);
    games().linkAchievementManager(manager);
    manager->unlockAchievement("d", true);
    manager->unlockAchievement("local", true);
    EXPECT_EQ(service->unlocks, std::vector<std::string>{"g.d"});
}

// Every call but sign-in, signed out and unsupported: false and its failure signal.
TEST_F(GoogleGamesUtilsTest, CallsFailAtOnceWhenSignedOutOrUnsupported) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        // A new instance for each pass meets the changed supported flag. It also drops the
        // handlers of the pass before, which refer to a failures vector that no longer exists.
        GoogleGamesUtils::resetInstance();
        service->supported = supported;
        std::vector<std::string> failures;
        auto& g = games();
        g.onSubmitScoreResult_Sig.add([&](bool ok, const std::string& id, int score) {
            EXPECT_FALSE(ok);
            failures.push_back("score " + id + " " + std::to_string(score));
        });
        g.onAchievementUnlockResult_Sig.add([&](bool ok, const std::string& id) {
            EXPECT_FALSE(ok);
            failures.push_back("unlock " + id);
        });
        g.onAchievementLoadResult_Sig.add([&](bool ok, const GoogleGamesUtils::ServiceList& l) {
            // Fails if the call reports success or if a list comes with the failure.
            EXPECT_FALSE(ok || l);
            failures.push_back("load");
        });
        EXPECT_FALSE(g.submitScore("star", 12));
        EXPECT_FALSE(g.unlockAchievement("g.a"));
        EXPECT_FALSE(g.loadAchievements());
        EXPECT_FALSE(g.displayAchievements());
        EXPECT_FALSE(g.displayLeaderBoards());
        EXPECT_FALSE(g.onAchUnlocked(manager->achievements().front()));
        // Three entries for six calls: the two display calls and onAchUnlocked return false
        // without raising one of these signals.
        EXPECT_EQ(failures, (std::vector<std::string>{"score star 12", "unlock g.a", "load"}));
        EXPECT_TRUE(service->scores.empty());
        EXPECT_TRUE(service->unlocks.empty());
        EXPECT_EQ(service->loads, 0);
    }
}

TEST_F(GoogleGamesUtilsTest, SignedInCallsReachTheServiceAndItsAnswersTheSignals) {
    signInNow();
    std::vector<std::string> scores;
    games().onSubmitScoreResult_Sig.add([&](bool ok, const std::string& id, int s) {
        scores.push_back((ok ? "ok " : "failed ") + id + " " + std::to_string(s));
    });
    EXPECT_TRUE(games().submitScore("star", 31));
    service->answer(GamesEvent::of(Kind::ScoreSubmitted, "star", 31));
    // No score was submitted for "best". The signal takes its id and score from the service's
    // event, not from the last request.
    service->answer(GamesEvent::of(Kind::ScoreFailed, "best", 2));
    platform::MainQueue::drain();
    EXPECT_EQ(scores, (std::vector<std::string>{"ok star 31", "failed best 2"}));
    EXPECT_TRUE(games().displayLeaderBoards());
    EXPECT_TRUE(games().displayLeaderBoards(std::string("star")));
    EXPECT_TRUE(games().displayAchievements());
    // A call without an id reaches the service as nullopt, and a given id is passed on unchanged.
    EXPECT_EQ(service->leaderboardViews, (std::vector<std::optional<std::string>>{std::nullopt, "star"}));
    EXPECT_EQ(service->achievementViews, 1);
}

} // namespace
