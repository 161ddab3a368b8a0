#pragma once

#include "platform/framework/GameObject.hpp"
#include "platform/physics/Space.hpp"
#include "platform/signals/Connection.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

class PhysicsObject;

// The physics space object of a level: a game object that owns the level's rigid-body space and
// steps it once per level update (it is added to the level before any other object, so a frame's
// contacts are delivered before the objects update).
//
// Fixed mode (the default and the only one the game uses): every update steps by one time step,
// chosen from a target frame rate and two simulation speeds: speed = the speed at the lowest rate
// plus (the speed at 60 - that) x (fps - lowest) / (60 - lowest), step = 0.05 x speed. The rate
// is held to [minFPSAllowed, 60], so the step never turns negative.
// Adaptive mode (`useFRIM`): the step follows the eased real frame time.
class FRIMPhysics : public platform::GameObject {
public:
    static constexpr double BASE_TIME_STEP = 0.05;
    static constexpr int MAX_FPS = 60;
    // Fixed mode's iteration counts (the adaptive counts at 60 frames per second).
    static constexpr int FIXED_VELOCITY_ITERATIONS = 8;
    static constexpr int FIXED_POSITION_ITERATIONS = 8;

    explicit FRIMPhysics(std::string name, int targetFps = 60, double simSpeedAtMaxFps = 0.5,
                         double simSpeedAtMinFps = 1.0, const platform::Value& params = {});
    ~FRIMPhysics() override;

    void update(double timeDelta) override;
    void destroy() override;

    // Sets the fixed-mode speed and step from a frame rate; in fixed mode also the time step.
    void updateNonFrimTargetFps(int fps);

    bool useFRIM() const { return _useFRIM; }
    // Switching it off puts the fixed-mode step back.
    void setUseFRIM(bool value);

    void setGravity(double x, double y);
    platform::PhysVec2 gravity() const { return _space->gravity(); }

    // The step of the next update, seconds.
    double timeStep() const { return _timeStep; }
    void setTimeStep(double step) { _timeStep = step; }

    double currentSimSpeed() const { return _currentSimSpeed; }
    double simSpeedAtMaxFps() const { return _simSpeedAtMaxFps; }
    void setSimSpeedAtMaxFps(double v);
    double simSpeedAtMinFps() const { return _simSpeedAtMinFps; }
    void setSimSpeedAtMinFps(double v);
    int minFPSAllowed() const { return _minFPSAllowed; }
    void setMinFPSAllowed(int v);

    double nonFrimSimSpeed() const { return _nonFrimSimSpeed; }
    double nonFrimTimeStep() const { return _nonFrimTimeStep; }
    double timeDeltaAtMaxFps() const { return _timeDeltaAtMaxFps; }
    double timeDeltaAtMinFps() const { return _timeDeltaAtMinFps; }
    // Adaptive mode: the eased frame time of the latest update (1/60 before any).
    double easedTimeDelta() const { return _easedTimeDelta; }
    // Iterations of the latest step.
    int lastVelocityIterations() const { return _lastVelocityIterations; }
    int lastPositionIterations() const { return _lastPositionIterations; }

    int velocityIterationsPerSecond = 480;
    int positionIterationsPerSecond = 480;

    platform::Space& space() { return *_space; }
    const platform::Space& space() const { return *_space; }

    // Physics objects that joined this space; their positions are refreshed after every step.
    void registerObject(const std::shared_ptr<PhysicsObject>& object);

private:
    void recomputeDerived();
    void step(double dt, int velocityIterations, int positionIterations);
    void syncObjects();

    std::unique_ptr<platform::Space> _space;
    platform::Connection _preContactRule;
    struct Registered {
        std::weak_ptr<PhysicsObject> ref;
        PhysicsObject* object = nullptr;
    };
    std::vector<Registered> _objects;

    bool _useFRIM = false;
    double _targetTimeDelta = 1.0 / 60.0;
    double _baseTimeStep = BASE_TIME_STEP;
    int _minFPSAllowed = 30;
    double _simSpeedAtMaxFps;
    double _simSpeedAtMinFps;
    double _timeDeltaAtMaxFps = 0;
    double _timeDeltaAtMinFps = 0;
    double _simSpeedDelta = 0;
    double _currentSimSpeed = 0;
    double _nonFrimSimSpeed = 0;
    double _nonFrimTimeStep = 0;
    double _easedTimeDelta = 1.0 / 60.0;
    double _timeFactor;
    double _timeStep = 0;
    int _lastVelocityIterations = 0;
    int _lastPositionIterations = 0;
};

using FRIMPhysicsPtr = std::shared_ptr<FRIMPhysics>;

} // namespace veske
