/*
 * Wraps a Box2D body so that callers work in pixels and degrees while the world runs in metres and
 * radians. Construction builds the Box2D body and its fixtures, each fixture pointing to a record
 * that leads back to this object. Changes Box2D refuses during a step are queued in the shared
 * core and replayed later through a weak reference. The Box2D pointer shows whether the body is
 * live: once it is null, motion getters answer from a snapshot and setters do nothing. Teardown
 * goes through immediate destruction, burial during a step, or detaching from the world.
 */
#include "platform/physics/Body.hpp"

#include "platform/physics/PhysicsUnits.hpp"
#include "platform/physics/SpaceCore.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace platform {

namespace {

// For lengths and velocities only. Impulses also carry mass, so they have conversions of their
// own.
b2Vec2 toB2(PhysVec2 p) {
    return {PhysicsUnits::toMetres(p.x), PhysicsUnits::toMetres(p.y)};
}
PhysVec2 fromB2(const b2Vec2& v) {
    return {PhysicsUnits::toPixels(v.x), PhysicsUnits::toPixels(v.y)};
}

b2BodyType toB2(BodyType t) {
    switch (t) {
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Dynamic:
        return b2_dynamicBody;
    }
    // A value outside the enumerators becomes a static body.
    return b2_staticBody;
}

} // namespace

Body::Body(Key, std::shared_ptr<detail::SpaceCore> core, const BodyDef& def, std::uint64_t id)
    : _core(core), _id(id), _type(def.type), _shapes(def.shapes), _tags(def.callbackTags), _userData(def.userData) {
    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = toB2(def.position);
    bd.angle = PhysicsUnits::toRadians(def.angle);
    bd.linearVelocity =
        b2Vec2(PhysicsUnits::toMetres(def.linearVelocity.x), PhysicsUnits::toMetres(def.linearVelocity.y));
    bd.angularVelocity = PhysicsUnits::toRadians(def.angularVelocity);
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.gravityScale = def.gravityScale;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    // The body stays awake even when at rest.
    bd.allowSleep = false;
    // Lets code holding only the b2Body get back to this object, so the pointer must be cleared if
    // this object dies first.
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // Box2D creates bodies only while the world is unlocked, so construction must not happen
    // during a step.
    _body = core->world.CreateBody(&bd);
    createFixtures(_shapes, _fixtures);
    // The core stores a raw pointer; destroyNow() and the mid-step branch of the destructor take
    // it out again.
    core->bodies.insert(this);
}

Body::~Body() {
    if (_destroyed || !_body) {
        return;
    }
    // The reference is weak, so a body does not keep its space alive. With the core gone, the
    // world that owned the b2Body is gone too.
    auto core = _core.lock();
    if (!core) {
        return;
    }
    if (core->locked()) {
        // Box2D cannot remove it mid-step; the space does when the step ends.
        for (auto& f : _fixtures) {
            // The records outlive this object: they take its user data along and lose their
            // pointer to it, so the rest of the step cannot reach a dead Body.
            f.record->userData = _userData;
            f.record->body = nullptr;
        }
        _body->GetUserData().pointer = 0;
        core->bodies.erase(this);
        // The core takes over the records together with the b2Body, because the fixtures still
        // point to them.
        core->bury(_body, _id, std::move(_fixtures));
        _body = nullptr;
        return;
    }
    // The partners' ends wait for the next delivery: no listener runs inside a destructor.
    destroyNow();
}

