#pragma once

#include "veske/objects/GamePhysicsObject.hpp"

#include <cstdint>

namespace veske {

// A static wall whose filter comes from class-wide settings, read when its filter is made: changing
// them affects only boundaries built afterwards. Its shape is the framework's default (a box of the
// given width and height, or a circle of the given radius).
class Boundary : public GamePhysicsObject {
public:
    static inline std::uint32_t COLLISION_GROUP = 1;
    static inline std::uint32_t COLLISION_MASK = 0xFFFFFFFFu;
    static inline std::uint32_t SENSOR_GROUP = 0;
    static inline std::uint32_t SENSOR_MASK = 0;

    explicit Boundary(std::string name, const platform::Value& params = {});

protected:
    void defineBody() override;
    void createFilter() override;
};

} // namespace veske
