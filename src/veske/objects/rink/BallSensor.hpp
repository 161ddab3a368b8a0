#pragma once

#include "platform/signals/Signal.hpp"
#include "veske/physics/PhysicsObject.hpp"

namespace veske {

// The goal-line sensor: a kinematic sensor box of the given width and height, centred on its
// position, that signals each time the puck (an IBall) begins to touch it.
class BallSensor : public PhysicsObject {
public:
    explicit BallSensor(std::string name, const platform::Value& params = {});

    platform::Signal<>& onSensorTouched_Sig() { return _onSensorTouched_Sig; }

    void destroy() override;

protected:
    void defineBody() override;
    void createFilter() override;
    void handleBeginContact(const platform::ContactEvent& contact) override;

private:
    platform::Signal<> _onSensorTouched_Sig;
};

} // namespace veske