void Body::createFixtures(const std::vector<ShapeDef>& shapes, std::vector<Fixture>& out) {
    for (const ShapeDef& s : shapes) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        // Box and Polygon both fill polygon; only Circle redirects the pointer. CreateFixture
        // clones the shape, so these locals can end with the iteration.
        b2Shape* shape = &polygon;
        switch (s.kind) {
        case ShapeDef::Kind::Circle:
            circle.m_radius = PhysicsUnits::toMetres(s.radius);
            circle.m_p = toB2(s.offset);
            shape = &circle;
            break;
        case ShapeDef::Kind::Box:
            // SetAsBox takes half extents: a width of 40 px is passed as 20 px in metres.
            polygon.SetAsBox(PhysicsUnits::toMetres(s.width * 0.5f), PhysicsUnits::toMetres(s.height * 0.5f),
                             toB2(s.offset), PhysicsUnits::toRadians(s.angle));
            break;
        case ShapeDef::Kind::Polygon: {
            // Box2D's limit on vertices sizes this array, so a polygon may bring at most that many
            // points.
            b2Vec2 pts[b2_maxPolygonVertices];
            const int n = static_cast<int>(s.points.size());
            for (int i = 0; i < n; ++i) {
                pts[i] = toB2(s.points[i]);
            }
            polygon.Set(pts, n);
            break;
        }
        }
        auto record = std::make_unique<detail::FixtureRecord>();
        record->body = this;
        record->bodyId = _id;
        record->userData = _userData;
        record->tag = s.tag;

        b2FixtureDef fd;
        fd.shape = shape;
        fd.friction = s.material.friction;
        fd.restitution = s.material.elasticity;
        // The threshold is a speed, converted from px/s to m/s.
        fd.restitutionThreshold = PhysicsUnits::toMetres(s.material.restitutionThreshold);
        fd.density = s.material.density;
        fd.isSensor = s.sensor;
        fd.filter.categoryBits = s.filter.categoryBits;
        fd.filter.maskBits = s.filter.maskBits;
        fd.filter.groupIndex = 0;
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
        b2Fixture* f = _body->CreateFixture(&fd);
        // The fixture keeps a raw pointer to the record. The record is on the heap, so its address
        // holds when the vector grows or is moved.
        out.push_back(Fixture{f, std::move(record)});
    }
}

// Returns true when fn was queued, in which case the caller must return. False means nothing was
// run and the caller carries out the change itself.
template <class Fn> bool Body::deferIfLocked(Fn&& fn) {
    auto core = _core.lock();
    if (!core || !core->locked()) {
        return false;
    }
    // The weak reference does not prolong the body's life. A change is dropped if the body has
    // died or been destroyed before its turn, for instance by a destroy() queued earlier.
    core->deferred.push_back([w = weak_from_this(), fn = std::forward<Fn>(fn)]() mutable {
        if (auto b = w.lock(); b && !b->destroyed()) {
            fn(*b);
        }
    });
    return true;
}

void Body::snapshot() {
    // Without a b2Body there is nothing to read, and the values saved earlier must stay.
    if (!_body) {
        return;
    }
    _lastPosition = fromB2(_body->GetPosition());
    _lastAngle = PhysicsUnits::toDegrees(_body->GetAngle());
    _lastVelocity = fromB2(_body->GetLinearVelocity());
    _lastAngularVelocity = PhysicsUnits::toDegrees(_body->GetAngularVelocity());
}

void Body::destroyNow() {
    auto core = _core.lock();
    // Taken while the b2Body still exists, since the getters rely on it afterwards.
    snapshot();
    _destroyed = true;
    if (!core || !_body) {
        return;
    }
    core->forgetPendingEnds(_id);
    core->bodies.erase(this);
    b2Body* body = _body;
    // Cleared before DestroyBody, whose contact callbacks run inside the call: by then the getters
    // answer from the snapshot and setters are inert.
    _body = nullptr;
    // Box2D ends every touching contact here; the partners are told, this body is not.
    core->world.DestroyBody(body);
    // Only after DestroyBody, because the fixtures point to these records until then.
    _fixtures.clear();
}

// Lets go of the b2Body without destroying it, leaving that to its world. It must be called while
// the b2Body is still valid, as the snapshot reads from it.
void Body::detach() {
    snapshot();
    _destroyed = true;
    _body = nullptr;
    _fixtures.clear();
}

