/*
 * Holds an object's placement and flags, fills them from a property bag, and signals when the
 * group, registration or view really changes.
 */
#include "platform/framework/GameObject.hpp"

#include "platform/error/Error.hpp"

namespace platform {

GameObject::GameObject(std::string name, const Value& params) : _name(std::move(name)) {
    if (!params.isNone()) {
        // Subclass overrides are not reachable from a constructor, so apply the base keys here.
        GameObject::setParams(params);
    }
}

GameObject::~GameObject() = default;

// Keys are applied one by one, so a bad value throws with the earlier ones already set. Absent
// keys leave their fields alone.
void GameObject::setParams(const Value& params) {
    if (params.isNone()) {
        return;
    }
    if (!params.isObject()) {
        throw ArgumentError("GameObject params must be an object");
    }
    // Replaces the earlier bag instead of merging into it.
    _params = params;
    // Writes the field directly, so overrides of setX, setY or setRotation don't run for these
    // keys.
    auto num = [&](const char* key, double& out) {
        if (params.has(key)) {
            out = params.get(key).requireNumber();
        }
    };
    auto flag = [&](const char* key, bool& out) {
        if (params.has(key)) {
            out = params.get(key).truthy();
        }
    };
    num("x", _x);
    num("y", _y);
    num("rotation", _rotation);
    num("width", _width);
    num("height", _height);
    num("radius", _radius);
    if (params.has("group")) {
        setGroup(params.get("group").requireInt());
    }
    if (params.has("registration")) {
        // A copy: get() hands back a temporary.
        const std::string r = params.get("registration").requireString();
        if (r == "center") {
            setRegistration(Registration::Center);
        } else if (r == "topLeft") {
            setRegistration(Registration::TopLeft);
        } else {
            throw ArgumentError("unknown registration \"" + r + "\"");
        }
    }
    if (params.has("parallax")) {
        double p = params.get("parallax").requireNumber();
        _parallaxX = _parallaxY = p;
    }
    // Read after "parallax" so that a single axis can override it: parallax 0.5 with parallaxY 1
    // gives 0.5 and 1.
    num("parallaxX", _parallaxX);
    num("parallaxY", _parallaxY);
    flag("inverted", _inverted);
    flag("visible", _visible);
    flag("touchable", _touchable);
    flag("updateCallEnabled", _updateCallEnabled);
    if (params.has("view")) {
        setView(params.get("view").lock<DisplayObject>());
    }
}

void GameObject::setGroup(int g) {
    // Setting the same group again sends no signal.
    if (g == _group) {
        return;
    }
    _group = g;
    onGroupChanged.dispatch(*this);
}

void GameObject::setRegistration(Registration r) {
    if (r == _registration) {
        return;
    }
    _registration = r;
    onViewChanged.dispatch(*this);
}

void GameObject::setView(DisplayObjectPtr v) {
    if (v == _view) {
        return;
    }
    // Stored before the dispatch, so listeners that call view() get the new one.
    _view = std::move(v);
    onViewChanged.dispatch(*this);
}

void GameObject::update(double) {}

void GameObject::destroy() {
    _destroyed = true;
    // Once the listeners are gone, later changes to the view or group reach nobody who was
    // connected before.
    onViewChanged.removeAll();
    onGroupChanged.removeAll();
}

void GameObject::handleArtReady(ArtObject&) {}
void GameObject::handleArtChanged(ArtObject&) {}

} // namespace platform
