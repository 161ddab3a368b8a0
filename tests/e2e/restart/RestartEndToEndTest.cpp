// "Restart match" on the after-match panel, as a player meets it: the price prompt opens with its
// two buttons over a barrier, and yes restarts the match when the wallet can pay the price.
#include "e2e/support/DrivenGame.hpp"

#include "game/display/CustomAchRollOver.hpp"
#include "game/level/AfterLevelWindow.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/display/achievement/DefaultAchmntDisplay.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string toTheWhistle =
    "wait 150; expect screen scr_menu; " + e2e::FIRST_CUP_MATCH + "; wait 4100; expect match.clock 0";

struct Case {
    const char* name;
    int diamonds;
    int coins;
    bool pays;
    int diamondsAfter;
    int coinsAfter;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The prompt on the active screen, if one is open.
std::shared_ptr<veske::PurchaseDialog> openPrompt() {
    auto screen = veske::Game::screenManager()->activeScreen();
    for (int i = screen ? screen->numChildren() - 1 : -1; i >= 0; --i) {
        if (auto prompt = std::dynamic_pointer_cast<veske::PurchaseDialog>(screen->getChildAt(i))) {
            return prompt;
        }
    }
    return nullptr;
}

class RestartEndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(RestartEndToEnd, ThePromptAsksThePriceAndYesRestartsWhenItCanBePaid) {
    const Case& c = GetParam();
    e2e::DrivenGame run(RINKMASH_BUILD_DATA, "en-US");
    ASSERT_EQ(run.steps(toTheWhistle), 0) << run.log();
    auto stats = veske::Game::statsAs<rinkmash::GameStats>();
    stats->setCurrency_Diamond(c.diamonds);
    stats->setCurrency_Coin(c.coins);

    ASSERT_EQ(run.steps("wait 60; tapname replayBtn; wait 5"), 0) << run.log();
    auto prompt = openPrompt();
    ASSERT_TRUE(prompt) << "no price prompt";
    const auto price = rinkmash::AfterLevelWindow::restartPrice(c.diamonds, c.coins);
    EXPECT_EQ(prompt->cash(), price.amount);
    EXPECT_EQ(price.affordable, c.pays);
    ASSERT_TRUE(prompt->yesBtn() && prompt->noBtn() && prompt->barrierQuad())
        << "a prompt without its set-up";
    EXPECT_EQ(prompt->yesBtn()->parent(), prompt->graphicLayer().get());

    ASSERT_EQ(run.steps("tapname yesBtn; wait 5"), 0) << run.log();
    EXPECT_FALSE(openPrompt()) << "an answer closes the prompt";
    EXPECT_EQ(stats->currency_Diamond(), c.diamondsAfter);
    EXPECT_EQ(stats->currency_Coin(), c.coinsAfter);
    // A paid restart starts the match again; an unpaid one leaves the panel up.
    EXPECT_EQ(run.steps(c.pays ? "expect match.clock 60; expect match.scoreLeft 0; expect match.scoreRight 0"
                               : "expect match.clock 0; tapname nextBtn; wait 30; expect screen RES_SCR"),
              0)
        << run.log();
}

// With any diamond the price is 5 diamonds, so 1 to 4 of them cannot pay whatever the coins; with
// none it is 3000 coins.
INSTANTIATE_TEST_SUITE_P(Wallets, RestartEndToEnd,
                         ::testing::Values(Case{"twenty_diamonds", 20, 5000, true, 15, 5000},
                                           Case{"five_diamonds", 5, 0, true, 0, 0},
                                           Case{"three_diamonds_and_many_coins", 3, 10000, false, 3, 10000},
                                           Case{"no_diamond_and_coins", 0, 10000, true, 0, 7000},
                                           Case{"no_diamond_too_few_coins", 0, 2999, false, 0, 2999}),
                         [](const auto& p) { return std::string(p.param.name); });

// The game's achievement tooltip, made by the factory the game installs, comes with its set-up.
TEST(RestartEndToEnd, TheGamesTooltipIsMadeWithItsBackground) {
    e2e::DrivenGame run(RINKMASH_BUILD_DATA, "en-US");
    ASSERT_EQ(run.steps("wait 150; expect screen scr_menu"), 0) << run.log();
    auto tip = std::dynamic_pointer_cast<rinkmash::CustomAchRollOver>(
        veske::DefaultAchmntDisplay::rollOverSharedInstance());
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->background());
}

} // namespace
