/*
 * Checks that a stored credit is turned into diamonds exactly once, even when the process dies in
 * the middle of the claim. The helpers start a model that knows the Tallyhop store, put a
 * claimable credit into that store and claim it with a callback that raises the diamond count. The
 * tests then start the model again from the same folder, so they judge what was saved and not what
 * was in memory.
 */
#include "game/mobile/shop/Tallyhop.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using rinkmash::GameModel;
using rinkmash::GameStats;
using rinkmash::Tallyhop;

// The two amounts differ so that they can't be confused: the callback must receive 25 while the
// wallet grows by 10.
constexpr int kCredit = 25;
constexpr int kPaid = 10;

// Resetting the run registry and the player cache lets a second start in the same process act as a
// new run. The model gets a plain pointer to the timers, so they must outlive it.
std::unique_ptr<GameModel> startModel(platform::TimerQueue& timers) {
    platform::Storage::resetRunRegistry();
    rinkmash::PlayerSetup::clearCache();
    GameModel::Options options;
    options.timers = &timers;
    options.companionStoreIDs = {Tallyhop::STORE_ID};
    return GameModel::start(options);
}

// Flushed at once, because the kill test reads the credit back through a new model and from a
// child process.
void storeReadyToClaim() {
    baseutils::DataStorage store(Tallyhop::STORE_ID);
    store.set("state", Tallyhop::READY_TO_CLAIM_STATE);
    store.set("reward", kCredit);
    store.flushData();
}

// What the service row pays: a fixed number of diamonds, whatever the credit.
bool claim(Tallyhop& t, GameModel& model, std::vector<int>* credits = nullptr) {
    // The callback only changes the count in memory and asks for no save, so a diamond found after
    // a restart was saved by the claim itself.
    return t.claimReward(*model.userData, [&](int credit) {
        if (credits != nullptr) {
            credits->push_back(credit);
        }
        model.stats->setCurrency_Diamond(model.stats->currency_Diamond() + kPaid);
    });
}

TEST(TallyhopClaim, AStoredCreditIsPaidOnceAndSavedWithTheWallet) {
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    auto model = startModel(timers);
    storeReadyToClaim();
    {
        Tallyhop t(Tallyhop::Settings{}, platform::net::HttpClient::shared());
        std::vector<int> credits;
        EXPECT_TRUE(claim(t, *model, &credits));
        EXPECT_FALSE(claim(t, *model, &credits));
        EXPECT_EQ(credits, std::vector<int>{kCredit});
        EXPECT_EQ(t.advertState(), Tallyhop::COMPLETED_STATE);
        EXPECT_EQ(t.getReward(), 0);
    }
    model.reset();
    model = startModel(timers);
    // Exactly one payment of 10: the refused second claim added nothing, and the credit of 25 was
    // not paid out as diamonds.
    EXPECT_EQ(model->stats->currency_Diamond(), GameStats::DEF_DIAMOND_AMOUNT + kPaid);
    Tallyhop t(Tallyhop::Settings{}, platform::net::HttpClient::shared());
    EXPECT_EQ(t.advertState(), Tallyhop::COMPLETED_STATE);
    EXPECT_FALSE(claim(t, *model));
}

TEST(TallyhopClaim, NothingIsPaidOutsideState3OrWithoutACredit) {
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    auto model = startModel(timers);
    // Both conditions are needed: {3, 0} has the right state but no credit, {1, 5}, {2, 5} and {4,
    // 5} have a credit in the wrong state.
    for (const auto& [state, reward] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 5}, {2, 5}, {3, 0}, {4, 5}}) {
        SCOPED_TRACE(state);
        baseutils::DataStorage store(Tallyhop::STORE_ID);
        store.set("state", state);
        store.set("reward", reward);
        Tallyhop t(Tallyhop::Settings{}, platform::net::HttpClient::shared());
        EXPECT_FALSE(claim(t, *model));
        EXPECT_EQ(t.advertState(), state);
    }
    EXPECT_EQ(model->stats->currency_Diamond(), GameStats::DEF_DIAMOND_AMOUNT);
}

// The claiming process is killed just before each change it makes in the store folder in turn, until
// one run gets through: every restart sees the credit either unpaid and still stored or paid and
// cleared, and claiming again then pays exactly what is missing.
TEST(TallyhopClaim, AKillAtAnyWriteNeitherLosesNorDoublesTheReward) {
    int killedRuns = 0;
    bool finished = false;
    // With a claim of four writes, rounds 1 to 4 would be killed and round 5 would finish and end
    // the loop. The limit of 200 stops a claim that never gets through, and the check after the
    // loop then fails.
    for (int killAt = 1; killAt < 200 && !finished; ++killAt) {
        SCOPED_TRACE("killed before write " + std::to_string(killAt));
        testsupport::TempStoreRoot root;
        testsupport::ReportLog reports;
        {
            // This scope closes the model before the fork, so child and parent both start from
            // what is on disk.
            platform::TimerQueue timers;
            auto model = startModel(timers);
            storeReadyToClaim();
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            platform::TimerQueue timers;
            auto model = startModel(timers);
            Tallyhop t(Tallyhop::Settings{}, platform::net::HttpClient::shared());
            int writes = 0;
            // Installed after the model and Tallyhop are up, so only the claim's own writes are
            // counted. The empty string lets a write go ahead. SIGKILL can't be caught, so no
            // destructor or late flush runs.
            platform::Storage::setWriteFault([&](const std::filesystem::path&) {
                if (++writes == killAt) {
                    ::raise(SIGKILL);
                }
                return std::string();
            });
            // The _exit that follows skips destructors as well, so all that the claim must save
            // has to be on disk when it returns.
            claim(t, *model);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A normal exit means the claim made fewer than killAt writes and so ran to its end.
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            finished = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status));
            ++killedRuns;
        }

        platform::TimerQueue timers;
        auto model = startModel(timers);
        Tallyhop t(Tallyhop::Settings{}, platform::net::HttpClient::shared());
        const int diamonds = model->stats->currency_Diamond();
        // Only two outcomes are allowed: cleared and paid, or still stored and unpaid. A mix would
        // be a lost or a doubled reward.
        if (t.advertState() == Tallyhop::COMPLETED_STATE) {
            EXPECT_EQ(t.getReward(), 0);
            EXPECT_EQ(diamonds, GameStats::DEF_DIAMOND_AMOUNT + kPaid);
        } else {
            EXPECT_FALSE(finished);
            EXPECT_EQ(t.advertState(), Tallyhop::READY_TO_CLAIM_STATE);
            EXPECT_EQ(t.getReward(), kCredit);
            EXPECT_EQ(diamonds, GameStats::DEF_DIAMOND_AMOUNT);
        }
        claim(t, *model);
        // The claim adds 10 to an unpaid wallet and nothing to a paid one, so both outcomes end at
        // the same sum.
        EXPECT_EQ(model->stats->currency_Diamond(), GameStats::DEF_DIAMOND_AMOUNT + kPaid);
        EXPECT_TRUE(reports.messages.empty()) << reports.messages.front();
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(killedRuns, 2) << "the claim makes several writes, each one a place to be killed";
    RecordProperty("killedRuns", killedRuns);
}

} // namespace
