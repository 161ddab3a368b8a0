// The real game, headless, with the local games service switched on in config.json: the
// achievements unlocked before the first sign-in are mirrored by the sync, the sign-in bonus is paid
// once over three starts, and the leaderboard view shows the star score that an unlock submitted.
// Pictures go to RINKMASH_SHOT_DIR when it is set.
#include "e2e/support/FreshDataTest.hpp"
#include "e2e/support/GameRun.hpp"
#include "game/main/StartGame.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/SignInBonus.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/GamesServiceWindow.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/services/games/LocalGamesService.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace rinkmash;

namespace {

// One start of the game over a given data folder, taken as far as the menu by the constructor. The
// result of reachMenu is dropped there, so a test that depends on the menu has to check active()
// itself.
class GamesRun : public e2e::GameRun {
public:
    explicit GamesRun(const fs::path& data) : e2e::GameRun(Options::withData(data)) { reachMenu(); }
    platform::LocalGamesService* service() const {
        // Gives null when the current service is absent or of another type, so a test should
        // assert it once before using it.
        return dynamic_cast<platform::LocalGamesService*>(GoogleGamesUtils::service().get());
    }
    int coins() const { return veske::Game::statsAs<GameStats>()->currency_Coin(); }
    // Signs in as the menu's button does, and runs the menu's first-sign-in steps: the manager
    // linked and the earlier unlocks synced.
    bool signInAndSync() {
        auto& games = GoogleGamesUtils::getInstance();
        bool synced = false;
        // Connected before the sign-in begins, so a sync result cannot arrive unheard. The handler
        // keeps the success flag of the latest result.
        auto c = games.onSyncToGoogleResult_Sig.add(
            [&](bool ok, const GoogleGamesUtils::ServiceList&) { synced = ok; });
        auto button = games.getSignInButton();
        if (!button) {
            return false;
        }
        // Calls the button's own callback directly instead of tapping, so the button need not be
        // on the stage or within reach.
        button->releaseCallback()("", {});
        // The sign-in is answered during later steps. A refused one never sets signedIn(), so the
        // wait runs out and neither linking nor syncing is tried.
        if (!stepUntil([&] { return games.signedIn(); }, 10)) {
            return false;
        }
        games.linkAchievementManager(veske::Game::achievementsManager());
        games.syncAchievementsToGoogle();
        // False covers both a sync that reported failure and one that gave no result within the
        // limit.
        const bool ok = stepUntil([&] { return synced; }, 10);
        c.disconnect();
        // The callers look at the achievement states right after this returns, so the answers get
        // two more steps to arrive.
        app->step(2); // the unlock answers
        return ok;
    }
};

// Adds a configuration with the games service on to the fresh data folder. The base SetUp runs
// first, and the file has to be there before a GamesRun is built, since that starts the game.
class GamesServiceEndToEnd : public e2e::FreshDataTest {
protected:
    GamesServiceEndToEnd() : FreshDataTest("rinkmash-games-e2e") {}
    void SetUp() override {
        FreshDataTest::SetUp();
        std::ofstream(data / "config.json") << R"({"gamesService": {"supported": true}})";
    }
};

// Looks the achievement up by the service's id, not the game's own; -1 stands for an id the
// service does not list.
int stateOf(const platform::LocalGamesService& s, const std::string& id) {
    for (const auto& a : s.achievements()) {
        if (a.id == id) {
            return a.state;
        }
    }
    return -1;
}

TEST_F(GamesServiceEndToEnd, SignInMirrorsEarlierUnlocksPaysOnceAndTheBoardShowsTheStarScore) {
    // These outlive the first run because the later starts are compared with its coins and its
    // mirrored achievements.
    int firstCoins = 0;
    std::vector<std::string> mirrored;
    std::string notYet;
    {
        GamesRun run(data);
        ASSERT_EQ(run.active(), "scr_menu");
        ASSERT_TRUE(run.service()) << "config.json switched the local games service on";
        EXPECT_EQ(run.service()->achievements().size(), 24u) << "every achievement with a service twin";
        // Two achievements earned before the player ever signs in.
        const auto& manager = veske::Game::achievementsManager();
        // Achievements without a service id are passed over. Of the rest, the first two are
        // unlocked now, the third is kept for the unlock after sign-in, and the others stay
        // untouched.
        for (const auto& a : manager->achievements()) {
            if (a->androidID().empty()) {
                continue;
            }
            if (mirrored.size() < 2) {
                manager->unlockAchievement(a->ID(), true);
                // The service's id is stored here, for stateOf, while notYet holds the game's own
                // id, which unlockAchievement takes.
                mirrored.push_back(a->androidID());
            } else if (notYet.empty()) {
                notYet = a->ID();
            }
        }
        ASSERT_EQ(mirrored.size(), 2u);
        // Still only revealed although the game has unlocked it, which shows that the unlocked
        // state seen later comes from the sync.
        EXPECT_EQ(stateOf(*run.service(), mirrored[0]), platform::GamesAchievement::STATE_REVEALED);
        // Read after the two unlocks, so that the difference measured below is the sign-in bonus
        // alone.
        firstCoins = run.coins();

        ASSERT_TRUE(run.signInAndSync());
        for (const auto& id : mirrored) {
            EXPECT_EQ(stateOf(*run.service(), id), platform::GamesAchievement::STATE_UNLOCKED) << id;
        }
        // Counts over the whole list, so a sync that unlocked more than the two earned
        // achievements would fail.
        EXPECT_EQ(std::count_if(
                      run.service()->achievements().begin(), run.service()->achievements().end(),
                      [](const auto& a) { return a.state == platform::GamesAchievement::STATE_UNLOCKED; }),
                  2);
        EXPECT_EQ(run.coins(), firstCoins + SignInBonus::COINS);
        // From here on the amount includes the bonus, and the later starts must find exactly this
        // sum.
        firstCoins = run.coins();

        // An unlock while signed in reaches the service and submits the star score.
        manager->unlockAchievement(notYet, true);
        run.app->step(2);
        // Worked out after the unlock, so the new achievement counts: 4 cup stars and 3 unlocked
        // achievements would make 7.
        const int star = veske::Game::statsAs<GameStats>()->cupStats()->stars() +
                         static_cast<int>(manager->unlockedAchievements().size());
        EXPECT_EQ(run.service()->bestScore(AndroidLeaderboardIDs::STAR_SCORE), star);

        ASSERT_TRUE(GoogleGamesUtils::getInstance().displayLeaderBoards());
        run.app->step(60);
        auto view = std::dynamic_pointer_cast<GamesServiceWindow>(
            veske::Game::screenManager()->activeScreen()->openedExtWindow());
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->lines().empty());
        EXPECT_EQ(view->lines()[0]->text(), "Star score: " + std::to_string(star));
        run.app->setRenderFrames(true);
        ASSERT_TRUE(run.app->screenshot(shot("games-service-leaderboards.png").string()));
        // The leaderboard window is closed before the achievements are asked for, so the second
        // picture is not taken with it still open.
        veske::Game::screenManager()->activeScreen()->closeExternalWindow();
        ASSERT_TRUE(GoogleGamesUtils::getInstance().displayAchievements());
        run.app->step(60);
        ASSERT_TRUE(run.app->screenshot(shot("games-service-achievements.png").string()));
    }
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        // All starts share one process, so the static run registry is cleared before the next game
        // is built. The first run has already ended with its block.
        platform::Storage::resetRunRegistry();
        GamesRun run(data);
        ASSERT_EQ(run.active(), "scr_menu");
        EXPECT_EQ(run.coins(), firstCoins);
        EXPECT_FALSE(GoogleGamesUtils::getInstance().signedIn()) << "every start begins signed out";
        // The sign-in has to succeed again, otherwise unchanged coins would prove nothing about
        // the bonus.
        ASSERT_TRUE(run.signInAndSync());
        EXPECT_EQ(run.coins(), firstCoins) << "the bonus is paid once";
        EXPECT_TRUE(SignInBonus::paid());
        EXPECT_EQ(stateOf(*run.service(), mirrored[1]), platform::GamesAchievement::STATE_UNLOCKED);
    }
}

TEST_F(GamesServiceEndToEnd, AFailedSignInPaysNothing) {
    // Replaces the file written by SetUp, and does so before the game starts.
    std::ofstream(data / "config.json") << R"({"gamesService": {"supported": true, "failSignIn": true}})";
    GamesRun run(data);
    const int coins = run.coins();
    EXPECT_FALSE(run.signInAndSync());
    // A few more steps, so that a payment arriving late would still be caught.
    run.app->step(5);
    EXPECT_EQ(run.coins(), coins);
    EXPECT_FALSE(SignInBonus::paid());
}

} // namespace
