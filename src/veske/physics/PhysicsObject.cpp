/*
 * Ties a game object to a rigid body. The build steps gather a body definition, a material and a
 * list of shapes in members, and only the last step turns them into a body, listens to its
 * contacts and registers with the physics space object. From then on values flow both ways: the
 * setters write to the object and the body, while the sync after a step copies the body's state
 * back through the base class setters.
 */
#include "veske/physics/PhysicsObject.hpp"

#include "platform/error/Error.hpp"
#include "platform/framework/State.hpp"
#include "veske/physics/FRIMPhysics.hpp"

namespace veske {

PhysicsObject::PhysicsObject(std::string name, const platform::Value& params)
    : platform::GameObject(std::move(name), params) {}

PhysicsObject::~PhysicsObject() {
    _contactConnections.clear();
}

void PhysicsObject::handleAddedToState() {
    addPhysics();
}

void PhysicsObject::addPhysics() {
    // A second call while the body exists changes nothing, so shapes and contact handlers are not
    // doubled.
    if (_body) {
        return;
    }
    platform::State* owner = state();
    std::shared_ptr<FRIMPhysics> space = owner ? owner->getFirstObjectByType<FRIMPhysics>() : nullptr;
    if (!space) {
        throw platform::IllegalOperationError("Cannot create \"" + name() +
                                              "\": a physics space object must be added to the state first.");
    }
    _physics = space;
    _shapes.clear();
    try {
        defineBody();
        createBody();
        createMaterial();
        createShape();
        createFilter();
        createConstraint();
    } catch (...) {
        // If a step throws, the space link and the gathered shapes are dropped, and the caller
        // still receives the exception.
        _physics.reset();
        _shapes.clear();
        throw;
    }
}

void PhysicsObject::defineBody() {
    _bodyType = platform::BodyType::Dynamic;
}

void PhysicsObject::createBody() {
    _bodyDef = platform::BodyDef{};
    _bodyDef.type = _bodyType;
    _bodyDef.position = {static_cast<float>(x()), static_cast<float>(y())};
    _bodyDef.angle = static_cast<float>(rotation());
    // The pointer is stored as a GameObject because objectOf casts it back to exactly that type.
    _bodyDef.userData = static_cast<platform::GameObject*>(this);
}

void PhysicsObject::createMaterial() {
    _material = platform::Material{};
}

void PhysicsObject::createShape() {
    if (radius() > 0) {
        // The shape takes the material at this point, so createMaterial has to run earlier. A
        // radius of zero or less selects the box.
        addShape(platform::ShapeDef::circle(static_cast<float>(radius())).withMaterial(_material));
    } else {
        addShape(platform::ShapeDef::box(static_cast<float>(width()), static_cast<float>(height()))
                     .withMaterial(_material));
    }
}

void PhysicsObject::createFilter() {
    applyFilter(LEVEL_CATEGORY, ALL_CATEGORIES);
}

void PhysicsObject::createConstraint() {
    auto space = _physics.lock();
    if (!space) {
        return;
    }
    // Shapes enter the definition only here, because createShape and createFilter work on the
    // separate list until now.
    _bodyDef.shapes = _shapes;
    // The tags are added with OR, so bits an override put into the definition survive. A
    // pre-contact flag set before the body existed also takes effect here: the two framework bits
    // give 1 | 2 = 3.
    _bodyDef.callbackTags |= PHYSICS_OBJECT_CB | (_preContactCallEnabled ? PRE_CONTACT_CB : 0);
    _body = space->space().createBody(_bodyDef);
    // The handler captures a plain this pointer, so its connection must be cut before the object
    // goes. The flag is read at each event, so switching it needs no reconnecting.
    _contactConnections += _body->onBeginContact.add([this](const platform::ContactEvent& e) {
        if (_beginContactCallEnabled && !destroyed()) {
            handleBeginContact(e);
        }
    });
    _contactConnections += _body->onEndContact.add([this](const platform::ContactEvent& e) {
        if (_endContactCallEnabled && !destroyed()) {
            handleEndContact(e);
        }
    });
    // shared_from_this requires that a shared_ptr already owns the object.
    space->registerObject(std::static_pointer_cast<PhysicsObject>(shared_from_this()));
}

void PhysicsObject::addShape(const platform::ShapeDef& shape) {
    _shapes.push_back(shape);
}

void PhysicsObject::translateShapes(platform::PhysVec2 d) {
    for (auto& s : _shapes) {
        s = s.translated(d);
    }
}

// Changes the gathered list only; a definition already filled by createConstraint holds its own
// copy. Without a sensor value each shape keeps its flag, while an explicit false clears it.
void PhysicsObject::applyFilter(std::uint32_t group, std::uint32_t mask, std::optional<bool> sensor) {
    for (auto& s : _shapes) {
        s.filter = platform::Filter::of(group, mask);
        if (sensor) {
            s.sensor = *sensor;
        }
    }
}

bool PhysicsObject::handlePreContact(const platform::PreContact&) {
    return true;
}
void PhysicsObject::handleBeginContact(const platform::ContactEvent&) {}
void PhysicsObject::handleEndContact(const platform::ContactEvent&) {}

void PhysicsObject::setPreContactCallEnabled(bool v) {
    _preContactCallEnabled = v;
    if (_body) {
        platform::CallbackTags tags = _body->callbackTags();
        // Only the pre-contact bit changes: tags 3 switched off become 3 & ~2 = 1, so the body
        // still counts as a framework body.
        _body->setCallbackTags(v ? (tags | PRE_CONTACT_CB) : (tags & ~PRE_CONTACT_CB));
    }
}

void PhysicsObject::setX(double v) {
    platform::GameObject::setX(v);
    if (_body) {
        // The other coordinate comes from the body, since the stored one may be older than the
        // latest step.
        _body->setPosition({static_cast<float>(v), _body->position().y});
    }
}

void PhysicsObject::setY(double v) {
    platform::GameObject::setY(v);
    if (_body) {
        _body->setPosition({_body->position().x, static_cast<float>(v)});
    }
}

void PhysicsObject::setRotation(double degrees) {
    platform::GameObject::setRotation(degrees);
    if (_body) {
        _body->setAngle(static_cast<float>(degrees));
    }
}

platform::PhysVec2 PhysicsObject::position() const {
    if (_body) {
        return _body->position();
    }
    return {static_cast<float>(x()), static_cast<float>(y())};
}

platform::PhysVec2 PhysicsObject::velocity() const {
    return _body ? _body->linearVelocity() : platform::PhysVec2{};
}

void PhysicsObject::setVelocity(platform::PhysVec2 v) {
    if (_body) {
        _body->setLinearVelocity(v);
    }
}

void PhysicsObject::syncFromBody() {
    if (!_body || _body->destroyed()) {
        return;
    }
    platform::PhysVec2 p = _body->position();
    // The base setters are named explicitly, as this class's own would write the values back into
    // the body.
    platform::GameObject::setX(p.x);
    platform::GameObject::setY(p.y);
    platform::GameObject::setRotation(_body->angle());
}

void PhysicsObject::destroy() {
    // Handlers are disconnected first, so removing the body cannot call back into an object that
    // is ending.
    _contactConnections.clear();
    if (_body) {
        // Keep where the body was: followers may read the position while they end themselves.
        syncFromBody();
        // Emptying the member first means body() already returns null while the body is being
        // destroyed.
        std::shared_ptr<platform::Body> body = std::move(_body);
        body->destroy();
        // Others may still share the body; with its user data cleared, objectOf gives them null
        // instead of a stale pointer.
        body->setUserData(nullptr);
    }
    _physics.reset();
    _shapes.clear();
    platform::GameObject::destroy();
}

platform::GameObject* PhysicsObject::objectOf(const platform::Body* body) {
    // The tag is checked before the cast because an untagged body's user data may be something
    // else entirely.
    if (body == nullptr || (body->callbackTags() & PHYSICS_OBJECT_CB) == 0) {
        return nullptr;
    }
    return static_cast<platform::GameObject*>(body->userData());
}

platform::GameObject* PhysicsObject::otherObject(const platform::ContactEvent& event) {
    if (event.other == nullptr) {
        return nullptr;
    }
    return objectOf(event.other);
}

} // namespace veske
