/*
 * Checks how a collected effect becomes a call on a player or on the ball, and which protection
 * items and statistics change on the way. The fixture starts a fresh GameModel for a test and
 * passes its user data, statistics and achievements to a receiver as PowerUpServices. A test then
 * applies an effect and reads back the recorded calls, the item counts and the cup counters. The
 * player side runs from one table of cases, in which a callback tells the receiver whether this is
 * a cup match and whether the computer is the one affected. The ball side and the item names have
 * short tests of their own.
 */
#include "game/powerups/BallEffectReceiver.hpp"
#include "game/powerups/Bonuses.hpp"
#include "game/powerups/PlayerEffectReceiver.hpp"

#include "PowerUpTestSupport.hpp"
#include "game/effects/EffectType.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "support/TempStoreRoot.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

using namespace rinkmash;

namespace {

// The ids whose counts are set before and compared after a case, so spending a wrong item fails as
// surely as spending none.
constexpr const char* ITEMS[] = {Bonuses::ANTIALL, Bonuses::ANTIBUBBLE, Bonuses::ANTIFREEZE,
                                 Bonuses::ANTISLIME, Bonuses::ANTIGYPSUM};
// Counters read after every player case: the one the case names must be 1 and the others 0.
constexpr const char* COUNTED[] = {"opponentFrozen", "opponentSlimmed", "opponentBubbleGummed",
                                   "opponentGypsumed", "collectedStrengthBonus"};

// Becomes the two flags of PowerUpRules::Context: TwoPlayer gives {false, false}, CupComputer
// {true, true} and CupUser {true, false}.
enum Who { TwoPlayer, CupComputer, CupUser };

class ReceiverTest : public ::testing::Test {
protected:
    // The services are taken from the model, so they can only be filled once it has started. The
    // setup cache is reached statically and would outlive a test, hence the clearing first.
    void SetUp() override {
        PlayerSetup::clearCache();
        GameModel::Options options;
        options.timers = &timers;
        model = GameModel::start(options);
        services = {model->userData, model->stats, model->achievements};
    }
    int counted(const std::string& name) {
        return model->stats->cupStats()->data()->statValue(name)->asNumber();
    }

