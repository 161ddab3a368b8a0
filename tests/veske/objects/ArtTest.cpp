/*
 * Exercises the small objects that follow, mark or decorate others in the game: eased followers,
 * overlays, floor shadows, a pointer to a puck above the view, one-shot effects with their pool,
 * and clouds. Some tests call update on a lone object and compare exact numbers. Others put
 * objects into a World and step whole frames, since killing, removing and placing art are carried
 * out as frames pass. In those the number of frames is part of the expectation, and one more or
 * fewer can show another state.
 */
#include "RinkBodies.hpp"
#include "veske/WorldTestSupport.hpp"
#include "veske/objects/art/ArtFollower.hpp"
#include "veske/objects/art/ArtOverlay.hpp"
#include "veske/objects/art/BallPointer.hpp"
#include "veske/objects/art/Clouds.hpp"
#include "veske/objects/art/EffectPool.hpp"
#include "veske/objects/art/OneShotEffect.hpp"
#include "veske/objects/art/Shadow.hpp"

#include "platform/display/Quad.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace {

using worldtest::World;

std::shared_ptr<platform::GameObject> marker(double x, double y, double rotation = 0) {
    return std::make_shared<platform::GameObject>(
        "marker", platform::makeParams({{"x", x}, {"y", y}, {"rotation", rotation}}));
}

struct EasingCase {
    double easing;
    std::vector<double> xs; // after each update once the target jumped by 100
};

// GoogleTest prints a parameter with this operator, so a failure names the easing instead of
// dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const EasingCase& c) {
    return os << "easing " << c.easing;
}

class FollowerEasing : public ::testing::TestWithParam<EasingCase> {};

// Each update covers the given share of what is left. With 0.2 and a jump to 100: 20, then 20 +
// 0.2 * 80 = 36, then 36 + 0.2 * 64 = 48.8. The target moves to y -100, so y must mirror x.
TEST_P(FollowerEasing, ClosesTheSameShareOfTheDistanceEveryUpdate) {
    auto target = marker(0, 0);
    platform::GameObject* t = target.get();
    veske::ArtFollower follower("f");
    follower.setEasing(
        std::make_shared<platform::Point>(platform::Point{GetParam().easing, GetParam().easing}));
    follower.setTarget(target); // at (0, 0) already: the first update changes nothing
    t->setPosition(100, -100);
    for (double expected : GetParam().xs) {
        follower.update(0.5); // the frame time plays no part
        EXPECT_NEAR(follower.x(), expected, 1e-9);
        EXPECT_NEAR(follower.y(), -expected, 1e-9);
    }
}

// The ends of the range are covered too: 1 arrives in the first update and stays, 0 never moves.
INSTANTIATE_TEST_SUITE_P(Art, FollowerEasing,
                         ::testing::Values(EasingCase{0.2, {20, 36, 48.8}}, EasingCase{1, {100, 100}},
                                           EasingCase{0, {0, 0}}, EasingCase{0.5, {50, 75, 87.5}}));

TEST(ArtFollower, OffsetIsReadAnewAndRotationCopied) {
    auto target = marker(10, 20, 45);
    veske::ArtFollower follower("f");
    // The offset is shared with the follower, not just its starting value. Placement gives 20 -
    // 500 = -480, and after the change below 20 - 100 = -80, without calling setOffset again. The
    // rotation is 45 + 90 = 135.
    auto offset = std::make_shared<platform::Point>(platform::Point{0, -500});
    follower.setOffset(offset);
    follower.updateRotation = true;
    follower.rotationBaseOffset = 90;
    follower.setTarget(target);
    EXPECT_EQ(follower.y(), -480) << "placed at once";
    EXPECT_EQ(follower.rotation(), 135);
    offset->y = -100; // the creator tweens its own vector
    follower.update(0);
    EXPECT_EQ(follower.y(), -80);
}

TEST(ArtFollower, ATargetWithoutPositionIsRefused) {
    veske::ArtFollower follower("f");
    follower.setTarget(marker(1, 1));
    EXPECT_TRUE(follower.updateCallEnabled());
    // An empty handle also drops the marker set before, and it switches the updates off, so the
    // follower is not left updating with nothing to follow.
    follower.setTarget(veske::PositionHandle());
    EXPECT_FALSE(follower.updateCallEnabled());
    EXPECT_FALSE(follower.target().given());
}

