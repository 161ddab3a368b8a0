/*
 * Walks the single-player pick screen through its pages: trophy room, groups, countries and
 * characters, with the camera moving along one rink between them. The screen gets a clock owned by
 * the fixture, so a test can look at a state in the middle of an animation and then call settle()
 * to reach the end. Stepping the app is separate and is what brings the rink into being after
 * activation. Cup, player presets and cached player set-ups are reached through static calls and
 * outlast a page change, so tests put them into a known state before acting. Smaller tests cover
 * the figures, the stat panel, the shop request and the flag hit test.
 */
#include "game/screen/PlayerPickScreen.hpp"

#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/level/PlayerPickLevel.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/GameModel.hpp"
#include "game/objects/player/VeskPlayerSelect.hpp"
#include "game/screen/ScreenFixture.hpp"
#include "game/screen/pick/GroupSprite.hpp"
#include "game/screen/pick/PlayerStatDisplay.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ChangeTeamConfirmWindow.hpp"
#include "game/window/NoInternetWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "platform/app/Input.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rinkmash;
using S = PlayerPickScreen::State;

namespace {

class PickScreen : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The screen's tweens run on this juggler, which moves only when a test advances it.
        // Stepping the app does not finish a page change.
        clock = std::make_shared<platform::Juggler>();
        screen = std::make_shared<PlayerPickScreen>(clock);
        stage->addChild(screen);
        events = screen->onGameEvent_Sig.add([this](const std::string& id, bool, const platform::Value& p) {
            sent.push_back(id + ":" + p.get("screen").asString());
        });
        // The characters stand on the screen's rink, which exists while the screen is shown.
        screen->activateScreen();
        step(3);
    }
    void TearDown() override {
        events.disconnect();
        screen->deactivateScreen();
        step(1);
        screen.reset();
        ScreenTest::TearDown();
    }
    // Lets every running tween and delayed call end.
    void settle() {
        // 60 steps of 0.05 make 3 seconds, well past the 0.7 second moves used here. Small steps
        // also give a tween that is started by the end of another one time to run.
        for (int i = 0; i < 60; ++i) {
            clock->advanceTime(0.05);
        }
    }
    // A cup exists once a group and a team are set. The team should be one of group A, the group
    // named here.
    void startCup(const std::string& team = CountryPresets::CANADA) { screen->setGroup("A", team); }
    // Returns what the screen returns: false when it took the key, true when the key passes on.
    bool backKey() {
        platform::KeyInput key;
        key.keyCode = platform::KeyCode::BACK;
        return screen->onMobileKeyPressed(key);
    }
    GameStats& stats() { return *model->stats; }

    std::shared_ptr<platform::Juggler> clock;
    std::shared_ptr<PlayerPickScreen> screen;
    platform::ScopedConnection events;
    std::vector<std::string> sent;
};

enum class Input { Next, Back, Key };

