#pragma once

#include "veske/objects/Boundary.hpp"

namespace veske {

// A Boundary whose one shape is a four-cornered polygon: leftPoint, rightPoint,
// (rightPoint.x, restYPos) and (leftPoint.x, restYPos), in body coordinates. Its art is placed once
// and then left alone.
class BoundaryPolygon : public Boundary {
public:
    BoundaryPolygon(std::string name, platform::PhysVec2 leftPoint, platform::PhysVec2 rightPoint,
                    double restYPos, const platform::Value& params = {});

    void handleArtReady(platform::ArtObject& art) override;
    void handleArtChanged(platform::ArtObject& art) override;

    platform::PhysVec2 leftPoint, rightPoint, thirdPoint, fourthPoint;

protected:
    void createShape() override;
};

} // namespace veske