void Body::destroy() {
    if (_destroyed) {
        return;
    }
    auto core = _core.lock();
    if (!core || !_body) {
        _destroyed = true;
        return;
    }
    if (core->locked()) {
        // Calls destroy() again once the queue runs; until then destroyed() stays false and the
        // body takes part in the step. A second queued call finds it destroyed and returns.
        core->deferred.push_back([w = weak_from_this()] {
            if (auto b = w.lock()) {
                b->destroy();
            }
        });
        return;
    }
    destroyNow();
    // Gives the core the chance to deliver the ends that DestroyBody caused before this returns;
    // the destructor leaves this call out.
    core->flushIfIdle();
}

void Body::setType(BodyType type) {
    if (_destroyed) {
        return;
    }
    if (deferIfLocked([type](Body& b) { b.setType(type); })) {
        return;
    }
    _body->SetType(toB2(type));
    // Set after Box2D has changed, so type() gives the old type while the change is queued.
    _type = type;
}

PhysVec2 Body::position() const {
    return _body ? fromB2(_body->GetPosition()) : _lastPosition;
}

void Body::setPosition(PhysVec2 p) {
    if (_destroyed) {
        return;
    }
    if (deferIfLocked([p](Body& b) { b.setPosition(p); })) {
        return;
    }
    // SetTransform replaces both parts, so the angle is passed back in. For a queued call it is
    // read when the queue runs, which keeps the rotation the step produced.
    _body->SetTransform(toB2(p), _body->GetAngle());
}

float Body::angle() const {
    return _body ? PhysicsUnits::toDegrees(_body->GetAngle()) : _lastAngle;
}

void Body::setAngle(float degrees) {
    if (_destroyed) {
        return;
    }
    if (deferIfLocked([degrees](Body& b) { b.setAngle(degrees); })) {
        return;
    }
    _body->SetTransform(_body->GetPosition(), PhysicsUnits::toRadians(degrees));
}

void Body::setTransform(PhysVec2 p, float degrees) {
    if (_destroyed) {
        return;
    }
    if (deferIfLocked([p, degrees](Body& b) { b.setTransform(p, degrees); })) {
        return;
    }
    _body->SetTransform(toB2(p), PhysicsUnits::toRadians(degrees));
}

PhysVec2 Body::linearVelocity() const {
    return _body ? fromB2(_body->GetLinearVelocity()) : _lastVelocity;
}

void Body::setLinearVelocity(PhysVec2 v) {
    // Velocities may change during a step, so this is not queued. Box2D ignores it for static
    // bodies.
    if (_body) {
        _body->SetLinearVelocity(toB2(v));
    }
}

float Body::angularVelocity() const {
    return _body ? PhysicsUnits::toDegrees(_body->GetAngularVelocity()) : _lastAngularVelocity;
}

void Body::setAngularVelocity(float degreesPerSecond) {
    if (_body) {
        _body->SetAngularVelocity(PhysicsUnits::toRadians(degreesPerSecond));
    }
}

void Body::applyLinearImpulse(PhysVec2 impulse, PhysVec2 worldPoint) {
    if (_body) {
        // The impulse is converted as mass times speed, the point as a length. Applied away from
        // the centre of mass it also changes the spin. Box2D lets impulses act on dynamic bodies
        // only.
        _body->ApplyLinearImpulse(
            b2Vec2(PhysicsUnits::impulseToBox2D(impulse.x), PhysicsUnits::impulseToBox2D(impulse.y)), toB2(worldPoint),
            true);
    }
}

void Body::applyLinearImpulseToCenter(PhysVec2 impulse) {
    if (_body) {
        _body->ApplyLinearImpulseToCenter(
            b2Vec2(PhysicsUnits::impulseToBox2D(impulse.x), PhysicsUnits::impulseToBox2D(impulse.y)), true);
    }
}

void Body::applyAngularImpulse(float impulse) {
    if (_body) {
        _body->ApplyAngularImpulse(PhysicsUnits::angularImpulseToBox2D(impulse), true);
    }
}

float Body::mass() const {
    // Mass is not part of the snapshot, so a destroyed body reports 0; static and kinematic bodies
    // report 0 as well.
    return _body ? PhysicsUnits::massFromBox2D(_body->GetMass()) : 0.0f;
}

