/*
 * Filters contacts by the type of the other object and passes those of an IBall on as a signal
 * without arguments.
 */
#include "veske/objects/rink/BallSensor.hpp"

#include "veske/objects/IBall.hpp"
#include "veske/physics/CollisionConstants.hpp"

namespace veske {

BallSensor::BallSensor(std::string name, const platform::Value& params)
    : PhysicsObject(std::move(name), params) {
    setBeginContactCallEnabled(true);
    setVisible(false);
}

void BallSensor::defineBody() {
    _bodyType = platform::BodyType::Kinematic;
}

void BallSensor::createFilter() {
    applyFilter(CollisionConstants::BALL_SENSOR_GROUP, CollisionConstants::BALL_SENSOR_MASK, true);
}

void BallSensor::handleBeginContact(const platform::ContactEvent& contact) {
    // A cast from null gives null, so a contact without a game object on the other side is ignored
    // too.
    if (dynamic_cast<IBall*>(otherObject(contact)) != nullptr) {
        _onSensorTouched_Sig.dispatch();
    }
}

void BallSensor::destroy() {
    _onSensorTouched_Sig.removeAll();
    PhysicsObject::destroy();
}

} // namespace veske
