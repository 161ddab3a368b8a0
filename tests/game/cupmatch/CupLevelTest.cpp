/*
 * Plays cup matches frame by frame against a real model and checks what the level does to scores,
 * statistics, currencies, effects and windows. A test calls startCup to build the level and hand
 * it to the engine, then toCupPlay to get past the opening pauses, and scores through goal, which
 * fires a goal sensor directly. Results are read back from the level, the model's stats and the
 * recorded game events. In these matches player 2 is the user and player 1 the computer, so a user
 * goal raises player_2Score.
 */
#include "game/cupmatch/CupLevel.hpp"
#include "game/powerups/VeskPlayerPowerUps.hpp"
#include "veske/objects/art/ArtOverlay.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/CupCoins.hpp"
#include "game/cupmatch/PromoButton.hpp"
#include "game/effects/EffectType.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/model/GameModel.hpp"
#include "game/model/RinkmashAchievements.hpp"
#include "platform/app/UrlOpener.hpp"
#include "veske/engine/Game.hpp"
#include "veske/objects/obstacles/Obstacle.hpp"
#include "veske/screen/ACreditsScreen.hpp"

#include <algorithm>
#include <set>

using namespace rinkmash;

namespace {

class CupLevelTest : public matchtest::MatchTest {
protected:
    // The player setup cache is cleared before the model starts, so nothing cached by an earlier
    // test carries over. The cup must be running before startCup builds a level for it.
    void SetUp() override {
        MatchTest::SetUp();
        PlayerSetup::clearCache();
        model = testsupport::startInstalledModel(timers);
        testsupport::startCupWith("CANADA");
    }
    // The level reference goes first and the model last, so the model still exists while the base
    // fixture and the game are taken down.
    void TearDown() override {
        cup.reset();
        MatchTest::TearDown();
        veske::Game::reset();
        model.reset();
    }
    void startCup(int preset = 1) {
        cup = std::make_shared<CupLevel>(nullptr, LevelSettings::getLevelSettings(preset, 2, 0), "SWEDEN",
                                         "CANADA");
        level = cup;
        events.clear();
        // Each event is stored as id:screen, for example "ch_scr:RES_SCR", with an empty part
        // after the colon when the screen value is not a string. The listener is added before
        // setState, so events sent while the level starts are recorded too.
        cup->onGameEvent_Sig()->add([this](const std::string& id, bool, const platform::Value& p) {
            events.push_back(id + ":" + p.get("screen").asString(""));
        });
        engine->setState(level);
        step(1);
    }
    // Past the cup's 0.3 s and the face-off's 1 s.
    void toCupPlay() { seconds(1.4); }
    // Touching branka1's sensor counts for the user and branka2's for the computer, with no puck
    // movement needed. The 1.1 s afterwards outlasts the 1 s face-off, so the next goal falls in
    // open play.
    void goal(bool byUser) {
        (byUser ? level->branka1 : level->branka2)->sensor()->onSensorTouched_Sig().dispatch();
        seconds(1.1);
    }
    CupStatsData& stats() { return *model->stats->cupStats()->data(); }

