/*
 * Kills a playing process again and again and checks that what it leaves on disk loads as one
 * whole save. A forked child starts the model on the shared store and plays without end, while the
 * parent waits a seeded time, sends SIGKILL, reaps the child and starts its own model on the same
 * files. The store is kept between rounds, so each child plays on from the save the last one left.
 * Coins, goals, cup record and unlocked characters are then checked against each other, since the
 * parent can't know how far the child got.
 */
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "support/SeededRandom.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rinkmash;

namespace {

// The parent starts a model after each kill within one process, so the run registry and the cached
// player setups are cleared first; the state then has to come from the files.
std::unique_ptr<GameModel> startModel(platform::TimerQueue& timers) {
    platform::Storage::resetRunRegistry();
    PlayerSetup::clearCache();
    GameModel::Options options;
    options.timers = &timers;
    return GameModel::start(options);
}

// What a player does between saves: choose a country (a new cup), play cup matches that pay 10 coins a
// goal and are recorded in the cup, and unlock characters. Every step ends in one save.
[[noreturn]] void playForever(unsigned seed, int readyPipe) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    testsupport::SeededRandom random(seed); // the cup's draws
    platform::TimerQueue timers;
    auto model = startModel(timers);
    char ready = 1;
    (void)!::write(readyPipe, &ready, 1);
    std::mt19937 rng(seed);
    const auto& teams = CountryPresets::list();
    for (int step = 0; step < 1'000'000; ++step) {
        GameStats& stats = *model->stats;
        CupStatsData& cup = *stats.cupStats()->data();
        if (Cup::cupState() != Cup::GROUP_STATE && Cup::cupState() != Cup::KO_STATE) {
            // The index runs from 1 to 16, so entry 0 is not drawn and the list needs at least 17
            // entries.
            std::string team = teams[1 + rng() % 16];
            Cup::choosePlayer(CountryPresets::getCountry(team)->players()[0]);
            Cup::reset();
            stats.resetStatsForNewCup();
            model->userData->flushData();
        } else if (rng() % 5 == 0) {
            const auto& roster = PlayerPresets::list();
            // The draw covers the whole roster, so it can hit a character who is already unlocked;
            // the coins spent must match the prices even then.
            model->userData->unlockPlayer(roster[rng() % roster.size()], stats);
        } else {
            // The batch spans the counters, the coins and the cup record. A save between them
            // could hold goals without their coins, which the parent's sums would catch.
            UserData::FlushBatch batch(*model->userData);
            int goals = static_cast<int>(rng() % 4);
            int against = static_cast<int>(rng() % 4);
            // A knockout match can't end level: a drawn 2:2 becomes 3:2 before any goal is
            // counted, so counters and cup record get the same score.
            if (Cup::cupState() == Cup::KO_STATE && goals == against) {
                ++goals;
            }
            for (int g = 0; g < goals; ++g) {
                cup.perCup_scoredGoals += 1;
                cup.goalsScored += 1;
                stats.setCurrency_Coin(stats.currency_Coin() + 10);
            }
            Cup::recordUserMatch(goals, against);
            cup.matchesPlayed += 1;
            model->userData->flushData();
            batch.commit();
        }
    }
    ::_exit(0);
}

// The user's goals in this cup, as the cup record tells them.
int userGoalsInCup() {
    // Without a team or group there is no cup, and 0 fits a cup counter that has not started.
    // Otherwise the group matches and the cup's own match list are summed.
    const std::string& team = Cup::currentTeamID();
    if (team.empty() || !Cup::currentGroup()) {
        return 0;
    }
    int goals = 0;
    for (const auto& m : Cup::currentGroup()->matches()) {
        if (m->played() && m->holds(team)) {
            goals += m->getTeamScore(team);
        }
    }
    for (const auto& m : Cup::matches()) {
        if (m->played() && m->holds(team)) {
            goals += m->getTeamScore(team);
        }
    }
    return goals;
}

TEST(CrashSafety, EveryRestartAfterAKillSeesOneConsistentSave) {
    testsupport::TempStoreRoot root;
    testsupport::ReportLog reports;
    testsupport::SeededRandom random(4242);
    std::mt19937 timing(4242);
    int interruptedCommits = 0;
    int matchesPlayed = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Does not return, so the child can't run on into the parent's checks. The seed
            // differs per round, which varies the play.
            playForever(static_cast<unsigned>(kill) + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        if (kill % 2 == 0) {
            // Somewhere in start-up, the first start included.
            ::usleep(static_cast<useconds_t>(timing() % 8000));
        } else {
            // Somewhere in play, once start-up is done.
            char ready = 0;
            (void)!::read(pipeEnds[0], &ready, 1);
            ::usleep(static_cast<useconds_t>(500 + timing() % 15000));
        }
        ::kill(child, SIGKILL);
        // The child must be reaped before the store is read, as it could still be writing until
        // then.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself";
        // Looked up before the model starts, because a start deals with a journal that was left
        // behind.
        interruptedCommits += std::filesystem::exists(platform::Storage::pathFor("AMF._commit")) ? 1 : 0;

        platform::TimerQueue timers;
        auto model = startModel(timers);
        const GameStats& stats = *model->stats;
        const CupStatsData& cup = *stats.cupStats()->data();
        const GeneralStats& general = *stats.generalStats();
        SCOPED_TRACE("after kill " + std::to_string(kill));
        ASSERT_TRUE(reports.messages.empty()) << reports.messages.front();
        ASSERT_TRUE(Cup::cupState() == Cup::NONE_STATE || Cup::isConsistent());
        // The cup record and the statistics come from the same save.
        ASSERT_EQ(cup.perCup_scoredGoals, userGoalsInCup());
        // Every coin earned is a goal counted; every coin spent is a character unlocked.
        ASSERT_EQ(general.currencyCoinEarned, 10 * cup.goalsScored);
        // Nothing is spent on a fresh save, so this sum fits only if characters who start unlocked
        // have no positive price.
        int prices = 0;
        for (const std::string& id : PlayerPresets::list()) {
            auto p = PlayerPresets::getPlayer(id);
            if (!p->locked() && p->coinPrice() > 0) {
                prices += p->coinPrice();
            }
        }
        ASSERT_EQ(general.currencyCoinSpent, prices);
        // With 12 goals and one character bought for 700, the balance must be 5000 + 120 - 700 =
        // 4420.
        ASSERT_EQ(stats.currency_Coin(), 5000 + general.currencyCoinEarned - general.currencyCoinSpent);
        // No step earns or spends diamonds, so the starting 20 must survive each restart.
        ASSERT_EQ(stats.currency_Diamond(), 20);
        matchesPlayed = cup.matchesPlayed;
    }
    EXPECT_GT(matchesPlayed, 0) << "the player made progress between the kills";
    // Without kills inside a commit the restarts above would only ever read finished saves.
    EXPECT_GT(interruptedCommits, 0) << "no kill landed inside a save";
    RecordProperty("interruptedCommits", interruptedCommits);
    RecordProperty("matchesPlayed", matchesPlayed);
}

} // namespace