// In each row, during is the state right after the input and after is the state once the clock has
// run out. They are equal where the input starts no animation, as when Back leaves the trophy room
// for the menu. On the country page Back and the back key differ: one leads to the groups, the
// other straight to the trophy room.
TEST_F(PickScreen, EachPageAnswersNextBackAndTheBackKeyThroughItsAnimation) {
    struct Case {
        const char* what;
        bool cup;
        bool teamPage;
        Input input;
        int during;
        int after;
        const char* event;
    } cases[] = {
        {"trophy room, Next", false, false, Input::Next, S::TROPHY_TO_GROUP_ANIM, S::PICK_GROUP, ""},
        {"trophy room, Back", false, false, Input::Back, S::TROPHY_ROOM, S::TROPHY_ROOM, "ch_scr:scr_menu"},
        {"trophy room, back key", false, false, Input::Key, S::TROPHY_ROOM, S::TROPHY_ROOM,
         "ch_scr:scr_menu"},
        {"country page, Next", true, true, Input::Next, S::PICK_TEAM, S::PICK_TEAM, "ch_scr:RES_SCR"},
        {"country page, Back", true, true, Input::Back, S::TEAM_TO_GROUP_ANIM, S::PICK_GROUP, ""},
        {"country page, back key", true, true, Input::Key, S::TEAM_TO_TROPHY_ANIM, S::TROPHY_ROOM, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // Nothing here ends a cup again, so the rows without one have to stay in front of the rows
        // with one.
        if (c.cup) {
            startCup();
        }
        // Puts the page in place directly, whatever state the previous row ended in.
        c.teamPage ? screen->initializeToTeamState() : screen->initializeToTrophyState();
        if (c.input == Input::Next) {
            screen->next();
        } else if (c.input == Input::Back) {
            screen->back();
        } else {
            EXPECT_FALSE(backKey()) << "the key is taken";
        }
        EXPECT_EQ(screen->state(), c.during);
        settle();
        EXPECT_EQ(screen->state(), c.after);
        // An empty event text stands for no event at all, so a page change inside the screen must
        // not send anything.
        EXPECT_EQ(sent, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
}

TEST_F(PickScreen, TheGroupPageLeadsOnOnlyOnceACupIsSetUpAndBackReturnsToTheTrophyRoom) {
    screen->initializeToTrophyState();
    screen->next();
    settle();
    ASSERT_EQ(screen->state(), S::PICK_GROUP);
    EXPECT_FALSE(screen->nextButton()->visible()) << "no cup yet: no Next";
    // Called directly because the button is hidden: the state itself must refuse, not just the
    // missing button.
    screen->next();
    EXPECT_EQ(screen->state(), S::PICK_GROUP);
    screen->back();
    EXPECT_EQ(screen->state(), S::GROUP_TO_TROPHY_ANIM);
    settle();
    EXPECT_EQ(screen->state(), S::TROPHY_ROOM);

    // From here a cup exists. The path is trophy room, groups, back by key, groups again and then
    // the country page, with settle() after each move because input during a move is ignored.
    startCup(CountryPresets::FRANCE);
    screen->initializeToTrophyState();
    screen->next();
    settle();
    ASSERT_EQ(screen->state(), S::PICK_GROUP);
    EXPECT_TRUE(screen->nextButton()->visible());
    EXPECT_FALSE(backKey());
    EXPECT_EQ(screen->state(), S::GROUP_TO_TROPHY_ANIM) << "the back key acts as Back";
    settle();
    screen->next();
    settle();
    screen->next();
    EXPECT_EQ(screen->state(), S::GROUP_TO_TEAM_ANIM);
    settle();
    EXPECT_EQ(screen->state(), S::PICK_TEAM);
    // Segment 0 is the trophy room, so the countries of the group start at 1 and the fourth one is
    // at 4.
    EXPECT_EQ(screen->pickLevel()->activeSegment(), 4) << "France is the fourth country of group A";
}

TEST_F(PickScreen, DuringAnimationsInputsAreIgnoredAndTheKeyIsTaken) {
    screen->initializeToTrophyState();
    screen->next();
    // The clock is not advanced from here on, so the screen stays inside this animation for the
    // rest of the test.
    ASSERT_EQ(screen->state(), S::TROPHY_TO_GROUP_ANIM);
    EXPECT_FALSE(screen->nextButton()->enabled());
    EXPECT_FALSE(screen->backButton()->enabled());
    // Goes past the disabled buttons to show that the methods also ignore a call made during an
    // animation.
    screen->back();
    screen->next();
    EXPECT_FALSE(backKey());
    EXPECT_EQ(screen->state(), S::TROPHY_TO_GROUP_ANIM);
    EXPECT_TRUE(sent.empty());
    platform::KeyInput other;
    other.keyCode = 'a';
    EXPECT_TRUE(screen->onMobileKeyPressed(other)) << "other keys pass on";
}

TEST_F(PickScreen, ALockedCharacterIsPromptedOnNextAndUnlockedOnlyWithEnoughCoins) {
    auto player = PlayerPresets::getPlayer("FRANCE1");
    ASSERT_TRUE(player && player->locked());
    const int price = player->coinPrice();
    struct Case {
        const char* what;
        int coins;
        bool unlocked;
        int left;
    } cases[] = {
        {"one coin short", price - 1, false, price - 1},
        {"exactly enough", price, true, 0},
        {"more than enough", price + 5, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before startCup: the default character is the last unlocked one of the
        // country, so a FRANCE1 left unlocked by the previous case could become the default. No
        // prompt would then open.
        player->setLocked(true);
        stats().setCurrency_Coin(c.coins);
        startCup(CountryPresets::FRANCE);
        screen->initializeToTeamState();
        settle();
        // The last argument is the diamond balance. The offer is in coins here, and with price - 1
        // coins it is not enough, with price it is.
        auto offer = PlayerPickScreen::unlockOffer(*player, c.coins, 0);
        EXPECT_EQ(offer.currency, veske::PurchaseDialog::COINS);
        EXPECT_EQ(offer.enough, c.unlocked);
        screen->setPlayer("FRANCE1");
        // Next on a locked character opens the prompt instead of sending the event that leaves the
        // screen.
        screen->next();
        EXPECT_TRUE(sent.empty()) << "a locked character does not leave";
        ASSERT_TRUE(screen->unlockPrompt());
        EXPECT_EQ(Cup::currentPlayerID(), "FRANCE1") << "current while the prompt is open";
        screen->unlockPrompt()->onAnswerChosen_Sig.dispatch(true,
                                                            platform::Value::object({{"player", "FRANCE1"}}));
        EXPECT_EQ(!player->locked(), c.unlocked);
        EXPECT_EQ(stats().currency_Coin(), c.left);
        // After a failed purchase the country's default, FRANCE, is current again, so a locked
        // character is never left selected.
        EXPECT_EQ(Cup::currentPlayerID(), c.unlocked ? "FRANCE1" : "FRANCE");
    }
}

TEST_F(PickScreen, APromptLeftOpenIsAnsweredNoWhenThePageChanges) {
    stats().setCurrency_Coin(100000);
    startCup(CountryPresets::FRANCE);
    screen->initializeToTeamState();
    // Picking a locked figure opens the prompt by itself; unlike the test before, Next is not
    // needed.
    screen->playerSelected(screen->pickLevel()->getPlayerRef("FRANCE2"));
    settle();
    ASSERT_TRUE(screen->unlockPrompt());
    // The balance would cover the price, so an unchanged balance and a still locked character show
    // that leaving counts as No.
    screen->back();
    EXPECT_FALSE(screen->unlockPrompt());
    EXPECT_TRUE(PlayerPresets::getPlayer("FRANCE2")->locked());
    EXPECT_EQ(stats().currency_Coin(), 100000);
    EXPECT_EQ(Cup::currentPlayerID(), "FRANCE") << "back to the country's own default";
}

TEST_F(PickScreen, TheDiamondPriceWinsOverTheCoinPrice) {
    // The last two arguments are the coin price and the diamond price; 0 diamonds means the
    // character is sold for coins.
    Player both("X", "X", "h", "b", "a", 100, 7);
    Player coinsOnly("Y", "Y", "h", "b", "a", 100, 0);
    auto a = PlayerPickScreen::unlockOffer(both, 1000, 7);
    EXPECT_EQ(a.currency, veske::PurchaseDialog::DIAMONDS);
    EXPECT_EQ(a.price, 7);
    EXPECT_TRUE(a.enough);
    // With a diamond price of 7, 6 diamonds are not enough even though 1000 coins would cover the
    // coin price of 100: there is no fallback to coins.
    EXPECT_FALSE(PlayerPickScreen::unlockOffer(both, 1000, 6).enough);
    auto b = PlayerPickScreen::unlockOffer(coinsOnly, 100, 0);
    EXPECT_EQ(b.currency, veske::PurchaseDialog::COINS);
    EXPECT_TRUE(b.enough);
}

TEST_F(PickScreen, TheDefaultCharacterIsTheLastUnlockedOfTheCountry) {
    // Unlocked before the cup starts, since the default is chosen when the team is set. FRANCE is
    // unlocked too, but FRANCE2 comes later in the list and wins.
    PlayerPresets::getPlayer("FRANCE2")->setLocked(false);
    startCup(CountryPresets::FRANCE);
    EXPECT_EQ(Cup::currentPlayerID(), "FRANCE2");
    screen->setPlayer("NO_SUCH_CHARACTER");
    EXPECT_FALSE(Cup::currentPlayerID().empty());
    EXPECT_TRUE(PlayerPresets::getPlayer(Cup::currentPlayerID())) << "an unknown id falls back to a real one";
}

TEST_F(PickScreen, UpgradePricesAndTheirPurchase) {
    auto setup = PlayerSetup::getPlayerSetupCached("FRANCE1");
    const int basic = setup->strengthBasic();
    const int first = PlayerSetup::upgradePrice(basic, 0);
    EXPECT_EQ(first, 100 + basic);
    // The price is cut to a whole number: a basic strength of 51 gives 151 * 2.5 = 377.5, so 377.
    EXPECT_EQ(PlayerSetup::upgradePrice(basic, 15), static_cast<int>((100 + basic) * 2.5));
    struct Case {
        const char* what;
        int bonus;
        int coins;
        bool enough;
        bool maxed;
    } cases[] = {
        {"not enough", 0, first - 1, false, false},
        {"exactly enough", 0, first, true, false},
        {"plenty", 0, first * 10, true, false},
        {"at the full bonus", 100, 1000000, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The set-up comes from the cache, so the bonus set here is the one the offer reads for
        // FRANCE1. At a bonus of 100 the offer is maxed and not enough, even with 1000000 coins.
        setup->setStrengthBonus(c.bonus);
        auto offer = PlayerStatDisplay::upgradeOffer("FRANCE1", UserData::Stat::Strength, c.coins);
        EXPECT_EQ(offer.enough, c.enough);
        EXPECT_EQ(offer.maxed, c.maxed);
    }

    // The table left the bonus at 100, at which nothing more can be bought. One price in coins
    // then pays for exactly one upgrade.
    setup->setStrengthBonus(0);
    stats().setCurrency_Coin(first);
    auto panel = screen->statDisplay();
    panel->updateStats("FRANCE1", CountryPresets::FRANCE);
    // Only opens the prompt; the bonus and the coins change when the Yes below is dispatched with
    // the same upgrade id.
    panel->buyUpgradeResult(PlayerStatDisplay::STRENGTH, {});
    ASSERT_TRUE(panel->openPrompt());
    panel->openPrompt()->onAnswerChosen_Sig.dispatch(
        true, platform::Value::object({{"upgrade", PlayerStatDisplay::STRENGTH}}));
    EXPECT_EQ(setup->strengthBonus(), 10);
    EXPECT_EQ(stats().currency_Coin(), 0);

    // The prompt opens even with 0 coins; it is the Yes that must buy nothing, so the bonus stays
    // at 10.
    panel->buyUpgradeResult(PlayerStatDisplay::STRENGTH, {});
    ASSERT_TRUE(panel->openPrompt());
    panel->openPrompt()->onAnswerChosen_Sig.dispatch(
        true, platform::Value::object({{"upgrade", PlayerStatDisplay::STRENGTH}}));
    EXPECT_EQ(setup->strengthBonus(), 10) << "no coins left: nothing bought";

    setup->setStrengthBonus(100);
    // The panel shows what it was last given, so it has to be updated before the full bonus is
    // visible. Index 0 is strength; the button at index 1 stays because its stat is not full.
    panel->updateStats("FRANCE1", CountryPresets::FRANCE);
    EXPECT_FALSE(panel->buyButton(0)->visible());
    EXPECT_TRUE(panel->fullIcon(0)->visible());
    EXPECT_TRUE(panel->buyButton(1)->visible());
    // The cached set-up is shared by whoever asks for FRANCE1, so the full bonus is taken off
    // again.
    setup->setStrengthBonus(0);
}

TEST_F(PickScreen, TheRinkMovesItsCameraBySegmentsAndReusesItsFigures) {
    auto* row = screen->pickLevel();
    ASSERT_TRUE(row);
    const double w = row->stageWidth();
    int arrivals = 0;
    auto done = row->onAnimationComplete_Sig.add([&arrivals] { ++arrivals; });
    // The rink starts at segment 0, so this move has no distance to cover and completes inside the
    // call, before the clock moves.
    row->animateToSegment(0, 0.7, 0);
    EXPECT_EQ(arrivals, 1) << "already there: at once";
    row->jumpToSegment(3);
    EXPECT_EQ(arrivals, 1) << "a jump sends nothing";
    // The camera looks at the middle of a segment: with a stage 800 wide, segment 3 is centred on
    // 2400 + 400 = 2800.
    EXPECT_DOUBLE_EQ(row->cameraX(), 3 * w + w / 2);
    row->animateToSegment(5, 0.7, 0.7);
    // After 0.7 seconds the camera is still on its way, so the old segment is reported. Code that
    // needs the new one has to wait for the completion signal.
    clock->advanceTime(0.7);
    EXPECT_EQ(row->activeSegment(), 3) << "the segment changes only when the move ends";
    settle();
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(row->activeSegment(), 5);

    row->showPlayers("A");
    // The pool's size after the first group is the mark that the second group must not exceed.
    const auto pooled = row->pool().size();
    auto canada = CountryPresets::getCountry(CountryPresets::CANADA);
    auto first = row->getPlayerRef(canada->players().front());
    ASSERT_TRUE(first);
    // The row is centred on the middle offset, and at most 7 figures count towards its width. The
    // width is cut to an integer before an integer division: three figures, each 75 wide for
    // example, give 225 / 2 = 112 to the left of the middle.
    const double left =
        PlayerPickLevel::middlePlayerOffsetX -
        static_cast<int>(std::min<std::size_t>(canada->players().size(), 7) * PlayerPickLevel::playerWidth) /
            2;
    EXPECT_DOUBLE_EQ(first->x(), w + left) << "Canada stands in segment 1";
    EXPECT_DOUBLE_EQ(first->y(), row->playerOffsetY());
    EXPECT_EQ(first->state(), row) << "the figure is an object of the rink";
    EXPECT_EQ(first->group(), PlayerPickLevel::PLAYER_GROUP);
    // Arms and shadow are rink objects of their own, so they have to be added, grouped and placed
    // along with the body and do not follow from it.
    EXPECT_EQ(first->hands()->state(), row) << "so are its arms";
    EXPECT_EQ(first->hands()->group(), PlayerPickLevel::PLAYER_GROUP - 1) << "behind the body";
    const auto& shadow = row->shadows().front();
    EXPECT_EQ(shadow->state(), row);
    EXPECT_EQ(shadow->group(), PlayerPickLevel::SHADOW_GROUP);
    EXPECT_DOUBLE_EQ(shadow->x(), first->x());
    EXPECT_DOUBLE_EQ(shadow->y(), first->y() + PlayerPickLevel::SHADOW_OFFSET);

    row->showPlayers("B");
    EXPECT_EQ(row->pool().size(), pooled) << "the second group re-uses the figures";
    EXPECT_FALSE(row->getPlayerRef(canada->players().front())) << "no figure of group A stays";
    // A figure taken over from the first group must also change its picture, or it would show the
    // old character under the new id.
    EXPECT_EQ(row->pool().front()->picture()->name(), row->pool().front()->playerID());
}

// Stops a move after 0.3 of its 0.7 seconds by leaving the screen. The clock runs on, so a tween
// that was not removed would keep working on a rink that no longer exists and could still report
// an arrival.
TEST_F(PickScreen, LeavingTheScreenDuringACameraMoveEndsTheMove) {
    auto* row = screen->pickLevel();
    ASSERT_TRUE(row);
    int arrivals = 0;
    platform::Connection arrival = row->onAnimationComplete_Sig.add([&arrivals] { ++arrivals; });
    row->animateToSegment(3, 0.7, 0);
    clock->advanceTime(0.3);
    // The screen's clock outlives the rink it moved.
    screen->deactivateScreen();
    // The rink is gone after this step, so row must not be used below; the test asks the screen
    // for its rink again.
    step(1);
    EXPECT_FALSE(screen->pickLevel());
    settle();
    EXPECT_EQ(arrivals, 0);
    screen->activateScreen();
    step(3);
    ASSERT_TRUE(screen->pickLevel());
    EXPECT_EQ(screen->pickLevel()->activeSegment(), 0) << "a new rink starts at the trophy room";
}

TEST_F(PickScreen, ACryingFigureSobsAndOthersStraightenTheirHead) {
    VeskPlayerSelect figure("CANADA");
    figure.setHeadRotationDegrees(-10);
    figure.update(1 / 60.0);
    // One update turns the head half a degree towards upright: from -10 to -9.5.
    EXPECT_NEAR(figure.headRotationDegrees(), -9.5, 1e-9);
    figure.setCry(true);
    // Half a degree short of upright, so the next update completes the turn and a crying figure is
    // thrown back to SOB_ANGLE.
    figure.setHeadRotationDegrees(-0.5);
    figure.update(1 / 60.0);
    EXPECT_DOUBLE_EQ(figure.headRotationDegrees(), VeskPlayerSelect::SOB_ANGLE);
    int frames = 0;
    // The head already stands at SOB_ANGLE, so an update has to come before the comparison. The
    // limit of 100 ends the loop if the angle is never met again exactly.
    do {
        figure.update(1 / 60.0);
        ++frames;
    } while (figure.headRotationDegrees() != VeskPlayerSelect::SOB_ANGLE && frames < 100);
    EXPECT_EQ(frames, 35) << "a jerk back every 35 frames";
    figure.setSelected(true);
    EXPECT_TRUE(figure.celebrate());
    figure.setSelected(false);
    EXPECT_FALSE(figure.celebrate());
}

// Covers three ways through a change of country: applied at once while no match is played, held
// back and rejected, and held back and confirmed. Confirming starts a new cup, so the match index
// falls from 0 to -1.
TEST_F(PickScreen, AChangeOfCountryAfterAPlayedMatchIsAskedFirst) {
    startCup(CountryPresets::CANADA);
    screen->initializeToTeamState();
    screen->teamSelected(CountryPresets::SWEDEN, {});
    EXPECT_EQ(Cup::currentTeamID(), CountryPresets::SWEDEN) << "no match played: no question";
    // Finishes the page change that the first selection started; a selection made during it could
    // be ignored.
    settle();

    // Index 0 counts as a match played, which is what makes the next change ask first.
    Cup::setCurrentMatchIndex(0);
    screen->teamSelected(CountryPresets::CZECH, {});
    EXPECT_EQ(Cup::currentTeamID(), CountryPresets::SWEDEN) << "waits for the answer";
    EXPECT_TRUE(screen->doGameAction(ChangeTeamConfirmWindow::REJECT));
    EXPECT_EQ(Cup::currentTeamID(), CountryPresets::SWEDEN);
    EXPECT_EQ(Cup::currentMatchIndex(), 0) << "the cup is kept";
    EXPECT_TRUE(screen->teamPicker()->buttons()[1]->state()) << "the current country is marked again";
    // The action is still taken as handled, but the rejected country was forgotten, so this late
    // Yes must not bring it back.
    EXPECT_TRUE(screen->doGameAction(ChangeTeamConfirmWindow::CONFIRM)) << "an answer with nothing pending";
    EXPECT_EQ(Cup::currentTeamID(), CountryPresets::SWEDEN);

    screen->teamSelected(CountryPresets::CZECH, {});
    EXPECT_TRUE(screen->doGameAction(ChangeTeamConfirmWindow::CONFIRM));
    EXPECT_EQ(Cup::currentTeamID(), CountryPresets::CZECH);
    EXPECT_EQ(Cup::currentMatchIndex(), -1) << "a new cup";
    EXPECT_EQ(screen->state(), S::TEAM_TO_PLAYER_ANIM);
    settle();
    EXPECT_EQ(screen->state(), S::PICK_PLAYER);
}

TEST_F(PickScreen, TheTrophyRoomCountsTheRecordAndShowsTheGoalDifferenceWithItsSign) {
    // A screen not shown yet has never counted the record.
    auto room = std::make_shared<PlayerPickScreen>(clock)->trophyRoom;
    using G = GeneralStatsDisplay;
    // Shows that the displays hold their starting number until updateData() runs; creating the
    // room does not count anything.
    EXPECT_EQ(room->generalStats()->number(G::MATCHES)->number(), G::FIRST_NUMBER)
        << "before the first update";
    room->updateData();
    EXPECT_EQ(room->playersLine()->amount(), 16) << "one free character in each country";
    EXPECT_EQ(room->playersLine()->total(), 98);
    EXPECT_EQ(room->achievementsLine()->amount(), 0);
    EXPECT_EQ(room->achievementsLine()->total(), 25);
    EXPECT_EQ(room->stars()->number(StarsDisplay::STARS)->number(), 0);

    // A reference to the live record, so the changes reach the room at the next updateData().
    auto& record = *stats().cupStats()->data();
    record.goldCupWon = 1;
    record.silverCupWon = 2;
    record.goalsScored = 3;
    record.goalsReceived = 7;
    room->updateData();
    // One gold cup adds 3 stars and two silver cups add 2 each: 3 + 4 = 7.
    EXPECT_EQ(room->stars()->number(StarsDisplay::STARS)->number(), 3 + 4);
    const auto& difference = room->generalStats()->number(G::DIFFERENCE);
    // 3 goals scored less 7 received give -4, and the display has to be told to show the sign.
    EXPECT_EQ(difference->number(), -4);
    EXPECT_TRUE(difference->showNegativeNumber());
}

TEST_F(PickScreen, TheShowParameterPicksThePageOnceTheRinkIsReady) {
    struct Case {
        const char* what;
        bool cup;
        const char* show;
        int state;
        int segment;
    } cases[] = {
        // Without a cup there is no country page to show: the trophy room stands in.
        {"PLAYER before any cup", false, PlayerPickScreen::SHOW_PLAYER, S::TROPHY_ROOM, 0},
        {"no parameter before any cup", false, nullptr, S::TROPHY_ROOM, 0},
        {"PLAYER during a cup", true, PlayerPickScreen::SHOW_PLAYER, S::PICK_TEAM, 4},
        {"TROPHY during a cup", true, PlayerPickScreen::SHOW_TROPHY, S::TROPHY_ROOM, 0},
        {"an unknown page during a cup", true, "SHOP", S::TROPHY_ROOM, 0},
        {"no parameter during a cup", true, nullptr, S::PICK_TEAM, 4},
    };
    // SetUp has already shown the screen, and the parameter is read on activation, so the screen
    // is left first.
    screen->deactivateScreen();
    step(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cup stays for the rows that follow, so those that need to run without one come
        // first.
        if (c.cup) {
            startCup(CountryPresets::FRANCE);
        }
        int ready = 0;
        platform::Value params = platform::Value::object({});
        if (c.show) {
            params = platform::Value::object({{PlayerPickScreen::SHOW, c.show}});
        }
        // Returns the signal that tells when the rink is ready. The page is chosen only then, as
        // the camera has no rink to move before that.
        auto* done = screen->activateScreen(params);
        ASSERT_TRUE(done);
        // Scoped to one pass of the loop, so an older row's counter is not called by a later
        // activation.
        platform::ScopedConnection readyCount(done->add([&ready] { ++ready; }));
        EXPECT_EQ(ready, 0) << "the page waits for the rink";
        step(3);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(screen->state(), c.state);
        EXPECT_EQ(screen->pickLevel()->activeSegment(), c.segment);
        screen->deactivateScreen();
        step(1);
    }
}

TEST_F(PickScreen, AMouseMovedWithoutAButtonWavesTheFigureUnderIt) {
    // The pointer's hover comes from the app's own mouse-motion events, as on a desktop.
    auto feed =
        matchtest::app().onTouch.add([this](const platform::TouchInput& t) { stage->processTouch(t); });
    // Sends a real pointer event into the app; the step delivers it to the stage through the
    // connection above.
    auto hover = [](double x, double y) {
        matchtest::app().injectTouch(
            {0, platform::TouchInput::Phase::Hover, static_cast<float>(x), static_cast<float>(y)});
        matchtest::app().step(1);
    };
    auto figure = std::make_shared<VeskPlayerSelect>("CANADA");
    figure->picture()->setPosition(300, 200);
    // On the rink the picture sits in its own art holder, which sees only touches on the figure.
    auto holder = std::make_shared<platform::Sprite>();
    stage->addChild(holder);
    holder->addChild(figure->picture());
    std::vector<std::string> log;
    auto over = figure->onRolledOver_Sig.add([&log](const std::string& n) { log.push_back("over " + n); });
    auto out = figure->onRolledOut_Sig.add([&log](const std::string& n) { log.push_back("out " + n); });
    auto pressed = figure->onPressed_Sig.add([&log](VeskPlayerSelectPtr) { log.push_back("pressed"); });

    hover(300, 200);
    EXPECT_TRUE(figure->hovered());
    EXPECT_TRUE(figure->hands()->animationEnabled) << "one arm waves";
    hover(305, 205);
    // Moving by 5 within the figure gives no second roll-over: the signal marks the entry, not
    // each movement.
    EXPECT_EQ(log, std::vector<std::string>{"over CANADA"}) << "one roll-over while the pointer stays";
    hover(800, 450);
    EXPECT_FALSE(figure->hovered());
    // Hovering lends the figure its wave; leaving returns it to what its selection asks for, so an
    // unselected one stops and a selected one below goes on celebrating.
    EXPECT_FALSE(figure->celebrate()) << "an unselected figure stands still again";
    EXPECT_EQ(log, (std::vector<std::string>{"over CANADA", "out CANADA"}));

    figure->setSelected(true);
    hover(300, 200);
    hover(800, 450);
    EXPECT_TRUE(figure->celebrate()) << "a selected figure goes back to celebrating";

    log.clear();
    figure->setEnabled(false);
    hover(300, 200);
    EXPECT_FALSE(figure->hovered());
    EXPECT_TRUE(log.empty()) << "a disabled figure does not wave";
    figure->setEnabled(true);
    // Entered while enabled and then disabled under the pointer. The roll-out must still come, so
    // that each reported entry has its exit and the figure does not stay hovered.
    hover(300, 200);
    figure->setEnabled(false);
    hover(800, 450);
    EXPECT_EQ(log, (std::vector<std::string>{"over CANADA", "out CANADA"}))
        << "the roll-out is honoured after a disable";
    // The stage belongs to the fixture and outlives this test's figure and log, so the picture is
    // taken off it here.
    holder->removeFromParent();
}

// The pick screen is the one opener of the shop that tells analytics: "shopOpened" with the
// request's origin as action and its tab as label, each absent when the request names none.
TEST_F(PickScreen, EachShopRequestSendsShopOpenedWithWhatTheRequestNames) {
    std::vector<Tracker::Event> tracked;
    std::vector<std::string> shops;
    Tracker::setSendAll(true);
    Tracker::setSink([&](const Tracker::Event& e) { tracked.push_back(e); });
    ShopRequest::shopFactory = [&](const platform::Value& params) {
        shops.push_back(params.get(ShopRequest::TAB_KEY).asString());
        return veske::ExternalWindowPtr();
    };
    // Touches the middle of the counter in stage coordinates, with Down and Up at the same point
    // to make a tap. The ASSERT leaves only this lambda, not the test.
    const auto tap = [&](const std::string& name) {
        const auto counter = screen->getChildByName(name);
        ASSERT_TRUE(counter) << name;
        const auto r = counter->getBounds(stage.get());
        stage->touch(0, platform::TouchInput::Phase::Down, r.x + r.width / 2, r.y + r.height / 2);
        stage->touch(0, platform::TouchInput::Phase::Up, r.x + r.width / 2, r.y + r.height / 2);
    };
    // Taps find their target by position on the stage, so the screen is shown and brought to rest
    // on the trophy page before the first one.
    screen->showScreen();
    step(2);
    screen->initializeToTrophyState();
    settle();
    for (const char* counter : {"coinCounter", "diamondCounter"}) {
        SCOPED_TRACE(counter);
        tracked.clear();
        tap(counter);
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0].category, ShopRequest::SHOP_OPENED);
        EXPECT_EQ(tracked[0].action, "");
        EXPECT_FALSE(tracked[0].label) << "the counters name no tab";
        EXPECT_FALSE(tracked[0].value);
    }
    // The shop is given FREE_TAB although the events carry no label: the tab is filled in for the
    // shop, while analytics hears only what the request itself names.
    EXPECT_EQ(shops, (std::vector<std::string>{ShopRequest::FREE_TAB, ShopRequest::FREE_TAB}));

    tracked.clear();
    EXPECT_TRUE(screen->doGameAction(ShopRequest::PURCHASE_WND,
                                     platform::Value::object({{ShopRequest::TAB_KEY, "COINS"},
                                                              {ShopRequest::TRACK_KEY, "unlockPrompt"}})));
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].action, "unlockPrompt");
    EXPECT_EQ(tracked[0].label.value_or(""), "COINS");
    EXPECT_EQ(shops.back(), "COINS") << "the shop is made for the request";

    // Offline, the notice opens instead, and the opening is still told.
    tracked.clear();
    ShopRequest::internetConnectionMonitor = [] { return false; };
    screen->doGameAction(ShopRequest::PURCHASE_WND, platform::Value::object());
    // Cleared right after the one request made offline, so the checks below and later requests do
    // not run with it.
    ShopRequest::internetConnectionMonitor = nullptr;
    EXPECT_EQ(tracked.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<NoInternetWindow>(screen->openedExtWindow()));
    ShopRequest::shopFactory = nullptr;
    Tracker::reset();
}

// The result is the last flag whose left edge lies strictly before the finger: x 100 is still flag
// 0, 101 is flag 1. Positions before the first flag give 0, those past the last give 7, and an
// empty list gives 0, so a caller has to make sure there are flags before using the index.
TEST(GroupSpriteTouch, TheFlagUnderTheFingerPicksItsCountry) {
    const std::vector<double> lefts = {40, 100, 160, 220, 280, 340, 400, 460};
    struct Case {
        double x;
        int country;
    } cases[] = {{0, 0}, {45, 0}, {100, 0}, {101, 1}, {230, 3}, {459, 6}, {461, 7}, {10000, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(GroupSprite::countryIndexAt(c.x, lefts), c.country) << "x " << c.x;
    }
    EXPECT_EQ(GroupSprite::countryIndexAt(50, {}), 0);
}

} // namespace
