// The real game, headless: the results screen's Next starts a cup group match on "scr_level", played
// from the kick-off to the final whistle (the computer against a scripted user), the after-match
// panel's coin lines, Continue, and a second run of the game that finds the same wallet and cup.
#include "e2e/support/GameRun.hpp"
#include "e2e/support/ScriptedPlayer.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/gameSetup/game/CupCoins.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/cupmatch/NetworkState.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/main/StartGame.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/LevelScreen.hpp"
#include "game/screen/ResultsScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ControlsWindow.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/input/InputController.hpp"
#include "platform/services/DesktopInstalledApps.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/mobile/PackageManagerUtils.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>

#include <unistd.h>

namespace {

using e2e::GameRun;

// The two inner blocks are two starts of the game on the same data folder. The first has to be
// destroyed before the second begins, and only the plain values declared ahead of them carry over,
// so the second block compares what was loaded with what was left behind.
TEST(CupMatchEndToEnd, AGroupMatchToTheWhistleThenContinueRecordsPaysAndSaves) {
    using namespace rinkmash;
    // Declared before the runs, so the folder outlives both of them.
    e2e::TempDir data("rinkmash-cup-e2e");
    GameRun::Options options;
    options.data = data.path;
    // Being offline fixes the coin sums checked later: the panel shows an online bonus of 0 and
    // Continue pays the match result alone.
    NetworkState::setConnected(false);

    int walletAfter = 0;
    int diamondsAfter = 0;
    std::string cupAfter;
    int userGoals = 0, computerGoals = 0;
    {
        GameRun run(options);
        ASSERT_TRUE(run.reachMenu());
        auto stats = veske::Game::statsAs<GameStats>();
        auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
        ASSERT_TRUE(stats && user);
        // The user picks Canada's first character and starts a cup.
        ASSERT_TRUE(Cup::choosePlayer("CANADA"));
        Cup::reset();
        stats->resetStatsForNewCup();
        user->flushData();
        // Kept for the check after Continue, when this match must have become the cup's current
        // one.
        const std::string firstMatch = Cup::nextMatch()->matchID();

        // The results screen's Next asks "scr_level" for the cup's next match.
        auto manager = run.engine()->screenManager();
        manager->changeScreenTo("RES_SCR");
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == "RES_SCR"; }, 120));
        auto results = std::dynamic_pointer_cast<ResultsScreen>(manager->activeScreen());
        ASSERT_TRUE(results);
        // What Next sends, drawn from the same seed as the tap below draws.
        baseutils::Utils::fastrandomseed = 424242;
        const auto sent = ResultsScreen::nextMatchParams();
        // The preview has moved the shared stream on, so it is set back. Otherwise the tap on Next
        // could draw another opponent character, and the level's player1preset would not match the
        // request.
        baseutils::Utils::fastrandomseed = 424242;
        EXPECT_EQ(sent.get(veske::ScreenNavID::SCREEN_KEY).asString(), veske::ScreenNavID::SCREEN_LEVEL);
        const auto request = LevelRequest::read(sent);
        EXPECT_TRUE(request.settings->isCupMatch);
        EXPECT_FALSE(request.settings->drawNotAllowed) << "a group match may end in a draw";
        // The computer is player 1 and the user is player 2. The scores, input channels and
        // presets below all follow this order.
        EXPECT_EQ(request.settings->player1Controls, LevelSettings::CONTROLS_AI);
        EXPECT_EQ(request.settings->player2Controls, LevelSettings::CONTROLS_ARROWS);
        EXPECT_EQ(request.player2preset, "CANADA");
        const auto opponent = CountryPresets::getCountry(Cup::nextMatch()->getOpponent("CANADA"));
        ASSERT_TRUE(opponent);
        // player1preset names a single character, not a country, so it is looked up among the
        // opponent country's players.
        EXPECT_NE(std::find(opponent->players().begin(), opponent->players().end(), request.player1preset),
                  opponent->players().end())
            << request.player1preset << " plays for " << opponent->ID();
        run.tap(*results->nextBtn());
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == veske::ScreenNavID::SCREEN_LEVEL; }, 120));
        auto screen = std::dynamic_pointer_cast<LevelScreen>(manager->activeScreen());
        ASSERT_TRUE(screen);
        auto level = std::dynamic_pointer_cast<CupLevel>(screen->currentLevel());
        ASSERT_TRUE(level) << "a cup match builds the cup level";
        EXPECT_EQ(level->player1preset, request.player1preset);
        // The power-up picks from a seeded stream too, so every run plays the same match.
        level->runtimeRandom = [rng = std::mt19937(7)]() mutable {
            return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        };
        EXPECT_TRUE(level->isCupMatch());
        EXPECT_EQ(level->player2preset, "CANADA");
        EXPECT_EQ(level->player1->inputChannel, 3);
        // The scripted player below steers through this same channel 2; channel 3 belongs to the
        // computer.
        EXPECT_EQ(level->player2->inputChannel, 2);
        EXPECT_TRUE(level->kickOffPending()) << "the kick-off waits 0.3 s";
        // At 60 frames a second this is half a second, enough to get past the 0.3 s wait.
        run.app->step(30);
        EXPECT_FALSE(level->kickOffPending());
        run.shot("cup-kickoff.png");
        EXPECT_EQ(level->antiFreezeCounter->shownAmount(), user->getBonusAmount("antifreeze"));
        // The user's first cup match opens the controls window at the kick-off; play waits for its OK.
        auto controls = std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow());
        ASSERT_TRUE(controls) << "the first cup match shows the controls at kick-off";
        // Gives the window time to finish its entry animation, so that the tap lands on the
        // button.
        run.app->step(40);
        run.tap(*controls->okButton());
        run.app->step(2);
        EXPECT_EQ(level->openedExtWindow(), nullptr);

        auto& input = run.engine()->input();
        // Read before play begins, because goals pay into the wallet during the match.
        const int coinsAtStart = stats->currency_Coin();
        // The limit of 4800 frames, 80 s of play, keeps a match that never ends from hanging the
        // test. The input is set anew before each frame because the puck and the player have moved
        // since the last one.
        for (int frame = 0; frame < 60 * 80 && !level->matchEnded(); ++frame) {
            e2e::chasePuck(input, 2, *level->player2, *level->ball());
            run.app->step(1);
        }
        ASSERT_TRUE(level->matchEnded()) << "no final whistle";
        // Lets go of whatever the scripted player still holds, so it doesn't carry over to the
        // panel.
        input.resetActiveActions();
        userGoals = level->player_2Score();
        computerGoals = level->player_1Score();
        std::cout << "cup match " << computerGoals << ":" << userGoals << " (computer : user)\n";
        // The user's goals go first here, the other way round from the printed score.
        const int result = CupCoins::result(userGoals, computerGoals);
        const int gained = stats->currency_Coin() - coinsAtStart;
        // A lower bound only: three user goals need a gain of at least 30, and further coins
        // gained in play don't fail the check.
        EXPECT_GE(gained, CupCoins::GOAL * userGoals) << "each user goal pays 10 at once";
        EXPECT_EQ(stats->cupStats()->data()->goalsScored, userGoals);
        EXPECT_EQ(stats->cupStats()->data()->goalsReceived, computerGoals);

        ASSERT_TRUE(run.stepUntil([&] { return level->afterLevelWindow->slidIn(); }, 120));
        // Leaves the panel's coin line time to reach its final amount before it is read.
        run.app->step(150);
        // The panel adds the coins already gained in play to those for the result: with 20 gained
        // and a result worth 30 it shows 50.
        EXPECT_EQ(level->panelLines->bonusCashAmount, result + gained);
        EXPECT_EQ(level->panelLines->bonusCashDisplay->cash(), result + gained);
        EXPECT_TRUE(level->panelLines->bonusCashDisplay->visible());
        EXPECT_EQ(level->panelLines->onlineText(),
                  "Online Bonus: 0 (Available: " + std::to_string(result) + ")");
        EXPECT_FALSE(level->panelLines->watchAdForCoinsBtn->enabled()) << "no video on the desktop";
        run.shot("cup-after-panel.png");

        // The promotion came up with the panel; an installed app pays its 5 diamonds once.
        ASSERT_TRUE(level->promoBtn);
        EXPECT_EQ(level->promoBtn->poolSize(), 19u);
        EXPECT_TRUE(level->promoBtn->visible());
        const auto promo = level->promoBtn->currentPromo();
        platform::services::DesktopInstalledApps::Options installed;
        installed.supported = true;
        auto packages = std::make_shared<platform::services::DesktopInstalledApps>(installed);
        // Puts a service in place whose list of installed apps the test controls. It has to be
        // there before the first tap on the promotion.
        veske::PackageManagerUtils::setService(packages);
        const int diamonds = stats->currency_Diamond();
        // With the app not installed, the tap only asks for its installation.
        run.tap(*level->promoBtn);
        EXPECT_EQ(stats->currency_Diamond(), diamonds) << "not installed: nothing paid";
        EXPECT_EQ(packages->installRequests(), std::vector<std::string>{promo->requiredInstalledApp});
        packages->setInstalled({promo->requiredInstalledApp});
        // Two taps on purpose: the first pays the 5 diamonds, the second must add nothing.
        run.tap(*level->promoBtn);
        run.tap(*level->promoBtn);
        EXPECT_EQ(stats->currency_Diamond(), diamonds + 5) << "paid once";
        EXPECT_EQ(veske::RewardedButton::getNumberOfRewards(promo->uniqueSaveName), 0);
        // The service is held statically, so it is taken out again before the game goes on.
        veske::PackageManagerUtils::reset();

        // Continue: recorded, paid, saved, and on to the results.
        const int beforeContinue = stats->currency_Coin();
        // The weak pointer watches the level without keeping it alive. The test's own references
        // to the level and its screen are dropped before the tap, or the expiry check below could
        // not succeed. The button is fetched first because it can't be reached through level
        // afterwards.
        std::weak_ptr<CupLevel> gone = level;
        auto next = level->afterLevelWindow->nextBtn;
        level.reset();
        screen.reset();
        run.tap(*next);
        ASSERT_TRUE(run.stepUntil([&] { return run.active() == "RES_SCR"; }, 120))
            << "Continue did not leave";
        // A few more frames let the old screen and its level be released.
        run.app->step(5);
        EXPECT_TRUE(gone.expired());
        // Continue adds only the result, although the panel showed result + gained: the coins
        // gained in play were in the wallet already.
        EXPECT_EQ(stats->currency_Coin() - beforeContinue, result) << "offline: the result, no online bonus";
        ASSERT_TRUE(Cup::currentMatch());
        EXPECT_EQ(Cup::currentMatch()->matchID(), firstMatch);
        EXPECT_EQ(Cup::currentMatch()->getTeamScore("CANADA"), userGoals);
        EXPECT_EQ(Cup::currentMatch()->getOpponentScore("CANADA"), computerGoals);
        EXPECT_EQ(stats->cupStats()->data()->matchesPlayed, 1);
        walletAfter = stats->currency_Coin();
        diamondsAfter = stats->currency_Diamond();
        // The cup's position is joined into one text, so that a single comparison in the second
        // run covers both match ids, the state and the index.
        cupAfter = Cup::currentMatchID() + "|" + Cup::nextMatch()->matchID() + "|" +
                   std::to_string(Cup::cupState()) + "|" + std::to_string(Cup::currentMatchIndex());
    }
    {
        // A new process run on the same saved data.
        GameRun run(options);
        ASSERT_TRUE(run.reachMenu());
        auto stats = veske::Game::statsAs<GameStats>();
        ASSERT_TRUE(stats);
        // Nothing is played in this run, so the wallet, cup and score checked from here on come
        // from the saved data.
        EXPECT_EQ(stats->currency_Coin(), walletAfter);
        ASSERT_TRUE(Cup::currentMatch() && Cup::nextMatch());
        EXPECT_EQ(Cup::currentMatchID() + "|" + Cup::nextMatch()->matchID() + "|" +
                      std::to_string(Cup::cupState()) + "|" + std::to_string(Cup::currentMatchIndex()),
                  cupAfter);
        EXPECT_EQ(Cup::currentMatch()->getTeamScore("CANADA"), userGoals);
        EXPECT_EQ(stats->cupStats()->data()->matchesPlayed, 1);
        EXPECT_EQ(Cup::currentPlayerID(), "CANADA");
        EXPECT_EQ(stats->currency_Diamond(), diamondsAfter);
    }
}

} // namespace
