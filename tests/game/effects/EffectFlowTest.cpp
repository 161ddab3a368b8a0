/*
 * Follows an effect from a pick-up through the puck that collects it to the player it is meant
 * for. Recorders stand in for the receivers of the puck and both players and write into one shared
 * log, which each case compares as a whole. The pick-up must be collected before the puck's holder
 * can pass anything on. Two smaller tests pin down which effects the holder accepts, and how a
 * collectible chooses its body type and its sensor filter.
 */
#include "game/effects/BallEffectHolder.hpp"
#include "game/effects/EffectType.hpp"
#include "veske/WorldTestSupport.hpp"
#include "veske/effects/IEffectCarrier.hpp"
#include "veske/objects/interactive/Collectible.hpp"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

using rinkmash::BallEffectHolder;
using rinkmash::EffectType;
using veske::Effect;
using worldtest::World;

// Writes down the effect types that reach it, under its name.
class Recorder : public veske::EffectReceiver {
public:
    // Only a reference to the log is kept, so the log must outlive the recorder. Recorders may
    // share one log as long as their names differ.
    Recorder(std::string name, std::map<std::string, std::vector<unsigned>>& log)
        : EffectReceiver(std::move(name)), _log(log) {}

protected:
    // The entry is created by the first effect that arrives. A receiver that gets nothing
    // therefore has no key at all, which is why the cases simply leave it out.
    void extendedApplyEffect(const Effect& e, int, std::optional<platform::PhysVec2>) override {
        _log[this->name()].push_back(e.effectType);
    }

private:
    std::map<std::string, std::vector<unsigned>>& _log;
};

// The collector: a puck with its receiver and its holder.
class FakePuck : public platform::GameObject, public veske::IEffectCarrier {
public:
    explicit FakePuck(std::map<std::string, std::vector<unsigned>>& log)
        : GameObject("puck"), receiver("puck", log), holder("ballEH") {}
    veske::EffectReceiver* effectReceiver() override { return &receiver; }
    veske::EffectHolder* effectHolder() override { return &holder; }
    Recorder receiver;
    // Separate from the receiver: the receiver logs what acts on the puck itself, while the holder
    // carries what is still to be handed to a player.
    BallEffectHolder holder;
};

enum class Toucher { None, Player1, Player2 };

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct FlowCase {
    const char* name;
    int effect;
    int target;
    Toucher lastToucher;
    // The complete expected log, not a part of it: an effect reaching anyone who isn't listed here
    // fails the case.
    std::map<std::string, std::vector<unsigned>> reached;
};

// Lets GoogleTest print the case's name in messages instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const FlowCase& c) {
    return os << c.name;
}

class EffectFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(EffectFlow, FromPickUpThroughThePuckToAPlayer) {
    const FlowCase& c = GetParam();
    World world;
    std::map<std::string, std::vector<unsigned>> log;
    Recorder player1("player1", log), player2("player2", log);
    auto puck = std::make_shared<FakePuck>(log);
    auto pickUp = world.add(
        std::make_shared<veske::Collectible>("collectible", platform::makeParams({{"radius", 30}})));
    pickUp->effectHolder()->setEffect(EffectType::getDefaultEffectOfType(c.effect, c.target));
    int collected = 0;
    pickUp->onCollected_Sig().add([&](veske::Collectible&, platform::GameObject* by) {
        ++collected;
        EXPECT_EQ(by, puck.get());
    });

    pickUp->onCollected(puck.get());
    // Must change nothing: the signal count stays at 1, and the puck's log holds {5} for strength,
    // not {5, 5}.
    pickUp->onCollected(puck.get()); // a second contact in the same step
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(pickUp->kill());

    Recorder* toucher = c.lastToucher == Toucher::Player1   ? &player1
                        : c.lastToucher == Toucher::Player2 ? &player2
                                                            : nullptr;
    // With no toucher this yields player1, so the call below passes null for the opponent as well
    // in that case.
    Recorder* other = toucher == &player1 ? &player2 : &player1;
    int switchedOff = 0;
    // The callback is counted to show that it runs once when a player is reached and not at all
    // otherwise.
    puck->holder.passToPlayers(toucher, toucher ? other : nullptr,
                               [&](veske::EffectReceiver&) { ++switchedOff; });

    EXPECT_EQ(log, c.reached);
    // count() on a map gives 0 or 1. For the ice case it is 1 + 0, so one call is expected; for
    // the coins it is 0 + 0, so none.
    EXPECT_EQ(switchedOff, (log.count("player1") + log.count("player2")) ? 1 : 0);
    EXPECT_TRUE(puck->holder.effects().empty()) << "the puck passes everything on at once";
}