// Crosses the two ways a target can end, marked as killed or destroyed outright, with whether the
// follower should end along with it.
struct EndCase {
    const char* name;
    bool destroyTarget; // gone entirely rather than killed
    bool killWithTarget;
};

std::ostream& operator<<(std::ostream& os, const EndCase& c) {
    return os << c.name;
}

class FollowerEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(FollowerEnd, APlayerGoneEndsItsFollowersInTheirNextUpdate) {
    World world;
    auto target = world.add(marker(0, 0));
    auto follower = world.add(std::make_shared<veske::ArtFollower>("f"));
    follower->killWithTarget = GetParam().killWithTarget;
    follower->setTarget(target);
    target->setPosition(30, 40);
    if (GetParam().destroyTarget) {
        world.level->remove(*target);
        world.frame(); // the target goes; the follower still saw it alive this frame
        // The test's own pointer would keep the target alive after its removal from the level.
        // Letting go of it makes the next frame the first in which the follower finds no target.
        target.reset();
    } else {
        target->setKill(true);
    }
    world.frame();
    EXPECT_EQ(follower->x(), 30) << "it still places itself";
    EXPECT_EQ(follower->y(), 40);
    EXPECT_EQ(follower->kill(), GetParam().killWithTarget);
}

// The last argument names each case after its name field. GoogleTest wants such names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Art, FollowerEnd,
                         ::testing::Values(EndCase{"Killed", false, true}, EndCase{"Gone", true, true},
                                           EndCase{"KilledButKept", false, false},
                                           EndCase{"GoneButKept", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct ShadowCase {
    double objectY;
    double scale;
};

class ShadowScale : public ::testing::TestWithParam<ShadowCase> {};

// The scale is the height above the limit divided by the whole span. With the floor at 500 and the
// limit at -400 the span is 900, so an object at y 50 gives (50 + 400) / 900 = 0.5, which is then
// multiplied by each base scale: 1 across and 0.25 down.
TEST_P(ShadowScale, ShrinksLinearlyToMaxHeight) {
    auto puck = marker(70, GetParam().objectY);
    veske::Shadow shadow("ballShadow", puck, std::make_shared<platform::Quad>(90, 20), -400);
    shadow.setY(500); // the floor line
    shadow.baseScaleX = 2;
    shadow.baseScaleY = 0.5;
    shadow.update(0);
    EXPECT_NEAR(shadow.graphic()->scaleX(), GetParam().scale * 2, 1e-9);
    EXPECT_NEAR(shadow.graphic()->scaleY(), GetParam().scale * 0.5, 1e-9);
    EXPECT_EQ(shadow.x(), 70);
    EXPECT_EQ(shadow.y(), 500) << "never leaves its line";
}

// Above the limit the scale stays at 0 rather than turning negative, as for -700. Below the floor
// it is not capped: 590 gives 990 / 900 = 1.1.
INSTANTIATE_TEST_SUITE_P(Art, ShadowScale,
                         ::testing::Values(ShadowCase{500, 1}, ShadowCase{50, 0.5}, ShadowCase{-400, 0},
                                           ShadowCase{-700, 0}, ShadowCase{590, 1.1}));

// Floor line and limit are both 0 here, so the span to divide by is 0. The scale becomes a step
// instead: 1 for an object below the line and 0 for one above it.
TEST(Shadow, ALineAtMaxHeightGivesNoDivisionByZero) {
    auto object = marker(0, 0);
    veske::Shadow shadow("s", object, std::make_shared<platform::Quad>(90, 20), 0);
    shadow.setY(0);
    for (double y : {0.0, 10.0, -10.0}) {
        object->setY(y);
        shadow.update(0);
        EXPECT_TRUE(std::isfinite(shadow.graphic()->scaleX()));
    }
    EXPECT_EQ(shadow.scaleFor(10), 1);
    EXPECT_EQ(shadow.scaleFor(-10), 0);
}

TEST(Shadow, AndOverlayEndWithTheirObjectWithoutMoving) {
    World world;
    auto player = world.add(marker(10, 10));
    auto shadow =
        world.add(std::make_shared<veske::Shadow>("s", player, std::make_shared<platform::Quad>(90, 20)));
    auto overlay = world.add(
        std::make_shared<veske::ArtOverlay>("slime", player, std::make_shared<platform::Quad>(21, 11)));
    EXPECT_EQ(overlay->graphic()->pivotX(), 10) << "centred, rounded down";
    world.frame();
    // Move and kill fall in the same frame. Overlay and shadow notice the kill before they copy
    // the position, so both stay at x 10, unlike ArtFollower, which still places itself when its
    // target is killed.
    player->setPosition(50, 50);
    player->setKill(true);
    world.frame();
    EXPECT_TRUE(overlay->destroyed());
    EXPECT_TRUE(shadow->destroyed());
    EXPECT_EQ(overlay->x(), 10) << "it did not move in its last update";
    EXPECT_EQ(shadow->x(), 10);
}

TEST(ArtOverlay, DisabledStaysAndSameRotationNeedsARotation) {
    auto player = marker(10, 10, 30);
    veske::ArtOverlay overlay("o", player, std::make_shared<platform::Quad>(20, 20));
    overlay.setSameRotation(true);
    overlay.update(0);
    EXPECT_EQ(overlay.rotation(), 30);
    overlay.setEnabled(false);
    EXPECT_FALSE(overlay.updateCallEnabled());

    auto point = std::make_shared<platform::Point>(platform::Point{5, 5});
    veske::ArtOverlay onPoint("p", point, std::make_shared<platform::Quad>(20, 20));
    onPoint.setSameRotation(true);
    // A bare point has no rotation to copy, so the request is turned down and the flag stays
    // false.
    EXPECT_FALSE(onPoint.sameRotation());
}

TEST(BallPointer, MarksThePuckOnlyAboveTheTopEdge) {
    World world(0.04, 0);
    auto puck = world.add(std::make_shared<rinkbodies::Puck>(200, 0));
    auto pointer = world.add(std::make_shared<veske::BallPointer>(
        "ballPointer", platform::makeParams({{"topOffset", 15}}), platform::Texture::empty(24, 22),
        platform::Texture::empty(16, 54)));
    pointer->followBall(puck);
    auto arrow = pointer->direction();
    ASSERT_TRUE(arrow);
    // The arrow is an object of its own in the pointer's level, so its visibility, position and
    // end have to be kept in step with the pointer; the rest of the test checks each of these.
    EXPECT_EQ(arrow->state(), world.level.get());
    world.frame();
    EXPECT_FALSE(pointer->visible()) << "y 0 is in view";
    EXPECT_FALSE(arrow->visible());

    // One unit above the top edge is enough, since the limit lies between y 0, still in view, and
    // y -1.
    puck->setPosition(250, -1);
    world.frame();
    EXPECT_TRUE(pointer->visible());
    EXPECT_TRUE(arrow->visible());
    EXPECT_EQ(pointer->x(), 250);
    // Half the height of the marker texture, 22 / 2 = 11, plus the topOffset of 15 puts its centre
    // at 26, however far up the puck is.
    EXPECT_EQ(pointer->y(), 11 + 15);
    EXPECT_EQ(arrow->arrowView()->rotation(), 0) << "a puck at rest points right";
    EXPECT_EQ(arrow->x(), 250) << "the arrow turns about the marker";

    puck->setVelocity({0, -100});
    world.frame();
    // The angle is in radians and y grows downwards, so a puck moving straight up gives minus a
    // quarter turn.
    EXPECT_NEAR(arrow->arrowView()->rotation(), -std::numbers::pi / 2, 1e-6);

    puck->setVelocity({0, 0});
    puck->setPosition(250, 10);
    world.frame();
    EXPECT_FALSE(pointer->visible()) << "back in view: both hide in the same frame";
    EXPECT_FALSE(arrow->visible());

    pointer->setKill(true);
    world.frame();
    world.frame();
    EXPECT_TRUE(arrow->destroyed()) << "the pointer's arrow ends with it, once";
}

// Names the regions as the effects look them up: the animation name and a four-digit number from
// 1, such as "Player_Kick0001". They lie side by side, 20 wide, with the first at x 20, so up to
// 11 frames fit the 256-wide texture.
std::shared_ptr<platform::TextureAtlas> atlasWith(const std::string& animation, int frames) {
    auto atlas = std::make_shared<platform::TextureAtlas>(platform::Texture::empty(256, 256));
    for (int i = 1; i <= frames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%04d", animation.c_str(), i);
        atlas->addRegion(name, {double(i * 20), 0, 20, 20});
    }
    return atlas;
}

TEST(OneShotEffect, EachKickPlaysOnceAndRemovesItself) {
    World world;
    auto atlas = atlasWith("Player_Kick", 3);
    auto first = world.add(
        std::make_shared<veske::KickEffect>("ke", platform::makeParams({{"x", 10}, {"group", 5}}), atlas));
    world.frame();
    // The second effect starts one frame after the first, so after two more frames the first has
    // run three and is finished, while the second has run two and still plays.
    auto second = world.add(
        std::make_shared<veske::KickEffect>("ke", platform::makeParams({{"inverted", true}}), atlas));
    EXPECT_NE(first, second);
    EXPECT_EQ(first->animationView()->clip()->numFrames(), 3);
    world.frames(2);
    EXPECT_TRUE(first->kill()) << "3 frames at 60 fps: done after 3/60 s";
    EXPECT_FALSE(second->kill());
    world.frames(2);
    EXPECT_TRUE(first->destroyed());
    EXPECT_TRUE(second->kill());
    EXPECT_TRUE(second->inverted());
}

TEST(OneShotEffect, AnAnimationWithoutFramesEndsAtOnce) {
    World world;
    auto effect =
        world.add(std::make_shared<veske::HitEffect>("ke", platform::Value(), atlasWith("Player_Kick", 3)));
    EXPECT_TRUE(effect->kill());
    world.frame();
    EXPECT_TRUE(effect->destroyed());
}

TEST(EffectPool, AnEndedEffectIsHiddenAndPlaysAgainOnTopOfItsLayer) {
    World world;
    auto atlas = atlasWith("Player_Kick", 3);
    int made = 0;
    // The pool calls this only when no idle effect is left, so the count made shows whether a play
    // reused one.
    veske::EffectPool pool([&] {
        ++made;
        auto e = std::make_shared<veske::KickEffect>("ke", platform::Value(), atlas);
        e->setGroup(5);
        return e;
    });
    auto first = pool.play(*world.level, 10, 20, true);
    auto second = pool.play(*world.level, 30, 40);
    EXPECT_NE(first, second) << "both play at once";
    // Four frames are enough for both three-frame animations to end and for the effects to go back
    // to waiting.
    world.frames(4);
    EXPECT_FALSE(first->playing());
    EXPECT_FALSE(first->kill()) << "kept for the next play";
    EXPECT_FALSE(first->visible());
    ASSERT_NE(first->art(), nullptr);
    EXPECT_FALSE(first->art()->visible()) << "not drawn while it waits";
    EXPECT_FALSE(first->art()->updateArtEnabled()) << "nor placed every frame";

    auto again = pool.play(*world.level, 50, 60);
    EXPECT_EQ(made, 2);
    // Both effects are idle by now, and which of them is reused is left open.
    ASSERT_TRUE(again == first || again == second);
    EXPECT_TRUE(again->visible());
    EXPECT_TRUE(again->playing());
    EXPECT_EQ(again->x(), 50);
    EXPECT_EQ(again->y(), 60);
    // The reused effect may be the first one, which was played inverted; nothing of an earlier
    // play may carry over into this one.
    EXPECT_FALSE(again->inverted());
    EXPECT_EQ(again->animationView()->clip()->currentFrame(), 0);
    auto* layer = again->art()->parent();
    // The last child of a layer is drawn on top, so a reused effect has to move to the end of the
    // list instead of keeping its old place.
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1).get(), again->art());
    world.frames(1);
    EXPECT_TRUE(again->art()->visible()) << "placed and drawn again where it plays";
    EXPECT_EQ(again->art()->x(), 50);
    world.frames(3);
    EXPECT_FALSE(again->playing()) << "the same three frames again";
    EXPECT_FALSE(again->kill());
}