    // Members are destroyed in reverse order, so the model goes before the timer queue it was
    // started with, and the temporary store goes last.
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<GameModel> model;
    std::shared_ptr<CupLevel> cup;
    std::vector<std::string> events;
};

TEST_F(CupLevelTest, KicksOffAfterAPauseWithTheCupsPowerUpsAndDropPoint) {
    startCup();
    EXPECT_TRUE(cup->kickOffPending());
    EXPECT_FALSE(cup->optionsBtn->enabled()) << "no window in the first 0.3 s";
    ASSERT_EQ(cup->allowedPowerUps.size(), 11u);
    EXPECT_EQ(cup->allowedPowerUps.back().effectType, static_cast<unsigned>(EffectType::CASH_BONUS));
    // The two drop points are not mirror images: 192.5 to the right of centre against 154 to the
    // left. Both offsets are exact in floating point, so plain equality works.
    EXPECT_EQ(cup->ballResetPoint2P2.x, cup->centre() + 192.5f);
    EXPECT_EQ(cup->ballResetPoint2P1.x, cup->centre() - 154.0f);
    EXPECT_EQ(cup->antiAllCounter->shownAmount(), 3);
    EXPECT_LT(cup->antiAllCounter->x(), cup->antiFreezeCounter->x()) << "the row runs right to left";
    seconds(0.35);
    EXPECT_FALSE(cup->kickOffPending());
    EXPECT_TRUE(cup->optionsBtn->enabled());
    // No frame is stepped between this write and the check, so the counter has to reflect the
    // saved amount at once, not at the next update.
    model->userData->setBonusAmount("antiall", 7);
    EXPECT_EQ(cup->antiAllCounter->shownAmount(), 7) << "the counter follows the saved count";
}

TEST_F(CupLevelTest, TheFrameRateProbeWaitsForTheFirstMatchsHint) {
    // The stored average is static and outlives the level, so the test clears it here and again at
    // the end to keep its measurement out of other tests.
    FrameRateProbe::setStoredAverage(FrameRateProbe::NOT_MEASURED);
    startCup();
    ASSERT_TRUE(cup->frameRateProbe());
    // Six seconds is longer than the five the probe measures, so a probe left running would have
    // completed by now. At about 60 frames a second this gives some 360 frames, hence the bound of
    // 300 below.
    seconds(6);
    EXPECT_FALSE(cup->frameRateProbe()->running()) << "stopped at the start of a cup match";
    EXPECT_FALSE(cup->frameRateProbe()->completed());
    EXPECT_GT(cup->frameRateProbe()->frames(), 300) << "its count goes on";
    // What the hint after the first match's controls window does: five fresh seconds.
    cup->onActivated();
    EXPECT_EQ(cup->frameRateProbe()->frames(), 0);
    // 4.9 s stays just short of the five-second measurement and the next 0.2 s crosses it, which
    // pins the length between 4.9 and 5.1 s.
    seconds(4.9);
    EXPECT_FALSE(cup->frameRateProbe()->completed());
    seconds(0.2);
    EXPECT_TRUE(cup->frameRateProbe()->completed());
    EXPECT_NEAR(FrameRateProbe::storedAverage(), 60, 0.25);
    FrameRateProbe::setStoredAverage(FrameRateProbe::NOT_MEASURED);
}

TEST_F(CupLevelTest, ObstaclesComeInMirroredPairsOrNotAtAll) {
    std::set<std::size_t> counts;
    bool wideSeen = false;
    for (int seed = 1; seed <= 12; ++seed) {
        // The seed is set before the level is built because the obstacles are already in place
        // when startCup returns. A different seed per round gives different layouts.
        baseutils::Utils::fastrandomseed = seed * 7919;
        startCup();
        const int C = cup->centre();
        counts.insert(cup->obstacles.size());
        if (cup->obstacles.size() == 2) {
            auto a = std::dynamic_pointer_cast<veske::Obstacle>(cup->obstacles[0]);
            auto b = std::dynamic_pointer_cast<veske::Obstacle>(cup->obstacles[1]);
            ASSERT_TRUE(a && b);
            // Mirrored around the centre, the two x values add up to twice the centre: 120 to the
            // right pairs with 120 to the left. The first obstacle is the right-hand one, so its
            // offset is what the range of 80 to 229 below applies to.
            EXPECT_EQ(a->x() + b->x(), 2 * C) << seed;
            EXPECT_EQ(a->y(), b->y());
            EXPECT_DOUBLE_EQ(a->rotation(), -b->rotation());
            EXPECT_GE(a->x() - C, 80);
            EXPECT_LE(a->x() - C, 229);
            if (a->x() - C == 120 && a->y() == 160) {
                wideSeen = true;
            }
            EXPECT_EQ(a->group(), 5);
        } else {
            EXPECT_TRUE(cup->obstacles.empty());
        }
        // Running the fixture's own teardown and setup gives each seed a fresh model and engine.
        // Ending on SetUp leaves a live fixture for the teardown that the framework runs after the
        // test.
        TearDown();
        SetUp();
    }
    // The twelve seeds together must yield both an empty rink and a pair. A change in how many
    // random numbers are drawn before the obstacles can break this even when the mirroring still
    // holds.
    EXPECT_EQ(counts, (std::set<std::size_t>{0, 2}));
    (void)wideSeen;
}

TEST_F(CupLevelTest, SurrenderEndsAsALossNilThreeAndNotAgainAfterTheWhistle) {
    startCup();
    toCupPlay();
    goal(true);
    goal(true);
    goal(false);
    EXPECT_EQ(stats().goalsScored, 2);
    const int coins = model->stats->currency_Coin();
    cup->doGameAction(CupLevel::SURRENDER);
    EXPECT_TRUE(cup->matchEnded());
    EXPECT_TRUE(cup->surrendered());
    // Surrender replaces the real 2:1 with a fixed 0:3, and the cup statistics are rewritten to
    // match: goals scored drop from 2 to 0 and goals received rise from 1 to 3.
    EXPECT_EQ(cup->player_1Score(), 3);
    EXPECT_EQ(cup->player_2Score(), 0);
    EXPECT_EQ(stats().goalsScored, 0);
    EXPECT_EQ(stats().goalsReceived, 3);
    EXPECT_EQ(cup->panelLines->bonusCashAmount, CupCoins::LOSS + 20) << "the goal coins stay paid";
    // A second surrender would show up as six goals received or a second ended match.
    cup->doGameAction(CupLevel::SURRENDER);
    EXPECT_EQ(stats().goalsReceived, 3);
    EXPECT_EQ(cup->matchesEnded(), 1);
    // The balance was read after the goals, so their 20 coins are already in it. The loss coins
    // appear in the panel's total but are not paid out by the surrender itself.
    EXPECT_EQ(model->stats->currency_Coin(), coins);
}

TEST_F(CupLevelTest, ARatingRecordsTheMatchOnceAndThenRestartIsNotSold) {
    startCup();
    toCupPlay();
    goal(true);
    cup->doGameAction(Level::EXIT_MP_LEVEL); // ends the match with the score it has
    ASSERT_TRUE(cup->matchEnded());
    seconds(1);
    EXPECT_TRUE(cup->afterLevelWindow->replayBtn->enabled());
    // Read after the goal's coins have arrived, so the difference below is the win payment alone.
    const int before = model->stats->currency_Coin();
    cup->doGameAction("RateBR");
    EXPECT_TRUE(cup->afterMatchUpdateDone());
    EXPECT_EQ(model->stats->currency_Coin() - before, CupCoins::WIN);
    EXPECT_FALSE(cup->afterLevelWindow->replayBtn->enabled());
    // Another rating and the continue signal both come after the match has been recorded. Payment,
    // match count and score must stay as they were, and only one screen change may be sent in
    // total.
    cup->doGameAction("RateBR");
    cup->afterLevelWindow->dispatchContinueSignal();
    EXPECT_EQ(model->stats->currency_Coin() - before, CupCoins::WIN);
    EXPECT_EQ(stats().matchesPlayed, 1);
    EXPECT_EQ(Cup::currentMatch()->getTeamScore("CANADA"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"ch_scr:RES_SCR"});
}

TEST_F(CupLevelTest, APaidRestartTakesTheGoalsBackAndKeepsTheRink) {
    startCup();
    // This copies the pointers, so the comparison after the restart asks for the very same
    // obstacle objects, not merely equal ones.
    const auto obstaclesBefore = cup->obstacles;
    toCupPlay();
    goal(true);
    for (int i = 0; i < 4; ++i) {
        goal(false);
    }
    cup->doGameAction(Level::EXIT_MP_LEVEL);
    seconds(1);
    const int diamonds = model->stats->currency_Diamond();
    // The badge is put up only so that its removal by the restart can be seen.
    cup->afterLevelWindow->showAdReward("ico_coin", 40);
    cup->afterLevelWindow->payForReplay();
    EXPECT_EQ(model->stats->currency_Diamond(), diamonds - 5);
    EXPECT_FALSE(cup->afterLevelWindow->adRewardDisplay()) << "the restart takes the ad-reward badge away";
    EXPECT_FALSE(cup->matchEnded());
    EXPECT_EQ(cup->player_1Score(), 0);
    EXPECT_EQ(cup->player_2Score(), 0);
    EXPECT_EQ(stats().goalsScored, 0);
    EXPECT_EQ(stats().goalsReceived, 0);
    EXPECT_EQ(stats().perCup_receivedGoals, 0);
    EXPECT_EQ(cup->obstacles, obstaclesBefore);
    EXPECT_FALSE(cup->panelLines->bonusCashDisplay->visible());
    // The replayed match counts as usual.
    seconds(1.1);
    goal(true);
    EXPECT_EQ(stats().goalsScored, 1);
}

} // namespace

