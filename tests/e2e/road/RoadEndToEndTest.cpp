// The whole cup road through the real game, headless, from a fresh data folder: the menu, the pick
// screen (a group, a country, a character unlocked for coins), the results screen before and after
// every match, each match played to the whistle (the computer against a scripted user), the
// knock-out stage, the winner page and the trophy room; then the wallet, the unlock, the cup record
// and the achievements, once more after a new start on the same saves.
#include "e2e/support/DrivenGame.hpp"

#include "game/gameSetup/game/CupCoins.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/cupmatch/NetworkState.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/level/AfterLevelWindow.hpp"
#include "game/objects/AISetup.hpp"
#include "game/objects/PlayerAI.hpp"
#include "game/screen/LevelScreen.hpp"
#include "game/screen/PlayerPickScreen.hpp"
#include "game/screen/ResultsScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ControlsWindow.hpp"
#include "veske/engine/Game.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

namespace {

using namespace rinkmash;

constexpr const char* COUNTRY = "FRANCE";
constexpr const char* CHARACTER = "FRANCE1";

// Two seeds of the same arrangement: one whose cup goes through the knock-out stage to the final,
// one whose cup ends in the group stage.
struct Case {
    const char* name;
    int seed;
    bool knockOut;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::set<std::string> unlockedAchievements() {
    std::set<std::string> ids;
    if (const auto& manager = veske::Game::achievementsManager()) {
        for (const auto& a : manager->unlockedAchievements()) {
            ids.insert(a->ID());
        }
    }
    return ids;
}

int playedInGroup() {
    const auto& matches = Cup::currentGroup()->matches();
    return static_cast<int>(
        std::count_if(matches.begin(), matches.end(), [](auto& m) { return m->played(); }));
}

// The user's side played by the game's own computer player, on the computer's second input channel,
// as a match whose right-hand side the computer drives is built. Its strength stays as built; the
// opponent's follows the user's results, as in every cup match.
void computerForTheUser(CupLevel& level) {
    auto ai = std::make_shared<PlayerAI>(level.player2, level.player1, &level,
                                         AISetup::getPreset(level.player2preset));
    ai->defaultChannel = 4;
    level.player2->inputChannel = 4;
    level.add(ai);
}

struct Road {
    int coinsAfterUnlock = 0;
    int inMatchGains = 0;     // goal coins and coin power-ups, paid during the matches
    int continuePayments = 0; // what each Continue paid, as the cup's rules say it pays
    int groupMatches = 0;
    int koMatches = 0;
    int wins = 0;
    int place = -1;
    bool reachedKnockOut = false;
};

class RoadEndToEnd : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { NetworkState::setConnected(false); }

    ResultsScreen* results(e2e::DrivenGame& run) {
        return dynamic_cast<ResultsScreen*>(run.manager()->activeScreen().get());
    }

    // One user match from the results screen to the results screen (or the pick screen).
    void playMatch(e2e::DrivenGame& run, Road& road) {
        auto stats = veske::Game::statsAs<GameStats>();
        const int stateBefore = Cup::cupState();
        ASSERT_EQ(run.steps("tapname nextBtn"), 0) << run.log();
        std::shared_ptr<LevelScreen> screen;
        std::shared_ptr<CupLevel> level;
        ASSERT_TRUE(run.stepUntil(
            [&] {
                screen = std::dynamic_pointer_cast<LevelScreen>(run.manager()->activeScreen());
                level = screen ? std::dynamic_pointer_cast<CupLevel>(screen->currentLevel()) : nullptr;
                return level && level->player2;
            },
            60));
        EXPECT_EQ(level->player2preset, CHARACTER);
        ASSERT_TRUE(level->kickOffPending()) << "the user's side is handed over before the kick-off";
        computerForTheUser(*level);
        run.app->step(70);
        if (std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow())) {
            // Only the cup's first match shows the controls at the kick-off.
            EXPECT_EQ(road.groupMatches + road.koMatches, 0);
            ASSERT_EQ(run.steps("tapname okBtn; wait 10"), 0) << run.log();
        }
        const int coinsAtKickOff = stats->currency_Coin();
        ASSERT_TRUE(run.stepUntil([&] { return level->matchEnded(); }, 60 * 600))
            << "no final whistle: " << run.state().dump();
        const int user = level->player_2Score();
        const int computer = level->player_1Score();
        std::cout << (stateBefore == Cup::GROUP_STATE ? "group" : "knock-out") << " match " << computer << ":"
                  << user << " (computer : user)\n";
        ASSERT_TRUE(run.stepUntil([&] { return level->afterLevelWindow->slidIn(); }, 240));
        run.app->step(150);
        road.inMatchGains += stats->currency_Coin() - coinsAtKickOff;
        EXPECT_GE(stats->currency_Coin() - coinsAtKickOff, CupCoins::GOAL * user);