// An effect must not be stranded by clearing the pool: an idle one would stay in the level for
// good, and one still playing has no pool to return to when it ends.
TEST(EffectPool, ClearingKillsTheIdleAndLetsThePlayingEndAsPlainEffects) {
    World world;
    auto atlas = atlasWith("Player_Hit", 3);
    veske::EffectPool pool(
        [&] { return std::make_shared<veske::HitEffect>("he", platform::Value(), atlas); });
    auto idle = pool.play(*world.level, 0, 0);
    world.frames(4);
    auto playing = pool.play(*world.level, 0, 0);
    auto other = pool.play(*world.level, 0, 0);
    ASSERT_EQ(playing, idle);
    world.frames(2);
    // Both earlier effects are in mid-play after two frames, so this play needs a third. Two
    // frames later those two are idle, while this one still has a frame to go.
    auto late = pool.play(*world.level, 0, 0);
    ASSERT_NE(late, other);
    world.frames(2);
    EXPECT_FALSE(other->playing());

    pool.clear();
    EXPECT_TRUE(other->kill());
    EXPECT_FALSE(late->kill()) << "still playing";
    // Time for the idle effect to be removed and for the late one to reach its end, where it now
    // kills itself instead of waiting for another play.
    world.frames(3);
    EXPECT_TRUE(other->destroyed());
    EXPECT_TRUE(late->kill()) << "it ended as a plain effect";
}

