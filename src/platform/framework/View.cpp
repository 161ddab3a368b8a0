/*
 * Keeps a display tree in step with a state's objects: a host container holds one layer per group,
 * and each layer holds the arts of its objects. Adding an art also subscribes to the object's
 * group and view signals, which later move the art or refill it. Each update settles the camera
 * before placing arts, since they are placed against its parallax origin. Removal and disposal
 * unlink object and art from each other and take the object's own display object out before the
 * containers are disposed.
 */
#include "platform/framework/View.hpp"

#include "platform/framework/GameObject.hpp"

namespace platform {

View::View() : _root(std::make_shared<DisplayObjectContainer>()) { _root->setName("view"); }

// Virtual dispatch stops at this class inside its destructor, so a subclass override of dispose
// does not run from here; it has to be called earlier.
View::~View() { dispose(); }

DisplayObjectContainer& View::layer(int group) {
    auto it = _layers.find(group);
    if (it != _layers.end()) {
        return *it->second;
    }
    auto l = std::make_shared<DisplayObjectContainer>();
    l->setName("group" + std::to_string(group));
    // Layers stay sorted by group: insert before the first higher one.
    int index = 0;
    // The map iterates in ascending group order. With groups 0 and 5 present, group 3 stops at
    // index 1 and lands between them.
    for (auto& [g, existing] : _layers) {
        if (g > group) {
            break;
        }
        ++index;
    }
    layerHost().addChildAt(l, index);
    _layers.emplace(group, l);
    return *l;
}

ArtObject* View::addArt(GameObject& object) {
    if (auto* existing = getArt(object)) {
        return existing;
    }
    auto entry = std::make_unique<Entry>();
    entry->art = std::make_shared<ArtObject>(object);
    ArtObject* art = entry->art.get();
    // Both handlers capture this view, so their connections are kept in the entry, which goes when
    // the art is removed or the view is disposed.
    entry->connections += object.onGroupChanged.add([this](GameObject& o) { moveToGroup(o); });
    entry->connections += object.onViewChanged.add([this](GameObject& o) { rebuildContent(o); });
    layer(object.group()).addChild(entry->art);
    object._art = art;
    _arts.emplace(&object, std::move(entry));
    _placed.push_back(art);
    art->refreshContent();
    artReady(*art);
    return art;
}

void View::artReady(ArtObject& art) {
    // Placing comes first, so the object's handler receives an art that is already in position.
    art.updateArt(_camera.parallaxOrigin());
    if (GameObject* o = art.object()) {
        o->handleArtReady(art);
    }
}

void View::removeArt(GameObject& object) {
    auto it = _arts.find(&object);
    if (it == _arts.end()) {
        return;
    }
    // This reference keeps the art alive once its entry is erased and its layer lets go of it.
    ArtObjectPtr art = it->second->art;
    _arts.erase(it);
    // The flat list holds raw pointers, so the art must leave it before it can be freed.
    std::erase(_placed, art.get());
    object._art = nullptr;
    art->detachObject();
    art->removeFromParent();
    // The object's display object belongs to the object; only the art's own container goes.
    if (art->content() && art->content()->parent() == art.get()) {
        art->removeChild(art->content().get());
    }
    art->dispose();
}

ArtObject* View::getArt(const GameObject& object) const {
    auto it = _arts.find(&object);
    return it == _arts.end() ? nullptr : it->second->art.get();
}

void View::moveToGroup(GameObject& object) {
    auto it = _arts.find(&object);
    if (it == _arts.end()) {
        return;
    }
    ArtObjectPtr art = it->second->art;
    art->_group = object.group();
    // The old layer stays in _layers even when this was its last art, and is reused if the group
    // returns.
    art->removeFromParent();
    layer(object.group()).addChild(art);
}

void View::rebuildContent(GameObject& object) {
    if (ArtObject* art = getArt(object)) {
        art->refreshContent();
        art->updateArt(_camera.parallaxOrigin());
        object.handleArtChanged(*art);
    }
}

void View::setLayerHost(std::shared_ptr<DisplayObjectContainer> host) {
    _layerHost = std::move(host);
    // Walking from the lowest group up keeps the layer order in the new host. A null host sends
    // the layers back to the root.
    for (auto& [g, l] : _layers) {
        layerHost().addChild(l);
    }
}

void View::applyCamera() { _root->setTransformationMatrix(_camera.transformMatrix()); }

void View::update(double) {
    if (_disposed) {
        return;
    }
    _camera.update();
    applyCamera();
    Point origin = _camera.parallaxOrigin();
    // Placing an art must not add or remove arts, because that would change _placed under this
    // loop.
    for (ArtObject* art : _placed) {
        if (art->updateArtEnabled()) {
            art->updateArt(origin);
        }
    }
}

void View::dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    for (auto& [object, entry] : _arts) {
        // The keys are const so that getArt can look up a const object; addArt received a mutable
        // one. The object must still be alive here.
        const_cast<GameObject*>(object)->_art = nullptr;
        entry->art->detachObject();
        if (entry->art->content() && entry->art->content()->parent() == entry->art.get()) {
            entry->art->removeChild(entry->art->content().get());
        }
    }
    _arts.clear();
    _placed.clear();
    _layers.clear();
    _root->removeFromParent();
    _root->dispose();
}

} // namespace platform
