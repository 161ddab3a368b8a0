/*
 * Follows a shop row that rewards installing another app, from asking for the install to the
 * claimed state. What the row shows comes from two sources: whether the install service lists the
 * package, and the reward count stored under the key. The service therefore has to be in place
 * before a row is set up, and so does the match count that sets the amount. The tests press the
 * row and compare its state, price text, diamonds, stored count and install requests.
 */
#include "game/shop/buttons/RewardedInstallButton.hpp"

#include "game/shop/ShopFixture.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/display/button/RewardedButton.hpp"

#include <optional>

using rinkmash::RewardedInstallButton;
using State = rinkmash::RewardedInstallButton::State;
using shoptest::ShopFixture;

namespace {

constexpr const char* kPackage = "app.rubytrack";
constexpr const char* kKey = "RBT_CrossPromo";

class InstallRowTest : public ShopFixture {
protected:
    std::shared_ptr<RewardedInstallButton> row() {
        auto r = veske::Button::create<RewardedInstallButton>();
        r->setupRewardedInstall("rbtForDia", "\n - Try Rubytrack", kPackage, kKey, "rbt_thumb256x256");
        return r;
    }
};

TEST(InstallRowTexts, EveryStateHasItsFixedPriceText) {
    EXPECT_STREQ(RewardedInstallButton::priceText(State::Unknown), "-,-");
    EXPECT_STREQ(RewardedInstallButton::priceText(State::Install), "Install");
    EXPECT_STREQ(RewardedInstallButton::priceText(State::CheckApp), "Check app");
    EXPECT_STREQ(RewardedInstallButton::priceText(State::Claim), "Claim");
    EXPECT_STREQ(RewardedInstallButton::priceText(State::Claimed), "Claimed");
    EXPECT_EQ(RewardedInstallButton::rewardAmount(0), RewardedInstallButton::REWARD);
    // The higher reward starts one match above VETERAN_MATCHES; at the bound itself the normal one
    // still holds.
    EXPECT_EQ(RewardedInstallButton::rewardAmount(RewardedInstallButton::VETERAN_MATCHES),
              RewardedInstallButton::REWARD);
    EXPECT_EQ(RewardedInstallButton::rewardAmount(RewardedInstallButton::VETERAN_MATCHES + 1),
              RewardedInstallButton::REWARD_VETERAN);
}

TEST_F(InstallRowTest, OnePressFromEachStartingPoint) {
    struct Case {
        const char* what;
        bool isInstalled;
        bool failing;
        std::optional<int> stored;
        State shown;
        State afterPress;
        int paid;
        int storedAfter;
        std::size_t installRequests;
    };
    // A stored 0 means paid, and -1 is what reading a key never written gives. A paid app that was
    // uninstalled shows Install again, but its 0 stays, so having it back leads to Claimed and not
    // to a second reward. With a failing service the row shows Unknown and a press changes
    // nothing.
    const Case cases[] = {
        {"not installed", false, false, std::nullopt, State::Install, State::CheckApp, 0, -1, 1},
        {"installed, never paid", true, false, std::nullopt, State::Claim, State::Claimed, 5, 0, 0},
        {"installed, count left", true, false, 1, State::Claim, State::Claimed, 5, 0, 0},
        {"installed, paid in a match", true, false, 0, State::Claimed, State::Claimed, 0, 0, 0},
        {"paid, then uninstalled", false, false, 0, State::Install, State::CheckApp, 0, 0, 1},
        {"service failing", true, true, std::nullopt, State::Unknown, State::Unknown, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // A restart keeps the saved mark, so it is removed here; without this the 0 left by an
        // earlier round would reach the failing round, which expects a key never written.
        engine->utilsData().remove(kKey);
        if (c.stored) {
            veske::RewardedButton::setNumberOfRewards(kKey, *c.stored);
        }
        auto service = installed(
            c.isInstalled ? std::vector<std::string>{kPackage} : std::vector<std::string>{}, c.failing);
        auto r = row();
        EXPECT_EQ(r->state(), c.shown);
        EXPECT_EQ(r->price(), RewardedInstallButton::priceText(c.shown));
        const int before = diamonds();
        r->press();
        EXPECT_EQ(r->state(), c.afterPress);
        EXPECT_EQ(r->price(), RewardedInstallButton::priceText(c.afterPress));
        EXPECT_EQ(diamonds() - before, c.paid);
        EXPECT_EQ(veske::RewardedButton::getNumberOfRewards(kKey), c.storedAfter);
        EXPECT_EQ(service->installRequests().size(), c.installRequests);
        r->dispose();
    }
}

TEST_F(InstallRowTest, InstallCheckAppClaimClaimedPaysOnceAndCheckAppNeverPays) {
    auto service = installed({}, false, true);
    auto r = row();
    const int before = diamonds();
    ASSERT_EQ(r->state(), State::Install);
    r->press();
    EXPECT_EQ(r->state(), State::CheckApp);
    EXPECT_EQ(service->installRequests(), std::vector<std::string>{kPackage});
    // The package turns up as installed between the two presses, and this second press moves to
    // Claim without paying; the third one pays.
    r->press();
    EXPECT_EQ(r->state(), State::Claim) << "installed meanwhile: the check only shows it";
    EXPECT_EQ(diamonds(), before);
    r->press();
    EXPECT_EQ(r->state(), State::Claimed);
    EXPECT_EQ(diamonds(), before + 5);
    r->press();
    EXPECT_EQ(diamonds(), before + 5) << "a second press pays nothing";

    restart();
    // With the package listed, an unmarked key would show Claim, so Claimed below has to come from
    // the saved mark.
    installed({kPackage});
    EXPECT_EQ(diamonds(), before + 5) << "the diamonds reached the device";
    auto next = row();
    EXPECT_EQ(next->state(), State::Claimed) << "and so did the mark";
    next->press();
    EXPECT_EQ(diamonds(), before + 5);
}

TEST_F(InstallRowTest, AfterThirtyCupMatchesTheRewardIsTen) {
    installed({kPackage});
    // Set before the row is made because the title carries the amount: 31 matches give 10 instead
    // of 5.
    model->stats->cupStats()->data()->matchesPlayed = 31;
    auto r = row();
    EXPECT_NE(r->title().find("(10)\n - Try Rubytrack"), std::string::npos) << r->title();
    const int before = diamonds();
    r->press();
    EXPECT_EQ(diamonds(), before + 10);
}

} // namespace
