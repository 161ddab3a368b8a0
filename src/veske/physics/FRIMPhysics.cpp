#include "veske/physics/FRIMPhysics.hpp"

#include "veske/physics/PhysicsObject.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

namespace {
// The derived values are measured against this frame time, not the latest adaptive one.
constexpr double TARGET_TIME_DELTA = 1.0 / 60.0;
} // namespace

FRIMPhysics::FRIMPhysics(std::string name, int targetFps, double simSpeedAtMaxFps, double simSpeedAtMinFps,
                         const platform::Value& params)
    : platform::GameObject(std::move(name), params), _space(std::make_unique<platform::Space>()),
      _simSpeedAtMaxFps(simSpeedAtMaxFps), _simSpeedAtMinFps(simSpeedAtMinFps),
      _timeFactor(BASE_TIME_STEP * 30) {
    setUpdateCallEnabled(true);
    setVisible(false);
    recomputeDerived();
    updateNonFrimTargetFps(targetFps);
    // The objects' own pre-contact hooks; asked at every step, as the hooks may look at anything.
    _preContactRule = _space->addPreContactRule(
        PhysicsObject::PRE_CONTACT_CB, ~platform::CallbackTags{0},
        [](const platform::PreContact& contact) {
            auto* self = dynamic_cast<PhysicsObject*>(PhysicsObject::objectOf(&contact.self()));
            return self == nullptr || !self->preContactCallEnabled() || self->handlePreContact(contact);
        },
        false);
}

FRIMPhysics::~FRIMPhysics() {
    _preContactRule.disconnect();
}

void FRIMPhysics::recomputeDerived() {
    _timeDeltaAtMaxFps = TARGET_TIME_DELTA / _simSpeedAtMinFps;
    _timeDeltaAtMinFps = TARGET_TIME_DELTA / _simSpeedAtMaxFps;
    _simSpeedDelta = _simSpeedAtMaxFps / TARGET_TIME_DELTA;
    _nonFrimTimeStep = _baseTimeStep * _simSpeedAtMaxFps;
}

void FRIMPhysics::updateNonFrimTargetFps(int fps) {
    const int f = std::clamp(fps, _minFPSAllowed, MAX_FPS);
    const double span = MAX_FPS - _minFPSAllowed;
    const double t = span > 0 ? (f - _minFPSAllowed) / span : 1.0;
    _nonFrimSimSpeed = _simSpeedAtMinFps + (_simSpeedAtMaxFps - _simSpeedAtMinFps) * t;
    _nonFrimTimeStep = _baseTimeStep * _nonFrimSimSpeed;
    if (!_useFRIM) {
        _timeStep = _nonFrimTimeStep;
    }
}

void FRIMPhysics::setUseFRIM(bool value) {
    _useFRIM = value;
    if (!value) {
        _timeStep = _nonFrimTimeStep;
    }
}

void FRIMPhysics::setSimSpeedAtMaxFps(double v) {
    _simSpeedAtMaxFps = v;
    recomputeDerived();
}

void FRIMPhysics::setSimSpeedAtMinFps(double v) {
    _simSpeedAtMinFps = v;
    recomputeDerived();
}

void FRIMPhysics::setMinFPSAllowed(int v) {
    _minFPSAllowed = std::clamp(v, 1, MAX_FPS);
    recomputeDerived();
}

void FRIMPhysics::setGravity(double x, double y) {
    _space->setGravity({static_cast<float>(x), static_cast<float>(y)});
}

void FRIMPhysics::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    if (!_useFRIM) {
        step(_timeStep, FIXED_VELOCITY_ITERATIONS, FIXED_POSITION_ITERATIONS);
        return;
    }
    _targetTimeDelta = std::clamp(timeDelta, _timeDeltaAtMaxFps, _timeDeltaAtMinFps);
    _easedTimeDelta += (_targetTimeDelta - _easedTimeDelta) * 0.3;
    _currentSimSpeed = _easedTimeDelta * _simSpeedDelta;
    _timeStep = _easedTimeDelta * _timeFactor;
    step(_timeStep, static_cast<int>(std::ceil(velocityIterationsPerSecond * _easedTimeDelta - 1e-9)),
         static_cast<int>(std::ceil(positionIterationsPerSecond * _easedTimeDelta - 1e-9)));
}

void FRIMPhysics::step(double dt, int velocityIterations, int positionIterations) {
    _lastVelocityIterations = velocityIterations;
    _lastPositionIterations = positionIterations;
    if (!(dt > 0.0)) {
        return;
    }
    _space->step(static_cast<float>(dt), std::max(1, velocityIterations), std::max(1, positionIterations));
    syncObjects();
}

void FRIMPhysics::registerObject(const std::shared_ptr<PhysicsObject>& object) {
    if (object) {
        _objects.push_back({object, object.get()});
    }
}

void FRIMPhysics::syncObjects() {
    // One pass: each object is synced if it is alive with a body, dropped if not. By index, without
    // a copy: an object registered meanwhile is appended and synced next time. Syncing runs no code
    // of the object's own, so a live object is read through its address, without a reference.
    const std::size_t count = _objects.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count && i < _objects.size(); ++i) {
        PhysicsObject* o = _objects[i].ref.expired() ? nullptr : _objects[i].object;
        if (o == nullptr || o->destroyed() || o->body() == nullptr) {
            continue;
        }
        o->syncFromBody();
        if (kept != i) {
            _objects[kept] = std::move(_objects[i]);
        }
        ++kept;
    }
    // Whatever was appended during the pass moves up behind the kept ones.
    if (kept != count) {
        const std::size_t appended = _objects.size() > count ? _objects.size() - count : 0;
        for (std::size_t j = 0; j < appended; ++j) {
            _objects[kept + j] = std::move(_objects[count + j]);
        }
        _objects.resize(kept + appended);
    }
}

void FRIMPhysics::destroy() {
    // The space itself stays until the last holder lets go: bodies of objects destroyed after this
    // one are removed from a live world.
    _objects.clear();
    platform::GameObject::destroy();
}

} // namespace veske
