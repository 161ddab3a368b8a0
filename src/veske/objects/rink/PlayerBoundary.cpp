/*
 * Supplies the two choices that set this wall apart from its base: a static body, and a filter
 * with the player-boundary group and mask.
 */
#include "veske/objects/rink/PlayerBoundary.hpp"

#include "veske/physics/CollisionConstants.hpp"

namespace veske {

PlayerBoundary::PlayerBoundary(std::string name, const platform::Value& params)
    : PhysInvisibleObject(std::move(name), params) {}

void PlayerBoundary::defineBody() {
    _bodyType = platform::BodyType::Static;
}

void PlayerBoundary::createFilter() {
    applyFilter(CollisionConstants::PLAYER_BOUNDARY_GROUP, CollisionConstants::PLAYER_BOUNDARY_MASK, false);
}

} // namespace veske