TEST(EffectPool, ReservedEffectsWaitHiddenAndPlayWithoutANewOne) {
    World world;
    auto atlas = atlasWith("Smoke_Jump", 3);
    int made = 0;
    veske::EffectPool pool([&] {
        ++made;
        return std::make_shared<veske::JumpEffect>("je", platform::Value(), atlas);
    });
    pool.reserve(*world.level, 2);
    EXPECT_EQ(made, 2);
    // Five frames are more than the three of the animation. A reserved effect must not play, end
    // or be removed during them, or the plays below would have to make new ones.
    world.frames(5);
    auto first = pool.play(*world.level, 1, 2);
    auto second = pool.play(*world.level, 3, 4);
    EXPECT_EQ(made, 2);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->visible());
    EXPECT_TRUE(first->playing());
    EXPECT_FALSE(first->kill());
}

TEST(Clouds, DriftLeftAndComeBackOnlyAtTheCheck) {
    double r = 0.5;
    veske::Clouds clouds("clouds", platform::makeParams({{"rightRespawnEdge", 720}}));
    // Replacing the random source makes the height and speed of a cloud predictable: with r at 0.5
    // the speed is -(0.5 * 0.25 + 0.05) = -0.175, and negative means to the left.
    clouds.random = [&] { return r; };
    auto cloud = std::make_shared<platform::Quad>(100, 40);
    clouds.addCloud(cloud, false);
    EXPECT_EQ(cloud->x(), 720);
    EXPECT_EQ(cloud->y(), 100);
    EXPECT_NEAR(clouds.cloudSpeed()[0], -(0.5 * 0.25 + 0.05), 1e-12);

    // The cloud is 100 wide, so it is out of sight once x falls below -100. Starting just short of
    // that with the counter at 58 lets it leave the view before the check is due.
    cloud->setX(-99.9);
    clouds.frameCounter = 58;
    r = 0;            // the next speed: the slowest
    // The cloud still has its old speed, since the new r is used only when it comes back. It
    // drifts although the frame time is 0, because the movement goes by updates and not by
    // seconds.
    clouds.update(0); // 59: moves only
    clouds.update(0); // 60: moves only
    EXPECT_LT(cloud->x(), -100) << "off the left edge, still drifting";
    clouds.update(0); // 61: the check brings it back
    EXPECT_EQ(cloud->x(), 720);
    EXPECT_EQ(cloud->y(), 0);
    // Coming back draws a new height and a new speed, here the slowest, 0 * 0.25 + 0.05. The
    // counter starts again from 0, so the next check is a full round away.
    EXPECT_DOUBLE_EQ(clouds.cloudSpeed()[0], -0.05);
    EXPECT_EQ(clouds.frameCounter, 0);
}

} // namespace