namespace {

TEST_F(CupLevelTest, TheCharactersReceiversApplyTheCupRulesToTheRealCharacters) {
    startCup();
    toCupPlay();
    // Held by value because the same effect is applied to both characters, to show that the
    // receiver's side decides the outcome.
    auto freeze = *EffectType::getDefaultEffectOfType(EffectType::ICE_CUBE, EffectType::OPPONENT);
    // On the user: the antifreeze item blocks it down to 0.3 s.
    cup->player2->effectReceiver()->applyEffect(freeze);
    EXPECT_TRUE(cup->player2->isFrozen);
    EXPECT_FALSE(cup->player2->controlsEnabled());
    EXPECT_EQ(model->userData->getBonusAmount("antifreeze"), 2);
    EXPECT_EQ(cup->antiFreezeCounter->shownAmount(), 2);
    // The overlay body belongs to the concrete receiver, so the cast is needed to reach it.
    auto* receiver = dynamic_cast<VeskPlayerEffectReceiver*>(cup->player2->effectReceiver());
    ASSERT_NE(receiver, nullptr);
    ASSERT_TRUE(receiver->body().overlay());
    EXPECT_TRUE(receiver->body().overlay()->visible());
    seconds(0.35);
    EXPECT_FALSE(cup->player2->isFrozen);
    EXPECT_TRUE(cup->player2->controlsEnabled());
    EXPECT_FALSE(receiver->body().overlay()->visible());
    // On the computer: twice as long, and counted.
    cup->player1->effectReceiver()->applyEffect(freeze);
    EXPECT_EQ(stats().opponentFrozen, 1);
    // 11.9 s and then 0.2 s more bracket a freeze of 12 s, twice the effect's normal 6 s.
    seconds(11.9);
    EXPECT_TRUE(cup->player1->isFrozen);
    seconds(0.2);
    EXPECT_FALSE(cup->player1->isFrozen);
    // The level's end of a rally ends a running state.
    cup->player2->effectReceiver()->applyEffect(
        *EffectType::getDefaultEffectOfType(EffectType::SPEED, EffectType::SELF));
    EXPECT_DOUBLE_EQ(cup->player2->movementModifier, 1.5);
    goal(false);
    EXPECT_DOUBLE_EQ(cup->player2->movementModifier, 1);
}

} // namespace

