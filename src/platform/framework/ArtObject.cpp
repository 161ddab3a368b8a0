#include "platform/framework/ArtObject.hpp"

#include "platform/framework/GameObject.hpp"

#include <numbers>

namespace platform {

ArtObject::ArtObject(GameObject& object) : _object(&object), _group(object.group()) {
    setName(object.name());
}

void ArtObject::refreshContent() {
    if (_object == nullptr) {
        return;
    }
    const DisplayObjectPtr& wanted = _object->view();
    if (_content != wanted) {
        if (_content && _content->parent() == this) {
            removeChild(_content.get());
        }
        _content = wanted;
        if (_content) {
            addChild(_content);
        }
    }
    if (!_content) {
        return;
    }
    if (_object->registration() == Registration::Center) {
        // Centre the content's bounds on the art's origin, whatever its own pivot.
        _content->setPosition(0, 0);
        Rectangle b = _content->getBounds(this);
        _content->setPosition(-(b.x + b.width / 2), -(b.y + b.height / 2));
    } else {
        _content->setPosition(0, 0);
    }
}

void ArtObject::updateArt(const Point& parallaxOrigin) {
    if (_object == nullptr) {
        return;
    }
    const GameObject& o = *_object;
    // Hidden art that stays hidden is neither drawn nor touched: it is placed when it shows again
    // (a pooled effect waits like this between two plays).
    if (!o.visible() && !visible()) {
        return;
    }
    setX(o.x() + parallaxOrigin.x * (1.0 - o.parallaxX()));
    setY(o.y() + parallaxOrigin.y * (1.0 - o.parallaxY()));
    if (o.rotation() != _appliedDegrees || rotation() != _appliedRadians) {
        _appliedDegrees = o.rotation();
        setRotation(o.rotation() * std::numbers::pi / 180.0);
        _appliedRadians = rotation();
    }
    if (const double sx = o.inverted() ? -1.0 : 1.0; scaleX() != sx) {
        setScaleX(sx);
    }
    setVisible(o.visible());
    setTouchable(o.touchable());
}

} // namespace platform
