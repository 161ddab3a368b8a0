/*
 * Places a graphic on a followed object in each update and ends itself through the kill flag once
 * that object is gone. Updates run only while switched on, so a disabled overlay does not notice
 * the object's end until it is enabled again.
 */
#include "veske/objects/art/ArtOverlay.hpp"

#include <cmath>

namespace veske {

ArtOverlay::ArtOverlay(std::string name, const PositionHandle& followObject,
                       platform::DisplayObjectPtr graphic, bool centerGraphics, const platform::Value& params)
    : platform::GameObject(std::move(name), params), _graphic(std::move(graphic)) {
    setRegistration(platform::Registration::TopLeft);
    if (centerGraphics && _graphic) {
        // Whole-pixel pivot: a 25 x 40 graphic gets (12, 20).
        _graphic->setPivot(std::floor(_graphic->width() / 2), std::floor(_graphic->height() / 2));
    }
    setFollowObject(followObject);
    setView(_graphic);
}

void ArtOverlay::setFollowObject(const PositionHandle& object) {
    _followObject = object;
    setUpdateCallEnabled(_enabled && object.position().has_value());
}

void ArtOverlay::setEnabled(bool value) {
    _enabled = value;
    setUpdateCallEnabled(value);
}

void ArtOverlay::setSameRotation(bool value) {
    // The rotation is tested at the time of this call, so set the followed object first; changing
    // it later does not repeat the test.
    _sameRotation = value && _followObject.rotation().has_value();
}

void ArtOverlay::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    // An empty handle counts as gone too, so an update without a followed object ends the overlay.
    if (_followObject.gone()) {
        setKill(true);
        return;
    }
    if (auto p = _followObject.position()) {
        setPosition(p->x, p->y);
    }
    if (_sameRotation) {
        if (auto r = _followObject.rotation()) {
            setRotation(*r);
        }
    }
}

void ArtOverlay::destroy() {
    _followObject = PositionHandle();
    if (_graphic) {
        _graphic->dispose();
    }
    platform::GameObject::destroy();
}

} // namespace veske