namespace {

TEST_F(CupLevelTest, APromotionOfTheMakersSocialPageMakesTheUserAFan) {
    std::vector<std::string> opened;
    // The hook keeps a reference to the local list, so it must be removed before the test returns.
    // Returning true tells the caller that the link was opened.
    platform::UrlOpener::setHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The link is shared static state; the original is kept so that the last lines can put it
    // back.
    const std::string fanPage = veske::ACreditsScreen::VESK_FACEBOOK_LINK;
    veske::ACreditsScreen::VESK_FACEBOOK_LINK = "https://social.example.org/maker";
    auto achievements = veske::Game::achievementsManager();
    ASSERT_TRUE(achievements);
    auto isFan = [&] {
        const auto& unlocked = achievements->unlockedAchievements();
        return std::any_of(unlocked.begin(), unlocked.end(),
                           [](const auto& a) { return a->ID() == RinkmashAchievements::ACH_FACEBOOK_FAN; });
    };
    // The unrelated link has to come first: both rounds share one model, and once the fan flag and
    // achievement are set the negative check could no longer pass.
    for (const std::string link : {"https://store.example.org/other", "https://social.example.org/maker"}) {
        SCOPED_TRACE(link);
        startCup();
        // The level has no promotion button of its own here, so one is put in by hand. With a
        // single entry and a fixed random value, the entry shown is certain.
        cup->promoBtn = veske::Button::create<PromoButton>();
        cup->promoBtn->addPromoEntry(link, "ico_diamant");
        cup->promoBtn->showRandomPromo([] { return 0.0; });
        cup->onPromoBtnPressed();
        const bool fan = link == veske::ACreditsScreen::VESK_FACEBOOK_LINK;
        EXPECT_EQ(model->stats->generalStats()->isFanOnFacebook, fan);
        EXPECT_EQ(isFan(), fan) << "achievement check group 5 ran";
        EXPECT_EQ(opened.back(), link) << "the press goes on as for any entry";
        cup.reset();
        engine->setState(nullptr);
        // An update of zero time lets the engine run once with the state cleared, before the next
        // round starts a new level.
        engine->update(0);
    }
    veske::ACreditsScreen::VESK_FACEBOOK_LINK = fanPage;
    platform::UrlOpener::setHook({});
}

// Ending the match is part of the test because that path, too, must cope with promoBtn being null.
TEST_F(CupLevelTest, WithoutTheEngineTheLevelRunsWithoutAPromotion) {
    startCup();
    EXPECT_FALSE(cup->promoBtn);
    toCupPlay();
    cup->doGameAction(Level::EXIT_MP_LEVEL);
    EXPECT_TRUE(cup->matchEnded());
}

} // namespace

