#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/physics/PhysVec2.hpp"

namespace veske {

// What a projectile offers to have its picture welded onto a GamePhysicsObject.
class IProjectile {
public:
    virtual ~IProjectile() = default;
    virtual platform::DisplayObjectPtr getStickyGraphic() = 0;
    // Degrees.
    virtual double getRotation() const = 0;
    // World coordinates.
    virtual platform::PhysVec2 getPosition() const = 0;
    virtual platform::PhysVec2 getVelocity() const = 0;
    virtual bool isStuckToBody() const = 0;
    virtual void setStuckToBody(bool value) = 0;
    virtual bool isSticky() const = 0;
    virtual void setSticky(bool value) = 0;
    virtual double stickyTreshold() const = 0;
    virtual void remove() = 0;
};

} // namespace veske
