#pragma once

#include "platform/framework/GameObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/BodyDef.hpp"
#include "platform/physics/ContactEvent.hpp"
#include "platform/physics/Material.hpp"
#include "platform/physics/PreContact.hpp"
#include "platform/physics/ShapeDef.hpp"
#include "platform/signals/Connection.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {

class FRIMPhysics;

// A game object with one rigid body in its level's physics space. The body is built when the object
// is added to a state that holds a physics space object (FRIMPhysics), by overridable steps in this
// order: defineBody (type), createBody (position, angle, owner), createMaterial, createShape,
// createFilter, createConstraint (the body joins the space with every shape).
//
// Until the body exists, x, y and rotation are stored values; afterwards setting them moves the
// body, and after every step the object takes its position and rotation from the body. Contacts
// reach handleBeginContact / handleEndContact (after the step, so handlers may kill, move and
// reshape freely) while their flags are set, and handlePreContact (inside the step: decide only)
// while preContactCallEnabled is set.
class PhysicsObject : public platform::GameObject {
public:
    // Callback tags: every body of the framework carries the first; the second routes pre-contacts
    // to the object's handlePreContact. Game rules use bits from 8 up.
    static constexpr platform::CallbackTags PHYSICS_OBJECT_CB = 1u << 0;
    static constexpr platform::CallbackTags PRE_CONTACT_CB = 1u << 1;
    // The framework's collision category "Level".
    static constexpr std::uint32_t LEVEL_CATEGORY = 1;
    static constexpr std::uint32_t ALL_CATEGORIES = 0xFFFFFFFFu;

    explicit PhysicsObject(std::string name, const platform::Value& params = {});
    ~PhysicsObject() override;

    void setX(double v) override;
    void setY(double v) override;
    void setRotation(double degrees) override;

    // The body, once built.
    platform::Body* body() const { return _body.get(); }
    const std::shared_ptr<platform::Body>& getBody() const { return _body; }
    // The physics space object the body lives in (none before the body is built or once destroyed).
    std::shared_ptr<FRIMPhysics> physics() const { return _physics.lock(); }

    // The body's live position (the stored one before the body exists).
    platform::PhysVec2 position() const;
    platform::PhysVec2 velocity() const;
    void setVelocity(platform::PhysVec2 v);

    platform::BodyType bodyType() const { return _bodyType; }
    const platform::Material& material() const { return _material; }

    bool beginContactCallEnabled() const { return _beginContactCallEnabled; }
    void setBeginContactCallEnabled(bool v) { _beginContactCallEnabled = v; }
    bool endContactCallEnabled() const { return _endContactCallEnabled; }
    void setEndContactCallEnabled(bool v) { _endContactCallEnabled = v; }
    bool preContactCallEnabled() const { return _preContactCallEnabled; }
    void setPreContactCallEnabled(bool v);

    // Builds the body in the state's physics space. IllegalOperationError when the state holds no
    // physics space object (nothing is built then).
    virtual void addPhysics();
    // Removes the body from the space; the object stays where it was.
    void destroy() override;

    // Takes position and rotation from the body (the physics space object calls it after each step).
    void syncFromBody();

    // The game object that owns a body of the framework, or nullptr for any other body.
    static platform::GameObject* objectOf(const platform::Body* body);
    // The other side of a contact as a game object (nullptr when it is none of ours or is gone).
    static platform::GameObject* otherObject(const platform::ContactEvent& event);

protected:
    friend class FRIMPhysics;

    void handleAddedToState() override;

    virtual void defineBody();
    virtual void createBody();
    virtual void createMaterial();
    virtual void createShape();
    virtual void createFilter();
    virtual void createConstraint();

    // True accepts the contact (the default); false lets the two shapes pass through each other.
    virtual bool handlePreContact(const platform::PreContact& contact);
    virtual void handleBeginContact(const platform::ContactEvent& contact);
    virtual void handleEndContact(const platform::ContactEvent& contact);

    // The shapes made so far (createShape and createFilter work on them before the body exists).
    std::vector<platform::ShapeDef>& pendingShapes() { return _shapes; }
    void addShape(const platform::ShapeDef& shape);
    // Moves every shape made so far by d (body coordinates).
    void translateShapes(platform::PhysVec2 d);
    // Gives every shape the filter; sensor shapes get `sensor` set.
    void applyFilter(std::uint32_t group, std::uint32_t mask, std::optional<bool> sensor = std::nullopt);

    platform::BodyType _bodyType = platform::BodyType::Dynamic;
    platform::BodyDef _bodyDef;
    platform::Material _material;
    std::vector<platform::ShapeDef> _shapes;

private:
    std::shared_ptr<platform::Body> _body;
    std::weak_ptr<FRIMPhysics> _physics;
    platform::ConnectionBag _contactConnections;
    bool _beginContactCallEnabled = false;
    bool _endContactCallEnabled = false;
    bool _preContactCallEnabled = false;
};

using PhysicsObjectPtr = std::shared_ptr<PhysicsObject>;

} // namespace veske