    // Members are destroyed in reverse order, so the model goes before the timer queue whose
    // address it was started with, and before the store root.
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<GameModel> model;
    PowerUpServices services;
};

// One row of the rule table. Items not listed start at 3 and must end where they started, so
// M{{"antifreeze", 2}} as the last field says that exactly one antifreeze was spent and nothing
// else.
struct Case {
    int id;
    Who who;
    std::map<std::string, int> items; // counts other than the starting 3
    const char* op;                   // "" for none
    double a, b;                      // the operation's arguments in its own order
    const char* statistic;            // "" for none
    std::map<std::string, int> left;  // counts after; the rest stay as they were
};

class PlayerReceiverTable : public ReceiverTest, public ::testing::WithParamInterface<Case> {};

// Runs one row from start to end: sets the item counts, applies the default effect through a
// receiver that writes to RecordingActions, then compares the call, the counters and the items.
TEST_P(PlayerReceiverTable, TurnsTheEffectIntoOneCallWithTheCupRules) {
    const Case& c = GetParam();
    for (const char* id : ITEMS) {
        model->userData->setBonusAmount(id, c.items.count(id) ? c.items.at(id) : 3);
    }
    poweruptest::RecordingActions actions;
    PlayerEffectReceiver receiver(
        "ER", nullptr, actions,
        [&c] {
            // Evaluated when the receiver asks for it, so the row decides the rules without a real
            // match behind it.
            return PowerUpRules::Context{c.who != TwoPlayer, c.who == CupComputer};
        },
        services);
    const int target = c.who == CupComputer ? EffectType::OPPONENT : EffectType::SELF;
    receiver.applyEffect(*EffectType::getDefaultEffectOfType(c.id, target));

    // A row without an operation demands that no call was made. Otherwise the ASSERT ends the test
    // before calls[0] is read from an empty list.
    if (*c.op) {
        ASSERT_EQ(actions.calls.size(), 1u);
        EXPECT_EQ(actions.calls[0].op, c.op);
        EXPECT_DOUBLE_EQ(actions.calls[0].a, c.a);
        EXPECT_DOUBLE_EQ(actions.calls[0].b, c.b);
    } else {
        EXPECT_TRUE(actions.calls.empty());
    }
    for (const char* name : COUNTED) {
        // A row without a statistic matches none of the names, so it expects 0 for each counter.
        EXPECT_EQ(counted(name), std::string(c.statistic) == name ? 1 : 0) << name;
    }
    for (const char* id : ITEMS) {
        const int before = c.items.count(id) ? c.items.at(id) : 3;
        EXPECT_EQ(model->userData->getBonusAmount(id), c.left.count(id) ? c.left.at(id) : before) << id;
    }
}

using M = std::map<std::string, int>;
// For a freeze the rows show the order of the rules. With antifreeze at 3 the user is frozen for
// 0.3 s and one item goes. With antifreeze at 0 and antiall at 1 it is still 0.3 s, but antiall
// drops to 0. With both at 0 the full 7 s apply. The computer gets 12 s and the hit is counted.
// The arguments stand in each operation's own order, so strength has its modifier before its
// duration.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerReceiverTable,
    ::testing::Values(
        // freeze
        Case{0, TwoPlayer, {}, "turnOffControls", 7, 0, "", {}},
        Case{0, CupComputer, {}, "turnOffControls", 12, 0, "opponentFrozen", {}},
        Case{0, CupUser, {}, "turnOffControls", 0.3, 0, "", M{{"antifreeze", 2}}},
        Case{0, CupUser, M{{"antifreeze", 0}, {"antiall", 1}}, "turnOffControls", 0.3, 0, "",
             M{{"antiall", 0}}},
        Case{0, CupUser, M{{"antifreeze", 0}, {"antiall", 0}}, "turnOffControls", 7, 0, "", {}},
        // slime
        Case{1, TwoPlayer, {}, "modifyMovement", 7, 0.87, "", {}},
        Case{1, CupComputer, {}, "modifyMovement", 12, 0.87, "opponentSlimmed", {}},
        Case{1, CupUser, {}, "modifyMovement", 0.3, 0.87, "", M{{"antislime", 2}}},
        // jump and speed: longer for the user only
        Case{2, CupUser, {}, "boostJumps", 10, 1.3, "", {}},
        Case{2, CupComputer, {}, "boostJumps", 5, 1.3, "", {}},
        Case{4, CupUser, {}, "modifyMovement", 10, 1.5, "", {}},
        Case{4, CupComputer, {}, "modifyMovement", 5, 1.5, "", {}},
        // bubble gum
        Case{3, CupComputer, {}, "turnOffJumps", 12, 0, "opponentBubbleGummed", {}},
        Case{3, CupUser, M{{"antibubble", 1}}, "turnOffJumps", 0.3, 0, "", M{{"antibubble", 0}}},
        // strength: modifier first
        Case{5, TwoPlayer, {}, "modifyKickStrength", 2, 9, "", {}},
        Case{5, CupComputer, {}, "modifyKickStrength", 2, 9, "", {}},
        Case{5, CupUser, {}, "modifyKickStrength", 2, 16, "collectedStrengthBonus", {}},
        // plaster
        Case{6, CupComputer, {}, "turnOffKicks", 12, 0.87, "opponentGypsumed", {}},
        Case{6, CupUser, M{{"antigypsum", 0}, {"antiall", 2}}, "turnOffKicks", 0.3, 0.87, "",
             M{{"antiall", 1}}},
        // reversed controls and bouncy head: the same everywhere
        Case{9, CupUser, {}, "switchControls", 6, 0, "", {}},
        Case{9, CupComputer, {}, "switchControls", 6, 0, "", {}},
        Case{10, CupUser, {}, "modifyBounceBoost", 15, 2, "", {}},
        // the fart: blocked by antiall only, never longer, never counted
        Case{17, CupUser, M{{"antiall", 2}}, "fart", 0.1, 0.1, "", M{{"antiall", 1}}},
        Case{17, CupUser, M{{"antiall", 0}}, "fart", 2, 2, "", {}},
        Case{17, CupComputer, {}, "fart", 2, 2, "", {}}, Case{17, TwoPlayer, {}, "fart", 2, 2, "", {}},
        // no rule on a character
        Case{7, CupUser, {}, "", 0, 0, "", {}}, Case{8, CupComputer, {}, "", 0, 0, "", {}},
        Case{15, CupUser, {}, "", 0, 0, "", {}}, Case{16, CupUser, {}, "", 0, 0, "", {}},
        Case{12, CupUser, {}, "", 0, 0, "", {}}));