namespace {

// The power-up overlay sits on the character it belongs to: its picture centred on the head and
// its icon standing above the head, for every picture and icon, on both characters.
TEST_F(CupLevelTest, ThePowerUpOverlayLandsOnTheCharactersHead) {
    startCup();
    toCupPlay();
    const int effects[] = {EffectType::ICE_CUBE, EffectType::SLIME,      EffectType::NO_JUMP,
                           EffectType::WEAKNESS, EffectType::JUMP,       EffectType::SPEED,
                           EffectType::STRENGTH, EffectType::BOUNCY_HEAD};
    const auto& root = cup->view()->root();
    for (const auto& character : {cup->player1, cup->player2}) {
        for (int type : effects) {
            SCOPED_TRACE((character == cup->player1 ? "left, effect " : "right, effect ") +
                         std::to_string(type));
            // An effect may have a default for only one target, so the user's own side is tried
            // first and the opponent's second.
            auto effect = EffectType::getDefaultEffectOfType(type, EffectType::SELF);
            if (!effect) {
                effect = EffectType::getDefaultEffectOfType(type, EffectType::OPPONENT);
            }
            ASSERT_TRUE(effect);
            // Ends the previous round's effect, so that the overlay measured below shows only the
            // current one.
            character->turnOffAllPowerUps();
            character->effectReceiver()->applyEffect(*effect);
            // Both stand still, so the frame's positions are those the overlay followed.
            for (const auto& c : {cup->player1, cup->player2}) {
                c->setControlsEnabled(false);
            }
            step(1);
            auto* receiver = dynamic_cast<VeskPlayerEffectReceiver*>(character->effectReceiver());
            ASSERT_NE(receiver, nullptr);
            const auto& body = receiver->body();
            ASSERT_TRUE(body.overlay() && body.overlay()->visible());
            const double x = character->x();
            const double y = character->y();
            // Some effects may show only an icon, so the picture is measured only when it is
            // visible.
            if (body.picture()->visible()) {
                const auto picture = body.picture()->getBounds(root.get());
                EXPECT_NEAR(picture.x + picture.width / 2, x, 1.0);
                EXPECT_NEAR(picture.y + picture.height / 2, y, 1.0);
            }
            const auto icon = body.icon()->getBounds(root.get());
            EXPECT_NEAR(icon.x + icon.width / 2, x, 1.0);
            // y grows downwards, so y plus height is the icon's bottom edge, which must end
            // ICON_GAP above the character's centre.
            EXPECT_NEAR(icon.y + icon.height, y - VeskPlayerBody::ICON_GAP, 1.0);
        }
    }
}

} // namespace