float Body::gravityScale() const {
    return _body ? _body->GetGravityScale() : 0.0f;
}

void Body::setGravityScale(float scale) {
    if (_body) {
        _body->SetGravityScale(scale);
    }
}

bool Body::bullet() const {
    return _body && _body->IsBullet();
}

void Body::setBullet(bool flag) {
    if (_body) {
        _body->SetBullet(flag);
    }
}

bool Body::fixedRotation() const {
    return _body && _body->IsFixedRotation();
}

void Body::setFixedRotation(bool flag) {
    if (_destroyed) {
        return;
    }
    if (deferIfLocked([flag](Body& b) { b.setFixedRotation(flag); })) {
        return;
    }
    _body->SetFixedRotation(flag);
}

PhysVec2 Body::worldToLocal(PhysVec2 worldPoint) const {
    if (!_body) {
        return worldPoint - _lastPosition;
    }
    return fromB2(_body->GetLocalPoint(toB2(worldPoint)));
}

PhysVec2 Body::localToWorld(PhysVec2 localPoint) const {
    if (!_body) {
        return localPoint + _lastPosition;
    }
    return fromB2(_body->GetWorldPoint(toB2(localPoint)));
}

void Body::setShapes(std::vector<ShapeDef> shapes) {
    // Checked before anything is queued or changed, so a bad shape throws to the caller and not
    // later when the queue runs.
    for (const auto& s : shapes) {
        s.validate();
    }
    if (_destroyed) {
        return;
    }
    // The lambda takes a copy, because shapes is still needed below when the call is not queued.
    if (deferIfLocked([shapes](Body& b) { b.setShapes(shapes); })) {
        return;
    }
    auto core = _core.lock();
    // The new fixtures exist before the old ones go; the space holds back the ends that removing the
    // old ones causes until the new ones had a step to touch.
    std::vector<Fixture> fresh;
    createFixtures(shapes, fresh);
    // Marks this body for the core while DestroyFixture reports the ends of the old contacts, and
    // is cleared as soon as the loop is over.
    core->reshaping = this;
    for (auto& f : _fixtures) {
        _body->DestroyFixture(f.fixture);
    }
    core->reshaping = nullptr;
    // The old records are freed here, after their fixtures are gone.
    _fixtures = std::move(fresh);
    _shapes = std::move(shapes);
}

void Body::setFilter(const Filter& filter) {
    if (_destroyed) {
        return;
    }
    if (deferIfLocked([filter](Body& b) { b.setFilter(filter); })) {
        return;
    }
    b2Filter f;
    f.categoryBits = filter.categoryBits;
    f.maskBits = filter.maskBits;
    f.groupIndex = 0;
    // One filter replaces whatever the individual shapes had. Box2D applies it to existing
    // contacts at the next step.
    for (auto& fx : _fixtures) {
        fx.fixture->SetFilterData(f);
    }
    // Keeps shapes() in line with the fixtures, so a caller that edits the list and passes it to
    // setShapes() does not bring the old filter back.
    for (auto& s : _shapes) {
        s.filter = filter;
    }
}

void Body::setFriction(float friction) {
    if (!_body) {
        return;
    }
    for (auto& fx : _fixtures) {
        fx.fixture->SetFriction(friction);
    }
    for (auto& s : _shapes) {
        s.material.friction = friction;
    }
    // Contacts mix the friction once when they start.
    for (b2ContactEdge* ce = _body->GetContactList(); ce; ce = ce->next) {
        ce->contact->ResetFriction();
    }
}

void Body::setElasticity(float elasticity) {
    if (!_body) {
        return;
    }
    for (auto& fx : _fixtures) {
        fx.fixture->SetRestitution(elasticity);
    }
    for (auto& s : _shapes) {
        s.material.elasticity = elasticity;
    }
    // Without the reset, pairs already in contact would go on bouncing with the old mix until they
    // part.
    for (b2ContactEdge* ce = _body->GetContactList(); ce; ce = ce->next) {
        ce->contact->ResetRestitution();
    }
}

} // namespace platform
