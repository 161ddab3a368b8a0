/*
 * Replaces only Boundary's filter step, applying the terrain group and mask; construction passes
 * straight through to Boundary.
 */
#include "veske/objects/rink/Terrain.hpp"

#include "veske/physics/CollisionConstants.hpp"

namespace veske {

Terrain::Terrain(std::string name, const platform::Value& params) : Boundary(std::move(name), params) {}

void Terrain::createFilter() {
    applyFilter(CollisionConstants::TERRAIN_GROUP, CollisionConstants::TERRAIN_MASK, false);
}

} // namespace veske
