/*
 * Answers a pre-contact rule's questions from the live Box2D contact, converting to pixels and to
 * self's side, and writes its friction and elasticity overrides straight into that contact.
 */
#include "platform/physics/PreContact.hpp"

#include "platform/physics/PhysicsUnits.hpp"

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>

namespace platform {

PhysVec2 PreContact::normal() const {
    b2WorldManifold wm;
    _contact->GetWorldManifold(&wm);
    // Box2D's normal runs from fixture A to B, so it is flipped when self is B: (1, 0) becomes
    // (-1, 0).
    PhysVec2 n{wm.normal.x, wm.normal.y};
    return _selfIsA ? n : -n;
}

int PreContact::pointCount() const {
    return _contact->GetManifold()->pointCount;
}

PhysVec2 PreContact::point(int index) const {
    if (index < 0 || index >= pointCount()) {
        return {};
    }
    b2WorldManifold wm;
    _contact->GetWorldManifold(&wm);
    return {PhysicsUnits::toPixels(wm.points[index].x), PhysicsUnits::toPixels(wm.points[index].y)};
}

void PreContact::setFriction(float friction) const {
    _contact->SetFriction(friction);
}

void PreContact::setElasticity(float elasticity) const {
    _contact->SetRestitution(elasticity);
}

} // namespace platform
