#pragma once

#include "platform/physics/PhysVec2.hpp"

#include <functional>

class b2Contact;

namespace platform {

class Body;

// One solid contact as a pre-contact rule sees it, from the side of the body that carries the rule's
// first tag. Valid only during the call: the space is in the middle of a step, so the rule must not
// change the world (what it changes anyway is queued until the step ends).
class PreContact {
public:
    PreContact(b2Contact* contact, Body& self, Body& other, bool selfIsA, int selfShapeTag, int otherShapeTag)
        : _contact(contact), _self(self), _other(other), _selfIsA(selfIsA), _selfShapeTag(selfShapeTag),
          _otherShapeTag(otherShapeTag) {}

    Body& self() const { return _self; }
    Body& other() const { return _other; }
    int selfShapeTag() const { return _selfShapeTag; }
    int otherShapeTag() const { return _otherShapeTag; }
    // Unit normal pointing from self towards other.
    PhysVec2 normal() const;
    int pointCount() const;
    PhysVec2 point(int index) const; // pixels
    // For this contact in this step only.
    void setFriction(float friction) const;
    void setElasticity(float elasticity) const;

private:
    b2Contact* _contact;
    Body& _self;
    Body& _other;
    bool _selfIsA;
    int _selfShapeTag;
    int _otherShapeTag;
};

// Returns false to switch the contact off for this step (the bodies pass through each other).
using PreContactRule = std::function<bool(const PreContact&)>;

} // namespace platform