// No count is set here: the single change to 2 shows that a new model starts with 3 antifreeze
// items.
TEST_F(ReceiverTest, SpendingAnItemSignalsTheNewCount) {
    std::vector<std::pair<std::string, int>> changes;
    model->userData->onBonusAmountChange_Sig.add([&](std::string id, int v) { changes.emplace_back(id, v); });
    poweruptest::RecordingActions actions;
    PlayerEffectReceiver receiver(
        "ER", nullptr, actions,
        [] {
            return PowerUpRules::Context{true, false};
        },
        services);
    receiver.applyEffect(*EffectType::getDefaultEffectOfType(EffectType::ICE_CUBE, EffectType::OPPONENT));
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"antifreeze", 2}}));
    // With accepting switched off the same effect must not spend an item either, so the list of
    // changes stays at one entry.
    receiver.effectsAcceptingEnabled = false;
    receiver.applyEffect(*EffectType::getDefaultEffectOfType(EffectType::ICE_CUBE, EffectType::OPPONENT));
    EXPECT_EQ(changes.size(), 1u);
}

// Writes each call down as text, so a whole row can be compared with one string.
struct FakeBall : IBallPowerUps {
    std::vector<std::string> calls;
    void scaleBall(double s, int d) override { calls.push_back("scale " + fmt(s) + " " + std::to_string(d)); }
    void addCashBonus(int a) override { calls.push_back("cash " + std::to_string(a)); }
    void makeInvisible(double a, double d) override { calls.push_back("invisible " + fmt(a) + " " + fmt(d)); }
    // Stream output drops trailing zeros, giving "1" and "3.5" where std::to_string would give
    // "1.000000" and "3.500000".
    static std::string fmt(double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }
};

// Applies four effects that act on the puck and one, the freeze with id 0, that must leave both
// the ball and the counters alone.
TEST_F(ReceiverTest, ThePuckActsOnItsOwnEffectsAndCountsThem) {
    struct Row {
        int id;
        const char* call;
        const char* statistic;
    };
    const Row rows[] = {{7, "scale 1 5", "collectedBallShrink"},
                        {8, "scale 3.5 5", "collectedBallEnlarge"},
                        {15, "cash 10", "collectedCoinBonus"},
                        {16, "invisible 0.05 2", ""},
                        {0, "", ""}};
    for (const Row& r : rows) {
        FakeBall ball;
        BallEffectReceiver receiver("ER", nullptr, ball, services);
        // The model is shared by the rows, so the cup record is replaced through a reference
        // before each one. Without this a counter raised by an earlier row would still read 1 in
        // the next.
        auto& record = *model->stats->cupStats()->data();
        record = CupStatsData();
        receiver.applyEffect(*EffectType::getDefaultEffectOfType(r.id, EffectType::SELF));
        EXPECT_EQ(ball.calls, *r.call ? std::vector<std::string>{r.call} : std::vector<std::string>{})
            << r.id;
        for (const char* name : {"collectedBallShrink", "collectedBallEnlarge", "collectedCoinBonus"}) {
            EXPECT_EQ(counted(name), std::string(r.statistic) == name ? 1 : 0) << r.id << " " << name;
        }
    }
}

// Texture names can't be built from the ids: "antislime" maps to "store_ico_antisliz". An id that
// is not an item, such as "no_ads", gives nullopt.
TEST(Bonuses, NameTheFiveItemsAndNothingElse) {
    EXPECT_EQ(Bonuses::getTextureName("antiall"), "store_ico_antiall");
    EXPECT_EQ(Bonuses::getTextureName("antibubble"), "store_ico_antibubblegum");
    EXPECT_EQ(Bonuses::getTextureName("antislime"), "store_ico_antisliz");
    EXPECT_EQ(Bonuses::getBonusName("antigypsum"), "Anti Gypsum bonus");
    EXPECT_EQ(Bonuses::getTextureName("no_ads"), std::nullopt);
    EXPECT_EQ(Bonuses::getBonusName(""), std::nullopt);
}

} // namespace
