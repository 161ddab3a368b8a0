#include "veske/objects/Boundary.hpp"

namespace veske {

Boundary::Boundary(std::string name, const platform::Value& params)
    : GamePhysicsObject(std::move(name), params) {}

void Boundary::defineBody() {
    _bodyType = platform::BodyType::Static;
}

void Boundary::createFilter() {
    // One filter per shape in the engine: solid shapes take the collision pair, sensors the sensor pair.
    for (auto& s : _shapes) {
        s.filter = s.sensor ? platform::Filter::of(SENSOR_GROUP, SENSOR_MASK)
                            : platform::Filter::of(COLLISION_GROUP, COLLISION_MASK);
    }
}

} // namespace veske
