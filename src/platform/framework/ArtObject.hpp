#pragma once

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform {

class Camera;
class GameObject;

// The art a view makes for one game object: a container holding the object's display object,
// placed every frame from the object's position, rotation, mirror flag and parallax.
class ArtObject : public DisplayObjectContainer {
public:
    explicit ArtObject(GameObject& object);

    GameObject* object() const { return _object; }
    // Cleared for art that should stay where it is (static art, art that places itself).
    bool updateArtEnabled() const { return _updateArtEnabled; }
    void setUpdateArtEnabled(bool v) { _updateArtEnabled = v; }

    const DisplayObjectPtr& content() const { return _content; }
    // Takes the object's current display object and applies its registration.
    void refreshContent();
    // Places the art from the object; `parallaxOrigin` is the camera point parallax is measured from.
    void updateArt(const Point& parallaxOrigin);

    int group() const { return _group; }

private:
    friend class View;
    void detachObject() { _object = nullptr; }

    GameObject* _object;
    // The object's rotation (degrees) last turned into the art's, and what that gave: the art is
    // turned again only when either changed, as most objects never turn.
    double _appliedDegrees = 0.0;
    double _appliedRadians = 0.0;
    DisplayObjectPtr _content;
    bool _updateArtEnabled = true;
    int _group = 0;
};

using ArtObjectPtr = std::shared_ptr<ArtObject>;

} // namespace platform
