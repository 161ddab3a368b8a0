#pragma once

#include "platform/physics/Body.hpp"
#include "platform/physics/BodyDef.hpp"
#include "platform/physics/DebugDrawSink.hpp"
#include "platform/physics/PreContact.hpp"
#include "platform/physics/SpaceDef.hpp"
#include "platform/signals/Connection.hpp"

#include <memory>

namespace platform {

namespace detail {
class SpaceCore;
}

// The rigid-body space: a Box2D world seen in pixels and degrees with y pointing down.
//
// Contacts: Box2D reports shape pairs from inside the step. The space counts touching shape pairs per
// pair of bodies and, once the step is over, tells both bodies (onBeginContact / onEndContact) when a
// count leaves or reaches zero, each from its own side. A solid pair begins only after a step in which
// the pre-contact rules let it through; an end follows only a begin. Nothing sleeps.
class Space {
public:
    explicit Space(const SpaceDef& def = {});
    ~Space();
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    // Throws ArgumentError for a bad shape, IllegalOperationError from inside a pre-contact rule.
    std::shared_ptr<Body> createBody(const BodyDef& def);

    // Advances by dt seconds, then delivers the contact events of the step.
    void step(float dt);
    void step(float dt, int velocityIterations, int positionIterations);

    PhysVec2 gravity() const;
    void setGravity(PhysVec2 gravity);
    bool locked() const;
    std::size_t bodyCount() const;

    // Asks rule about every solid contact between a body with one of selfTags and a body with one of
    // otherTags (self is the first); a false answer lets the two shapes pass through each other.
    // A pure rule (its answer depends only on how the contact started) is asked once, at the first
    // step the two shapes touch, and its answer holds until they part: a puck let through a
    // character's back is not caught halfway. Other rules are asked at every step.
    // Rules run inside the step: they decide and must change nothing else.
    Connection addPreContactRule(CallbackTags selfTags, CallbackTags otherTags, PreContactRule rule, bool pure = true);

    // Sends the outline of every shape to the sink, in pixels.
    void debugDraw(DebugDrawSink& sink) const;

private:
    std::shared_ptr<detail::SpaceCore> _core;
};

} // namespace platform
