/*
 * Builds a boundary's collision shape from two given points and one shared y: the constructor puts
 * the other two corners at that y, straight in line with the first two, and createShape passes all
 * four on as one polygon.
 */
#include "veske/objects/BoundaryPolygon.hpp"

#include "platform/framework/ArtObject.hpp"

namespace veske {

BoundaryPolygon::BoundaryPolygon(std::string name, platform::PhysVec2 left, platform::PhysVec2 right,
                                 double restYPos, const platform::Value& params)
    : Boundary(std::move(name), params), leftPoint(left), rightPoint(right),
      thirdPoint{right.x, static_cast<float>(restYPos)}, fourthPoint{left.x, static_cast<float>(restYPos)} {}

void BoundaryPolygon::createShape() {
    // The corners go round the outline in order; swapping the last two would make two edges cross.
    addShape(platform::ShapeDef::polygon({leftPoint, rightPoint, thirdPoint, fourthPoint})
                 .withMaterial(_material));
}

void BoundaryPolygon::handleArtReady(platform::ArtObject& art) {
    art.setUpdateArtEnabled(false);
}
void BoundaryPolygon::handleArtChanged(platform::ArtObject& art) {
    art.setUpdateArtEnabled(false);
}

} // namespace veske
