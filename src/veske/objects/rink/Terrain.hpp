#pragma once

#include "veske/objects/Boundary.hpp"

namespace veske {

// The floor: a static box of the given width and height, centred on its position, that holds the
// players and the puck (group TERRAIN_GROUP, mask TERRAIN_MASK) whatever Boundary's settings are.
class Terrain : public Boundary {
public:
    explicit Terrain(std::string name, const platform::Value& params = {});

protected:
    void createFilter() override;
};

} // namespace veske
