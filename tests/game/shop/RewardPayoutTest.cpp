#include "game/shop/RewardPayout.hpp"

#include "game/shop/ShopFixture.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/display/button/RewardedButton.hpp"

#include <csignal>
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
        stop();
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::Storage::resetRunRegistry();
            start();
            RewardPayout::stepHook = [step](RewardPayout::Step at) {
                if (at == step) {
                    ::raise(SIGKILL);
                }
            };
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
    ASSERT_TRUE(killedAt(RewardPayout::Step::AfterCredit));
    EXPECT_EQ(diamonds(), before + 5);
    EXPECT_FALSE(RewardPayout::unpaid(kKey));
    EXPECT_FALSE(RewardPayout::payOnce(*model->stats, kKey, 5));
    EXPECT_EQ(diamonds(), before + 5);
}

TEST_F(PayoutTest, ClearingTheUserDataKeepsTheRewardMarks) {
    ASSERT_TRUE(RewardPayout::payOnce(*model->stats, kKey, 5));
    model->userData->clearData();
    restart();
    EXPECT_FALSE(RewardPayout::unpaid(kKey)) << "the mark is saved with the user data, not cleared with it";
}

} // namespace
