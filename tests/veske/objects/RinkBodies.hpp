#pragma once

// The moving bodies of the rink as these tests need them: a puck and a character, with the match's
// filters (the real ones belong to the match).

#include "veske/objects/GamePhysicsObject.hpp"
#include "veske/objects/IBall.hpp"
#include "veske/physics/CollisionConstants.hpp"

namespace rinkbodies {

using veske::CollisionConstants;

class Mover : public veske::GamePhysicsObject {
public:
    Mover(std::string name, double x, double y, double radius, std::uint32_t group, std::uint32_t mask)
        : GamePhysicsObject(std::move(name), platform::makeParams({{"x", x}, {"y", y}, {"radius", radius}})),
          _group(group), _mask(mask) {}

protected:
    void createMaterial() override {
        _material = platform::Material{};
        _material.elasticity = 0.0f;
    }
    void createBody() override {
        GamePhysicsObject::createBody();
        _bodyDef.fixedRotation = true;
    }
    void createFilter() override { applyFilter(_group, _mask, false); }

private:
    std::uint32_t _group, _mask;
};

class Puck : public Mover, public veske::IBall {
public:
    Puck(double x, double y, double radius = 12)
        : Mover("puck", x, y, radius, CollisionConstants::BALL_GROUP, CollisionConstants::BALL_MASK) {}
};

class Character : public Mover {
public:
    Character(double x, double y)
        : Mover("player", x, y, 20, CollisionConstants::PLAYER_GROUP, CollisionConstants::PLAYER_MASK) {}
};

} // namespace rinkbodies