        const int beforeContinue = stats->currency_Coin();
        level.reset();
        screen.reset();
        ASSERT_EQ(run.steps("tapname nextBtn"), 0) << run.log();
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == ResultsScreen::RESULTS_SCREEN; }, 120))
            << "Continue after a cup match leads to the results";
        run.app->step(5);

        road.wins += user > computer ? 1 : 0;
        int due = CupCoins::result(user, computer);
        if (stateBefore == Cup::GROUP_STATE) {
            ++road.groupMatches;
            // The user's match and the other three of its series have results.
            EXPECT_EQ(playedInGroup(), road.groupMatches == 7 ? 28 : 4 * road.groupMatches);
            if (road.groupMatches == 7) {
                due += Cup::currentGroup()->getGroupReward();
                road.reachedKnockOut = Cup::cupState() == Cup::KO_STATE;
            }
        } else {
            ++road.koMatches;
        }
        if (Cup::cupState() == Cup::ENDED_STATE) {
            road.place = Cup::getPlayerCupPosition();
            due += ResultsLevel::winnings(road.place, road.reachedKnockOut);
        }
        EXPECT_EQ(stats->currency_Coin() - beforeContinue, due)
            << "Continue pays the result and the prizes due";
        road.continuePayments += due;
    }
};

TEST_P(RoadEndToEnd, FromTheMenuThroughTheCupToTheTrophyRoomAndAgainAfterARestart) {
    const Case& c = GetParam();
    e2e::TempDir saves("rinkmash-road-e2e");
    e2e::GameRunOptions options = e2e::GameRunOptions::withData(saves.path);
    options.seed = static_cast<std::uint32_t>(c.seed);
    const std::string shots = c.knockOut ? "road-" : "road-out-";
    const int price =
        PlayerPresets::getPlayer(CHARACTER) ? PlayerPresets::getPlayer(CHARACTER)->coinPrice() : 0;
    Road road;
    std::set<std::string> achievements;
    {
        e2e::DrivenGame run(options);
        ASSERT_EQ(
            run.steps("wait 150; expect screen scr_menu; tapname playBtn; wait 10; expect screen P_P_SCR; "
                      "expect cupState NONE_STATE; tapname next; wait 120; tapname group_" +
                      std::string(COUNTRY) + "; wait 150; expect character " + COUNTRY + "; tapname " +
                      CHARACTER + "; wait 60; tapname promptYes; wait 10; expect character " + CHARACTER +
                      "; tapname next; wait 10; expect screen RES_SCR"),
            0)
            << run.log();
        auto stats = veske::Game::statsAs<GameStats>();
        ASSERT_TRUE(stats);
        ASSERT_GT(price, 0);
        road.coinsAfterUnlock = stats->currency_Coin();
        EXPECT_EQ(road.coinsAfterUnlock, GameStats::DEF_COIN_AMOUNT - price);
        ASSERT_TRUE(results(run));
        EXPECT_EQ(results(run)->page(), ResultsScreen::GROUP);
        EXPECT_EQ(playedInGroup(), 0) << "nothing is played before the user's first match";

        bool bracketShot = false;
        while (Cup::cupState() != Cup::ENDED_STATE &&
               road.groupMatches + road.koMatches < Cup::MAX_USER_MATCHES) {
            ASSERT_TRUE(results(run));
            if (road.groupMatches == 1 && road.koMatches == 0) {
                run.shot(shots + "group-page.png");
            }
            if (Cup::cupState() == Cup::KO_STATE && results(run)->page() == ResultsScreen::GROUP) {
                // Into the knock-out stage: the complete table first, Next slides to the bracket.
                EXPECT_EQ(playedInGroup(), 28);
                run.shot(shots + "group-complete.png");
                ASSERT_EQ(run.steps("tapname nextBtn; wait 24"), 0) << run.log();
                EXPECT_TRUE(results(run)->animating());
                run.shot(shots + "slide-to-bracket.png");
                ASSERT_EQ(run.steps("wait 46"), 0) << run.log();
                EXPECT_EQ(results(run)->page(), ResultsScreen::KO);
            }
            if (Cup::cupState() == Cup::KO_STATE) {
                EXPECT_EQ(results(run)->page(), ResultsScreen::KO);
                if (!bracketShot && road.koMatches == 1) {
                    run.shot(shots + "bracket-mid-cup.png");
                    bracketShot = true;
                }
            }
            playMatch(run, road);
            if (HasFatalFailure()) {
                return;
            }
        }
        ASSERT_EQ(Cup::cupState(), Cup::ENDED_STATE);
        std::cout << "final place " << road.place << " after " << road.groupMatches << " group and "
                  << road.koMatches << " knock-out matches\n";
        EXPECT_EQ(road.groupMatches, 7);
        EXPECT_EQ(road.reachedKnockOut, c.knockOut);
        if (c.knockOut) {
            EXPECT_EQ(road.koMatches, 3) << "a quarter-final, a semi-final and the final";
            EXPECT_LE(road.place, 2);
        } else {
            EXPECT_EQ(road.koMatches, 0);
            EXPECT_GE(road.place, 5) << "out in the group stage";
        }

        // The winner page at once, with the prize actually paid.
        auto* page = results(run);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->page(), ResultsScreen::WINNER);
        ASSERT_TRUE(page->resultsLevel() && page->resultsLevel()->winnerScreenBuilt());
        EXPECT_EQ(page->resultsLevel()->place(), road.place);
        // A country out in the group stage was paid no place prize, and the page shows none.
        EXPECT_EQ(page->resultsLevel()->shownWinnings(), ResultsLevel::winnings(road.place, c.knockOut));
        EXPECT_EQ(page->resultsLevel()->shownWinnings() > 0, c.knockOut);
        run.shot(shots + "winner-page.png");
        ASSERT_EQ(run.steps("tapname backBtn; wait 70"), 0) << run.log();
        EXPECT_EQ(page->page(), ResultsScreen::KO);
        for (const auto& match : Cup::matches()) {
            EXPECT_TRUE(match->played()) << match->matchID() << ": the complete bracket";
        }
        run.shot(shots + "bracket-complete.png");
        if (!c.knockOut) {
            // Back again: the complete table, whose Back button is hidden.
            ASSERT_EQ(run.steps("tapname backBtn; wait 70"), 0) << run.log();
            EXPECT_EQ(page->page(), ResultsScreen::GROUP);
            EXPECT_FALSE(page->backBtn()->visible());
            EXPECT_EQ(page->nextIcon(), ResultsScreen::KO_ICON);
            EXPECT_EQ(playedInGroup(), 28);
            ASSERT_EQ(run.steps("tapname nextBtn; wait 70"), 0) << run.log();
            EXPECT_EQ(page->page(), ResultsScreen::KO);
        }
        ASSERT_EQ(run.steps("tapname nextBtn; wait 70"), 0) << run.log();
        EXPECT_EQ(page->page(), ResultsScreen::WINNER);

        // The end of the cup: the trophy room, a new cup with the same country.
        ASSERT_EQ(run.steps("tapname nextBtn; wait 30; expect screen P_P_SCR; expect cupState GROUP_STATE; "
                            "expect character " +
                            std::string(CHARACTER)),
                  0)
            << run.log();
        auto pick = std::dynamic_pointer_cast<PlayerPickScreen>(run.manager()->activeScreen());
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->state(), PlayerPickScreen::TROPHY_ROOM);
        run.shot(shots + "trophy-room.png");
        EXPECT_EQ(stats->currency_Coin(), road.coinsAfterUnlock + road.inMatchGains + road.continuePayments);
        achievements = unlockedAchievements();
        EXPECT_EQ(achievements.count("ROOKIE"), road.wins > 0 ? 1u : 0u) << "a match won";
        const char* medal = road.place == 1   ? "GOLDCUP"
                            : road.place == 2 ? "SILVERCUP"
                            : road.place == 3 ? "BRONZECUP"
                            : road.place == 4 ? "POTATOCUP"
                                              : nullptr;
        if (medal) {
            EXPECT_TRUE(achievements.count(medal)) << medal;
        }
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
    {
        // A new start of the game on the same saves finds the same state.
        e2e::DrivenGame run(options);
        ASSERT_EQ(
            run.steps("wait 150; expect screen scr_menu; expect cupState GROUP_STATE; expect character " +
                      std::string(CHARACTER) + "; expect coins " +
                      std::to_string(road.coinsAfterUnlock + road.inMatchGains + road.continuePayments)),
            0)
            << run.log();
        const auto player = PlayerPresets::getPlayer(CHARACTER);
        ASSERT_TRUE(player);
        EXPECT_FALSE(player->locked());
        EXPECT_EQ(Cup::currentTeamID(), COUNTRY);
        ASSERT_TRUE(Cup::nextMatch());
        EXPECT_EQ(Cup::nextMatch(), Cup::currentGroup()->getTeamMatch(COUNTRY, 0))
            << "the first group match next";
        EXPECT_EQ(playedInGroup(), 0);
        for (const auto& match : Cup::matches()) {
            EXPECT_FALSE(match->played()) << match->matchID();
        }
        EXPECT_EQ(unlockedAchievements(), achievements);
        // Play leads through the pick screen's country page to the new cup's group page.
        ASSERT_EQ(run.steps("tapname playBtn; wait 30; expect screen P_P_SCR; tapname next; wait 10; "
                            "expect screen RES_SCR"),
                  0)
            << run.log();
        ASSERT_TRUE(results(run));
        EXPECT_EQ(results(run)->page(), ResultsScreen::GROUP);
        EXPECT_EQ(results(run)->nextIcon(), ResultsScreen::PLAY_ICON);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadEndToEnd,
                         ::testing::Values(Case{"ToTheFinal", 11, true}, Case{"OutInTheGroup", 10, false}),
                         [](const ::testing::TestParamInfo<Case>& road) {
                             return std::string(road.param.name);
                         });

} // namespace
