#pragma once

#include "platform/state/RunState.hpp"
#include "veske/objects/GamePhysicsObject.hpp"

#include <cstdint>

namespace veske {

// A static wall whose filter comes from class-wide settings, read when its filter is made: changing
// them affects only boundaries built afterwards. Its shape is the framework's default (a box of the
// given width and height, or a circle of the given radius).
class Boundary : public GamePhysicsObject {
public:
    static constexpr platform::RunValue<std::uint32_t, struct BoundaryCollisionGroup, 1u> COLLISION_GROUP{};
    static constexpr platform::RunValue<std::uint32_t, struct BoundaryCollisionMask, 0xFFFFFFFFu>
        COLLISION_MASK{};
    static constexpr platform::RunValue<std::uint32_t, struct BoundarySensorGroup> SENSOR_GROUP{};
    static constexpr platform::RunValue<std::uint32_t, struct BoundarySensorMask> SENSOR_MASK{};

    explicit Boundary(std::string name, const platform::Value& params = {});

protected:
    void defineBody() override;
    void createFilter() override;
};

} // namespace veske
