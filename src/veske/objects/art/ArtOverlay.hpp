#pragma once

#include "platform/framework/GameObject.hpp"
#include "veske/objects/PositionHandle.hpp"

namespace veske {

// Art that sits exactly on an object (optionally turned with it) and can be switched off, which also
// stops it where it is. It owns its graphic and disposes it. When the object is killed or gone, the
// overlay ends itself without moving.
class ArtOverlay : public platform::GameObject {
public:
    ArtOverlay(std::string name, const PositionHandle& followObject, platform::DisplayObjectPtr graphic,
               bool centerGraphics = true, const platform::Value& params = {});

    const PositionHandle& followObject() const { return _followObject; }
    void setFollowObject(const PositionHandle& object);

    bool enabled() const { return _enabled; }
    void setEnabled(bool value);
    bool sameRotation() const { return _sameRotation; }
    // Refused (stays false) when the followed object has no rotation.
    void setSameRotation(bool value);

    const platform::DisplayObjectPtr& graphic() const { return _graphic; }

    void update(double timeDelta) override;
    void destroy() override;

private:
    PositionHandle _followObject;
    platform::DisplayObjectPtr _graphic;
    bool _sameRotation = false;
    bool _enabled = true;
};

} // namespace veske
