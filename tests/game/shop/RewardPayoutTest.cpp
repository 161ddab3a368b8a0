/*
 * Exercises a payout that must credit diamonds and mark its key as paid in one go. Tests call
 * payOnce() directly, or let a forked child be killed at a chosen step and then start the app
 * again over the same saves folder to see what reached the disk. One test plants damaged marks in
 * the saved file before the start instead. The mark is the evidence they share: 0 under the key
 * means paid, and a key never written means unpaid.
 */
#include "game/shop/RewardPayout.hpp"

#include "game/shop/ShopFixture.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/display/button/RewardedButton.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using rinkmash::RewardPayout;
using shoptest::ShopFixture;

namespace {

constexpr const char* kKey = "CBF_CrossPromo";

class PayoutTest : public ShopFixture {
protected:
    // Runs a payout in a child process that is killed (SIGKILL) at the step; true when it died so.
    bool killedAt(RewardPayout::Step step) {
        // The app is stopped before the fork, so that parent and child do not both have the saves
        // open; the parent starts its own again when the child is gone.
        stop();
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::Storage::resetRunRegistry();
            start();
            // The hook is set in the child's memory alone, so the parent's later payouts run
            // without it.
            RewardPayout::stepHook = [step](RewardPayout::Step at) {
                if (at == step) {
                    ::raise(SIGKILL);
                }
            };
            // If the step never comes, payOnce() returns and the child ends with _exit(0), which
            // skips the test runner's exit work and makes killedAt() return false.
            RewardPayout::payOnce(*model->stats, kKey, 5);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        platform::Storage::resetRunRegistry();
        start();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

TEST_F(PayoutTest, PaysOnceMarksTheKeyAndAStoredZeroNeverPays) {
    const int before = diamonds();
    EXPECT_TRUE(RewardPayout::unpaid(kKey)) << "a key never written is unpaid";
    EXPECT_TRUE(RewardPayout::payOnce(*model->stats, kKey, 5));
    EXPECT_EQ(diamonds(), before + 5);
    EXPECT_EQ(veske::RewardedButton::getNumberOfRewards(kKey), 0);
    EXPECT_FALSE(RewardPayout::payOnce(*model->stats, kKey, 5));
    EXPECT_FALSE(RewardPayout::payOnce(*model->stats, "ONX_CrossPromo", 0)) << "nothing to pay";
    EXPECT_EQ(diamonds(), before + 5);
}

TEST_F(PayoutTest, AKillBeforeTheCommitPaysNothingAndLeavesTheRewardUnpaid) {
    const int before = diamonds();
    ASSERT_TRUE(killedAt(RewardPayout::Step::BeforeCredit));
    EXPECT_EQ(diamonds(), before);
    EXPECT_TRUE(RewardPayout::unpaid(kKey));
    EXPECT_TRUE(RewardPayout::payOnce(*model->stats, kKey, 5));
    EXPECT_EQ(diamonds(), before + 5);
}

TEST_F(PayoutTest, AKillRightAfterTheClaimKeepsTheDiamondsAndTheMarkSoItIsPaidExactlyOnce) {
    const int before = diamonds();
    // By this step the diamonds and the mark are both saved; with the mark still missing, the
    // retry below would pay a second 5.
    ASSERT_TRUE(killedAt(RewardPayout::Step::AfterCredit));
    EXPECT_EQ(diamonds(), before + 5);
    EXPECT_FALSE(RewardPayout::unpaid(kKey));
    EXPECT_FALSE(RewardPayout::payOnce(*model->stats, kKey, 5));
    EXPECT_EQ(diamonds(), before + 5);
}

// A mark is what a payment wrote (0) or the reward's full count; any other saved value is damage and
// counts as paid: reported, the file kept aside, the mark repaired to 0 and nothing paid again.
TEST_F(PayoutTest, AMarkThatNoPaymentWritesCountsAsPaidAndIsReportedAndKeptAside) {
    const platform::Value marks[] = {platform::Value(-5), platform::Value(0.5), platform::Value("yes"),
                                     platform::Value(true), platform::Value(1e308)};
    for (const platform::Value& mark : marks) {
        SCOPED_TRACE(mark.dump());
        stop();
        // Emptying the folder lets each damaged mark meet a first start, with no wallet or mark
        // from the round before.
        std::filesystem::remove_all(root.path());
        std::filesystem::create_directories(root.path());
        {
            platform::Value utils = platform::Value::object({{kKey, mark}});
            std::ofstream(platform::Storage::pathFor("__ve_utils")) << utils.dump() << "\n";
        }
        std::vector<std::string> reports;
        // Set before start() so that reports made while loading are counted, and taken off below
        // before the local vector it refers to is gone.
        platform::Storage::setReporter(
            [&](const std::string& id, const std::string& m) { reports.push_back(id + ": " + m); });
        platform::Storage::resetRunRegistry();
        start();
        const int before = diamonds();
        EXPECT_FALSE(RewardPayout::unpaid(kKey));
        EXPECT_FALSE(RewardPayout::payOnce(*model->stats, kKey, 5));
        EXPECT_EQ(diamonds(), before);
        platform::Storage::setReporter(nullptr);
        // Both unpaid() and payOnce() were asked about the damaged mark, yet a single report is
        // expected for the run.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("is not a count a claim writes; it counts as claimed"), std::string::npos)
            << reports[0];
        EXPECT_EQ(root.copiesKeptAside("__ve_utils").size(), 1u);
    }
}

TEST_F(PayoutTest, ClearingTheUserDataKeepsTheRewardMarks) {
    ASSERT_TRUE(RewardPayout::payOnce(*model->stats, kKey, 5));
    model->userData->clearData();
    restart();
    EXPECT_FALSE(RewardPayout::unpaid(kKey)) << "the mark is saved with the user data, not cleared with it";
}

} // namespace
