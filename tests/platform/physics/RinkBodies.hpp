#pragma once

// Bodies shaped and filtered as the match builds them, for tests in a real Box2D world.

#include "platform/physics/Space.hpp"

#include <memory>
#include <vector>

namespace rinktest {

using namespace platform;

// Collision categories and masks of the game.
inline constexpr Filter TERRAIN = Filter::of(1, 6);
inline constexpr Filter PLAYER = Filter::of(2, 69);
inline constexpr Filter PUCK = Filter::of(4, 59);
inline constexpr Filter GOAL_SENSOR = Filter::of(8, 4);
inline constexpr Filter PICK_UP = Filter::of(16, 4);
inline constexpr Filter OBSTACLE = Filter::of(32, 4);
inline constexpr Filter PLAYER_WALL = Filter::of(64, 2);

inline constexpr int HEAD = 1;
inline constexpr int TORSO = 2;

inline constexpr CallbackTags BALL_TAG = 1u << 0;
inline constexpr CallbackTags ONEWAY_TAG = 1u << 1;

// The fastest kick: the strongest drive (270) doubled by the strength power-up and 1.7 times again
// when running forward, plus the forward lift (200 x 0.2).
inline constexpr float FASTEST_KICK = 270.0f * 2.0f * 1.7f + 200.0f * 0.2f;

enum class Kind { Floor, Player, Puck, GoalSensor, PickUp, Obstacle, PlayerWall };

inline Material puckMaterial() {
    Material m;
    m.density = 0.8f;
    m.elasticity = 0.1f;
    m.friction = 0.1f;
    m.restitutionThreshold = 30.0f; // above gravity x step (24 px/s at 0.08 s), or a resting puck creeps
    return m;
}

inline BodyDef defOf(Kind kind, PhysVec2 at) {
    BodyDef d;
    d.position = at;
    switch (kind) {
    case Kind::Floor: {
        Material ice;
        ice.elasticity = 0.0f;
        ice.friction = 0.15f;
        d.shapes = {ShapeDef::box(854, 90).withMaterial(ice).withFilter(TERRAIN)};
        break;
    }
    case Kind::Player: {
        d.type = BodyType::Dynamic;
        d.fixedRotation = true;
        d.callbackTags = ONEWAY_TAG;
        Material m;
        m.elasticity = 0.3f;
        d.shapes = {ShapeDef::circle(21.6f).withMaterial(m).withFilter(PLAYER).withTag(HEAD),
                    ShapeDef::box(16, 17.6f, {0, 28.8f}).withMaterial(m).withFilter(PLAYER).withTag(TORSO)};
        break;
    }
    case Kind::Puck:
        d.type = BodyType::Dynamic;
        d.bullet = true;
        d.callbackTags = BALL_TAG;
        d.shapes = {ShapeDef::box(26, 12).withMaterial(puckMaterial()).withFilter(PUCK)};
        break;
    case Kind::GoalSensor:
        d.type = BodyType::Kinematic;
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
    ScopedConnection onBegin;
    ScopedConnection onEnd;

    explicit Recorder(Body& body) {
        onBegin = body.onBeginContact.add([this](const ContactEvent& e) { begins.push_back(e); });
        onEnd = body.onEndContact.add([this](const ContactEvent& e) { ends.push_back(e); });
    }
};

inline void run(Space& space, int steps, float dt = 0.04f) {
    for (int i = 0; i < steps; ++i) {
        space.step(dt);
    }
}

} // namespace rinktest
