#pragma once

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/framework/ArtObject.hpp"
#include "platform/framework/Camera.hpp"
#include "platform/signals/Connection.hpp"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;

// The display of a state: one art per object, in layers by group (higher groups over lower,
// within a group in the order of adding), placed each frame under a camera.
class View {
public:
    View();
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The container the engine shows; it carries the camera transform.
    const std::shared_ptr<DisplayObjectContainer>& root() const { return _root; }
    Camera& camera() { return _camera; }
    const Camera& camera() const { return _camera; }
    void setViewSize(double width, double height) { _camera.setViewSize(width, height); }

    ArtObject* addArt(GameObject& object);
    void removeArt(GameObject& object);
    ArtObject* getArt(const GameObject& object) const;

    // Moves the camera, then places every art whose updateArtEnabled is set.
    virtual void update(double timeDelta);
    virtual void dispose();
    bool disposed() const { return _disposed; }

protected:
    // Called once an object's art exists and holds the object's display object; the base
    // implementation places it once and tells the object. Subclasses add their own rules.
    virtual void artReady(ArtObject& art);
    // Lets subclasses apply the camera in their own way (the split screen draws twice).
    virtual void applyCamera();
    // Where the layers live: the root itself, unless a subclass gives a container of its own inside
    // the root (the split screen's, which draws the layers twice). Layers made so far move into it.
    void setLayerHost(std::shared_ptr<DisplayObjectContainer> host);
    DisplayObjectContainer& layerHost() const { return _layerHost ? *_layerHost : *_root; }

private:
    DisplayObjectContainer& layer(int group);
    void moveToGroup(GameObject& object);
    void rebuildContent(GameObject& object);

    struct Entry {
        ArtObjectPtr art;
        ConnectionBag connections;
    };
    std::shared_ptr<DisplayObjectContainer> _root;
    std::shared_ptr<DisplayObjectContainer> _layerHost;
    std::map<int, std::shared_ptr<DisplayObjectContainer>> _layers;
    std::unordered_map<const GameObject*, std::unique_ptr<Entry>> _arts;
    // The same arts in a flat list, the one the per-frame placing walks.
    std::vector<ArtObject*> _placed;
    Camera _camera;
    bool _disposed = false;
};

} // namespace platform
