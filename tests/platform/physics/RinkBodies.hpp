/*
 * Supplies the physics tests with bodies built from the game's own constants, so that a change to
 * a mask, material or size reaches the tests without being copied. A test asks defOf for a
 * definition, may alter it, and gives it to Space::createBody. It then attaches a Recorder to the
 * body and advances the world with run, after which the recorded begins and ends can be counted.
 * The Recorder must come before the steps whose contacts matter.
 */
#pragma once

// Bodies shaped and filtered as the match builds them, for tests in a real Box2D world.

#include "game/effects/EffectType.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/objects/Ball.hpp"
#include "game/objects/VeskPlayer.hpp"
#include "game/physx/MatchPhysics.hpp"
#include "platform/physics/Space.hpp"
#include "veske/physics/CollisionConstants.hpp"

#include <memory>
#include <vector>

namespace rinktest {

using namespace platform;
using veske::CollisionConstants;

// Collision categories and masks of the game.
inline constexpr Filter TERRAIN =
    Filter::of(CollisionConstants::TERRAIN_GROUP, CollisionConstants::TERRAIN_MASK);
inline constexpr Filter PLAYER =
    Filter::of(CollisionConstants::PLAYER_GROUP, CollisionConstants::PLAYER_MASK);
inline constexpr Filter PUCK = Filter::of(CollisionConstants::BALL_GROUP, CollisionConstants::BALL_MASK);
inline constexpr Filter GOAL_SENSOR =
    Filter::of(CollisionConstants::BALL_SENSOR_GROUP, CollisionConstants::BALL_SENSOR_MASK);
inline constexpr Filter PICK_UP =
    Filter::of(CollisionConstants::COLLECTIBLE_GROUP, CollisionConstants::COLLECTIBLE_MASK);
inline constexpr Filter OBSTACLE =
    Filter::of(CollisionConstants::BALL_BOUNDARY_GROUP, CollisionConstants::BALL_BOUNDARY_MASK);
inline constexpr Filter PLAYER_WALL =
    Filter::of(CollisionConstants::PLAYER_BOUNDARY_GROUP, CollisionConstants::PLAYER_BOUNDARY_MASK);

// These two mark single shapes of the character, whereas the callback tags below are set on a
// whole body.
inline constexpr int HEAD = rinkmash::VeskPlayer::HEAD_SHAPE;
inline constexpr int TORSO = rinkmash::VeskPlayer::TORSO_SHAPE;

// Pre-contact rules are registered for a pair of these tags, so a body without its tag would not
// reach the rule.
inline constexpr CallbackTags BALL_TAG = rinkmash::Ball::BALL_CB_TYPE;
inline constexpr CallbackTags ONEWAY_TAG = rinkmash::VeskPlayer::ONEWAY_MOVEMENT;

// The fastest kick: the strongest drive (full strength and full bonus) times the strength power-up
// and the forward-run factor, plus the forward lift.
inline float fastestKick() {
    using rinkmash::PlayerSetup;
    // A default setup is enough: only the reflect and lift factors are read from it, while the
    // strengths are the class's upper limits.
    const PlayerSetup setup;
    const double strongest = PlayerSetup::MAX_STRENGTH + PlayerSetup::MAX_STRENGTH_BONUS;
    const auto power = rinkmash::EffectType::getDefaultEffectOfType(rinkmash::EffectType::STRENGTH,
                                                                    rinkmash::EffectType::SELF);
    // The power-up multiplies the drive but not the lift. If no default effect is found, the
    // factor falls back to 1.
    return static_cast<float>(strongest * (power ? power->modifier : 1.0) * setup.forwardReflectScale +
                              setup.kickStrength_Lift * setup.forwardLiftScale);
}

enum class Kind { Floor, Player, Puck, GoalSensor, PickUp, Obstacle, PlayerWall };

inline Material puckMaterial() {
    return rinkmash::MatchPhysics::puckMaterial();
}

// Boxes are given by full width and height, circles by radius, both in pixels around the body's
// position. Kinds that set no type here keep BodyDef's default.
inline BodyDef defOf(Kind kind, PhysVec2 at) {
    BodyDef d;
    d.position = at;
    switch (kind) {
    case Kind::Floor: {
        // The top lies half the height above the centre: a floor placed at y 100 has its surface
        // at 100 - 45 = 55, the figure the tests rely on.
        d.shapes = {
            ShapeDef::box(854, 90).withMaterial(rinkmash::MatchPhysics::iceMaterial()).withFilter(TERRAIN)};
        break;
    }
    case Kind::Player: {
        d.type = BodyType::Dynamic;
        // Keeps the torso below the head; a character free to turn would topple on landing.
        d.fixedRotation = true;
        d.callbackTags = ONEWAY_TAG;
        const Material m = rinkmash::MatchPhysics::playerMaterial();
        // The character's head and torso, at the characters' scale.
        const auto scale = static_cast<float>(rinkmash::VeskPlayer::PLAYER_SCALE);
        // The head must stay first, as FastPuckTest cuts the list to one shape to get the head
        // alone. The body's origin is the head's centre, and the torso hangs 36 * scale below it:
        // at scale 0.8 that is 28.8, with a half height of 8.8.
        d.shapes = {ShapeDef::circle(static_cast<float>(rinkmash::VeskPlayer::HEAD_RADIUS))
                        .withMaterial(m)
                        .withFilter(PLAYER)
                        .withTag(HEAD),
                    ShapeDef::box(20 * scale, 22 * scale, {0, (25 + 11) * scale})
                        .withMaterial(m)
                        .withFilter(PLAYER)
                        .withTag(TORSO)};
        break;
    }
    case Kind::Puck:
        d.type = BodyType::Dynamic;
        // Makes Box2D sweep the puck against dynamic bodies too; otherwise a fast puck could skip
        // over a head between two steps.
        d.bullet = true;
        d.callbackTags = BALL_TAG;
        d.shapes = {ShapeDef::box(26, 12).withMaterial(puckMaterial()).withFilter(PUCK)};
        break;
    case Kind::GoalSensor:
        d.type = BodyType::Kinematic;
        // A sensor reports contacts but pushes nothing back, so the puck flies on through it.
        d.shapes = {ShapeDef::box(76, 100).withFilter(GOAL_SENSOR).withSensor()};
        break;
    case Kind::PickUp:
        d.shapes = {ShapeDef::circle(30).withFilter(PICK_UP).withSensor()};
        break;
    case Kind::Obstacle:
        d.shapes = {ShapeDef::circle(30).withFilter(OBSTACLE)};
        break;
    case Kind::PlayerWall:
        d.shapes = {ShapeDef::box(20, 800).withFilter(PLAYER_WALL)};
        break;
    }
    return d;
}

// Keeps every contact event a body receives.
struct Recorder {
    std::vector<ContactEvent> begins;
    std::vector<ContactEvent> ends;
    // Declared after the vectors, so the connections are destroyed first, while the lists their
    // handlers write to still exist.
    ScopedConnection onBegin;
    ScopedConnection onEnd;

    explicit Recorder(Body& body) {
        // The handlers capture this Recorder's address, so it must stay where it was built. Events
        // are copied, but their pointer to the other body may outlast that body: compare it rather
        // than follow it.
        onBegin = body.onBeginContact.add([this](const ContactEvent& e) { begins.push_back(e); });
        onEnd = body.onEndContact.add([this](const ContactEvent& e) { ends.push_back(e); });
    }
};

// Fixed steps keep results repeatable; 25 steps of the default length make one second.
inline void run(Space& space, int steps, float dt = 0.04f) {
    for (int i = 0; i < steps; ++i) {
        space.step(dt);
    }
}

} // namespace rinktest