// The numbers are effect types, and the puck's receiver logs each of them at pick-up. SELF then
// goes to the last toucher and OPPONENT to the other player: ice collected after player2's touch
// ends at player1. Types 8 and 15 stop at the puck whatever their target, and without a toucher
// speed reaches no player, yet the holder is still emptied.
INSTANTIATE_TEST_SUITE_P(PowerUps, EffectFlow,
                         ::testing::Values(FlowCase{"StrengthToTheLastToucher",
                                                    EffectType::STRENGTH,
                                                    EffectType::SELF,
                                                    Toucher::Player2,
                                                    {{"puck", {5}}, {"player2", {5}}}},
                                           FlowCase{"IceToTheOpponent",
                                                    EffectType::ICE_CUBE,
                                                    EffectType::OPPONENT,
                                                    Toucher::Player2,
                                                    {{"puck", {0}}, {"player1", {0}}}},
                                           FlowCase{"FartToTheOpponentOfPlayer1",
                                                    EffectType::FART,
                                                    EffectType::OPPONENT,
                                                    Toucher::Player1,
                                                    {{"puck", {17}}, {"player2", {17}}}},
                                           FlowCase{"BiggerPuckActsOnThePuckOnly",
                                                    EffectType::BALL_ENLARGE,
                                                    EffectType::OPPONENT,
                                                    Toucher::Player1,
                                                    {{"puck", {8}}}},
                                           FlowCase{"CoinsOnThePuckOnly",
                                                    EffectType::CASH_BONUS,
                                                    EffectType::SELF,
                                                    Toucher::Player2,
                                                    {{"puck", {15}}}},
                                           FlowCase{"NobodyTouchedThePuck",
                                                    EffectType::SPEED,
                                                    EffectType::SELF,
                                                    Toucher::None,
                                                    {{"puck", {4}}}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The filter has to work on both ways in, copyEffectsTo and addEffect. Type 2 gets through while
// 7, 8, 15 and 16 are dropped without an error, and the source keeps both of its effects, so
// copying doesn't move them.
TEST(BallEffectHolder, KeepsOnlyPlayerEffects) {
    veske::EffectHolder source("source");
    source.addEffect(Effect(2));
    source.addEffect(Effect(7));
    BallEffectHolder ball("ball");
    source.copyEffectsTo(ball);
    ASSERT_EQ(ball.effects().size(), 1u);
    EXPECT_EQ(ball.effects()[0].effectType, 2u);
    EXPECT_EQ(source.effects().size(), 2u);
    for (unsigned puckOwn : {7u, 8u, 15u, 16u}) {
        ball.addEffect(Effect(puckOwn));
    }
    EXPECT_EQ(ball.effects().size(), 1u);
}

TEST(Collectible, IsASensorThatCollidesWithNothing) {
    World world;
    // These are static and shared by all collectibles, so they are set before the objects are made
    // and added to the world.
    veske::Collectible::defaultSensorGroup = 16;
    veske::Collectible::defaultSensorMask = 4;
    auto plain = std::make_shared<veske::Collectible>("c", platform::makeParams({{"radius", 30}}));
    // Chosen before the object joins the world. The second collectible leaves it out and ends up
    // Dynamic, which is checked below.
    plain->setInitBodyType(platform::BodyType::Static);
    world.add(plain);
    auto own = std::make_shared<veske::Collectible>("own", platform::makeParams({{"radius", 30}}));
    // Values set on the object itself win over the static defaults: this one gets (32, 2) although
    // the defaults are (16, 4).
    own->explicitSensorGroup = 32;
    own->explicitSensorMask = 2;
    world.add(own);
    // Put back before the checks, so that later tests find zeros even if a check fails. The bodies
    // already made keep their filters, as the expectations show.
    veske::Collectible::defaultSensorGroup = 0;
    veske::Collectible::defaultSensorMask = 0;

    const auto& shape = plain->body()->shapes()[0];
    EXPECT_TRUE(shape.sensor);
    EXPECT_EQ(shape.filter, platform::Filter::of(16, 4));
    EXPECT_EQ(plain->body()->type(), platform::BodyType::Static);
    EXPECT_EQ(own->body()->shapes()[0].filter, platform::Filter::of(32, 2));
    EXPECT_EQ(own->body()->type(), platform::BodyType::Dynamic);
}

} // namespace
