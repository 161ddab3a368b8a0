#pragma once

#include "platform/display/Point.hpp"
#include "platform/framework/GameObject.hpp"
#include "veske/objects/PositionHandle.hpp"

#include <memory>

namespace veske {

// An art object that places itself every frame on a target (a game object, a display object or a
// point), plus an optional offset, approached by an optional per-axis easing that works per update
// (0.2 closes a fifth of the distance each frame), optionally turned like the target. Offset and
// easing are held by reference: their owner may change them (or tween them) at any time.
//
// A target that is killed or gone ends the follower (killWithTarget): it sets its own kill flag and
// still places itself in that update; without killWithTarget it keeps to the last known place.
class ArtFollower : public platform::GameObject {
public:
    explicit ArtFollower(std::string name, const platform::Value& params = {});

    const PositionHandle& target() const { return _target; }
    // A target with a position is followed at once (one update with time 0); anything else clears
    // the target and stops the follower's updates.
    void setTarget(const PositionHandle& target);
    void clearTarget() { setTarget(PositionHandle()); }

    const std::shared_ptr<platform::Point>& easing() const { return _easing; }
    void setEasing(std::shared_ptr<platform::Point> easing) { _easing = std::move(easing); }
    const std::shared_ptr<platform::Point>& offset() const { return _offset; }
    void setOffset(std::shared_ptr<platform::Point> offset) { _offset = std::move(offset); }

    void update(double timeDelta) override;
    void destroy() override;

    bool killWithTarget = true;
    bool updateRotation = false;
    double rotationBaseOffset = 0;
    // Reads the target's (x, y) through its local-to-stage transform (display-object targets only).
    bool transformToStageCoords = false;

private:
    PositionHandle _target;
    std::shared_ptr<platform::Point> _easing;
    std::shared_ptr<platform::Point> _offset;
    std::optional<platform::Point> _lastGoal;
};

} // namespace veske
