#pragma once

#include "platform/physics/BodyDef.hpp"
#include "platform/physics/ContactEvent.hpp"
#include "platform/physics/Filter.hpp"
#include "platform/physics/PhysVec2.hpp"
#include "platform/physics/ShapeDef.hpp"
#include "platform/signals/Signal.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace platform {

namespace detail {
class SpaceCore;
struct FixtureRecord;
} // namespace detail

// A rigid body of a Space, made by Space::createBody. Pixels, degrees and seconds throughout.
//
// - What Box2D forbids during a step (moving, retyping, reshaping, refiltering, destroying) is queued
//   when asked for from a pre-contact rule and done as soon as the step ends; getters keep showing the
//   old values until then.
// - destroy() removes the body from the space at once (outside a step) and tells every body it touched
//   (an end with otherDestroyed) before it returns. Dropping the last reference removes it too, but
//   the survivors hear it at the next delivery (after the next step) and see other == nullptr. A body
//   that outlives its space is inert.
// - Contact signals fire after the step, never inside it, so their listeners may destroy, move and
//   reshape bodies freely.
class Body : public std::enable_shared_from_this<Body> {
    struct Key {};

public:
    Body(Key, std::shared_ptr<detail::SpaceCore> core, const BodyDef& def, std::uint64_t id);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    std::uint64_t id() const { return _id; }
    BodyType type() const { return _type; }
    void setType(BodyType type);

    PhysVec2 position() const;
    void setPosition(PhysVec2 position);
    float angle() const; // degrees
    void setAngle(float degrees);
    void setTransform(PhysVec2 position, float degrees);

    PhysVec2 linearVelocity() const; // px/s
    void setLinearVelocity(PhysVec2 velocity);
    float angularVelocity() const; // degrees/s
    void setAngularVelocity(float degreesPerSecond);
    // Impulses in mass x px/s (mass = density x px^2, see PhysicsUnits).
    void applyLinearImpulse(PhysVec2 impulse, PhysVec2 worldPoint);
    void applyLinearImpulseToCenter(PhysVec2 impulse);
    // Moment of inertia (mass x px^2) x degrees/s.
    void applyAngularImpulse(float impulse);
    float mass() const;

    float gravityScale() const;
    void setGravityScale(float scale);
    bool bullet() const;
    void setBullet(bool flag);
    bool fixedRotation() const;
    void setFixedRotation(bool flag);

    PhysVec2 worldToLocal(PhysVec2 worldPoint) const;
    PhysVec2 localToWorld(PhysVec2 localPoint) const;

    const std::vector<ShapeDef>& shapes() const { return _shapes; }
    // Replaces the shapes (a resize, typically). Contacts that go on with the new shapes (the puck
    // growing inside a goal sensor) report neither an end nor a new begin. Throws ArgumentError for a
    // bad shape before anything changes.
    void setShapes(std::vector<ShapeDef> shapes);
    void setFilter(const Filter& filter);
    // Applied to every shape and to the contacts already touching.
    void setFriction(float friction);
    void setElasticity(float elasticity);

    CallbackTags callbackTags() const { return _tags; }
    void setCallbackTags(CallbackTags tags) { _tags = tags; }
    void addCallbackTags(CallbackTags tags) { _tags |= tags; }
    void* userData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

    void destroy();
    bool destroyed() const { return _destroyed; }

    Signal<const ContactEvent&> onBeginContact;
    Signal<const ContactEvent&> onEndContact;

private:
    friend class Space;
    friend class detail::SpaceCore;

    struct Fixture {
        b2Fixture* fixture = nullptr;
        std::unique_ptr<detail::FixtureRecord> record;
    };

    // Runs fn now, or when the step ends if the world is locked.
    template <class Fn> bool deferIfLocked(Fn&& fn);
    void createFixtures(const std::vector<ShapeDef>& shapes, std::vector<Fixture>& out);
    void destroyNow();
    void snapshot();
    void detach();

    std::weak_ptr<detail::SpaceCore> _core;
    b2Body* _body = nullptr;
    std::uint64_t _id;
    BodyType _type;
    std::vector<ShapeDef> _shapes;
    std::vector<Fixture> _fixtures;
    CallbackTags _tags;
    void* _userData;
    bool _destroyed = false;
    // What the getters return once the body is gone.
    PhysVec2 _lastPosition{};
    float _lastAngle = 0.0f;
    PhysVec2 _lastVelocity{};
    float _lastAngularVelocity = 0.0f;
};

} // namespace platform
