// The arms and stick of a match character, on a real rink: the kick swing, the cry pose, the stiff
// arms, the stick's layer and its flip, and the second stick follower.
#include "MatchFixture.hpp"

#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/objects/HockeyStick.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>
#include <numbers>

namespace {

using matchtest::MatchTest;
using rinkmash::Hands;
using rinkmash::HockeyStick;
using rinkmash::LevelSettings;

// The arms' rotation is in radians and the stick's is in degrees; DEG converts between the two.
constexpr double DEG = std::numbers::pi / 180.0;

class HandsTest : public MatchTest {
protected:
    void SetUp() override {
        // The base class goes first because start() needs the engine it creates.
        MatchTest::SetUp();
        start(LevelSettings::getLevelSettings(0, 0, 0));
        // The face-off is pending: the characters stand still and their arms only ease.
        right = level->player1->hands();
        left = level->player2->hands();
        settle(*right);
        settle(*left);
    }
    // Reset arms eased back to straight.
    void settle(Hands& hands) {
        // Writing the rotations directly takes no frames, so a test starts from exactly 0 and can
        // compare with EXPECT_EQ.
        hands.reset();
        hands.hand1->setRotation(0);
        hands.hand2->setRotation(0);
    }
    std::shared_ptr<Hands> right; // player 1 faces right
    std::shared_ptr<Hands> left;
};

TEST_F(HandsTest, TheKickSwingJerksTheFrontArmAndEasesBack) {
    ASSERT_TRUE(right->isInverted);
    right->swing();
    // The swing of -20 rad is wrapped by three full turns: -20 + 6 * pi = -20 + 18.849556 =
    // -1.150444.
    EXPECT_NEAR(right->hand1->rotation(), -1.150444, 1e-6) << "-20 rad kept within -pi..pi";
    EXPECT_EQ(right->hand2->rotation(), 0);
    step(1);
    // One frame keeps 85 % of the angle: -1.150444 * 0.85 = -0.977877.
    EXPECT_NEAR(right->hand1->rotation(), -0.977877, 1e-6);
    left->swing();
    EXPECT_NEAR(left->hand2->rotation(), 1.150444, 1e-6) << "a character facing left swings the other arm";
    EXPECT_EQ(left->hand1->rotation(), 0);
}

TEST_F(HandsTest, TheCryPoseHangsTheArmsUnlessASwingRuns) {
    right->setCryPreset();
    step(120);
    // The pose is 60 degrees on each side, pi / 3 = 1.047198, with opposite signs. The arms
    // approach it over several frames, hence the 2 s of waiting and the tolerance.
    EXPECT_NEAR(right->hand1->rotation(), -1.047198, 1e-4);
    EXPECT_NEAR(right->hand2->rotation(), 1.047198, 1e-4);
    // Walking overrides the pose: the arms swing within 20 degrees of straight.
    right->setWalkingAnimation(true);
    // These frames are not measured: the arms are still coming down from the pose's 60 degrees,
    // which would break the 20-degree limit below.
    step(120);
    double widest = 0;
    for (int i = 0; i < 30; ++i) {
        step(1);
        widest = std::max(widest, std::abs(right->hand1->rotation()));
    }
    EXPECT_LT(widest, 20 * DEG + 1e-6);
    // The lower bound shows that the arms really swing; arms standing straight would pass the
    // upper bound alone.
    EXPECT_GT(widest, 10 * DEG);
}

TEST_F(HandsTest, StiffArmsStayStraightAndTheStickStillFollows) {
    ASSERT_TRUE(right->stick());
    // The arm starts turned, so the zero below proves that stiff straightens it within one frame.
    right->hand1->setRotation(0.5);
    right->stiff = true;
    step(1);
    EXPECT_EQ(right->hand1->rotation(), 0);
    EXPECT_EQ(right->hand2->rotation(), 0);
    EXPECT_EQ(right->stick()->rotation(), 20) << "hand 1's 0 degrees + 20 for a character facing right";
    const double before = right->stick()->x();
    level->player1->setPosition(level->player1->x() + 40, level->player1->y());
    step(1);
    EXPECT_NEAR(right->stick()->x() - before, 40, 1.0);
}

TEST_F(HandsTest, TheStickGoesTwoLayersAboveTheArms) {
    right->setArmsGroup(3);
    EXPECT_EQ(right->group(), 3);
    EXPECT_EQ(right->stick()->group(), 5);
    EXPECT_EQ(level->player1->hands()->stick()->group(), 5);
}

TEST_F(HandsTest, TheCelebrationFlipsTheStickAndEveryOtherLookUnflipsIt) {
    const auto& image = right->stick()->image;
    ASSERT_TRUE(image);
    const struct {
        const char* name;
        void (*after)(Hands&);
    } unflips[] = {
        {"reset", [](Hands& h) { h.reset(); }},
        {"wave", [](Hands& h) { h.animationWave(); }},
        {"walking on", [](Hands& h) { h.setWalkingAnimation(true); }},
        {"walking off", [](Hands& h) { h.setWalkingAnimation(false); }},
    };
    for (const auto& u : unflips) {
        SCOPED_TRACE(u.name);
        // Each pass flips the stick again, so no case depends on what the one before it left. A
        // negative scaleX is the mirrored picture.
        right->animationCelebrate();
        EXPECT_LT(image->scaleX(), 0);
        u.after(*right);
        EXPECT_GT(image->scaleX(), 0);
    }
}

TEST_F(HandsTest, TheWaveMovesOneArmAndHiddenArmsStandStill) {
    right->animationWave();
    step(10);
    EXPECT_NE(right->hand1->rotation(), 0);
    EXPECT_EQ(right->hand2->rotation(), 0);
    // The first wave has turned hand 1; without settling it, the check that hand 1 stays at 0 in
    // the second wave would fail.
    settle(*right);
    right->animationWave(25, 25, false);
    step(10);
    EXPECT_EQ(right->hand1->rotation(), 0);
    EXPECT_NE(right->hand2->rotation(), 0);
    right->setArmsVisible(false);
    const double phase = right->phase;
    step(10);
    EXPECT_EQ(right->phase, phase) << "hidden arms are not updated";
    right->setArmsVisible(true);
    step(1);
    // Exactly one phaseDelta is added: the ten hidden frames are not made up for.
    EXPECT_NEAR(right->phase, phase + right->phaseDelta, 1e-12) << "and go on where they stood";
}

TEST_F(HandsTest, AHockeyStickHoldsItsOffsetAndTurnsWithTheHand) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        auto stick = std::make_shared<HockeyStick>("hockeyStick", "stick", inverted);
        ASSERT_TRUE(stick->stick) << "the stick picture";
        EXPECT_TRUE(stick->transformToStageCoords);
        EXPECT_EQ(stick->offset()->x, inverted ? 30 : -15);
        EXPECT_EQ(stick->offset()->y, 3);
        level->add(stick);
        left->hand2->setRotation(0.5);
        stick->setTarget(veske::PositionHandle(left->holder()));
        // Updating the stick directly, with no time passing, keeps a frame from easing the arm
        // away from 0.5 before the angle is read.
        stick->update(0);
        // 0.5 rad is 28.6479 degrees for both values of inverted; the 20 degrees seen on a
        // character's own stick are not added here.
        EXPECT_NEAR(stick->rotation(), 0.5 / DEG, 1e-9) << "the hand's turn in degrees";
        // The step gives the level a frame to act on the kill before the next pass adds its own
        // stick.
        stick->setKill(true);
        step(1);
    }
}

TEST_F(HandsTest, ACharacterTakesTheLookOfAnotherRosterEntry) {
    const std::string id = rinkmash::PlayerPresets::list().back();
    auto entry = rinkmash::PlayerPresets::getPlayer(id);
    ASSERT_TRUE(entry);
    // If the last roster entry were already player 1's, the checks after the change would pass
    // without any change.
    ASSERT_NE(level->player1->name(), id);
    EXPECT_FALSE(level->player1->hockeyStick) << "nothing sets the second stick";
    level->player1->changePlayerGraphic(id);
    EXPECT_EQ(level->player1->name(), id);
    EXPECT_EQ(level->player1->headImage()->texture(), veske::AAssets::getTexture(entry->headTextureName()));
    EXPECT_EQ(right->hand1Image->texture(), veske::AAssets::getTexture(entry->armTextureName()));
    EXPECT_EQ(right->hand2Image->texture(), veske::AAssets::getTexture(entry->armTextureName()));
    EXPECT_NE(level->player1->headImage()->parent(), nullptr) << "the new head is on the character";
    step(2);
}

} // namespace
