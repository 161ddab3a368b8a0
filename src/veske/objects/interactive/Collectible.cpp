/*
 * Turns a contact or a touch into a single collection. Both ways end in onCollected(): a contact
 * passes the other object as the collector, a touch passes null. The touch listener sits on the
 * art, so it is set up again whenever the touch flag changes or the art becomes ready.
 */
#include "veske/objects/interactive/Collectible.hpp"

#include "platform/display/TouchEvent.hpp"
#include "platform/framework/ArtObject.hpp"
#include "veske/effects/IEffectCarrier.hpp"

namespace veske {

// The name is copied into the base rather than moved, because the holder's name is built from it
// afterwards.
Collectible::Collectible(std::string name, const platform::Value& params)
    : GamePhysicsObject(name, params), _effectHolder(std::make_unique<EffectHolder>(name + "EH")) {}

Collectible::~Collectible() {
    _touchConnection.disconnect();
}

void Collectible::defineBody() {
    _bodyType = _initBodyType;
}

void Collectible::createFilter() {
    // The group alone decides. With explicitSensorGroup at 0 an explicit mask is ignored; with a
    // group set, the explicit mask is used even if it is 0.
    const bool explicitFilter = explicitSensorGroup != 0;
    applyFilter(explicitFilter ? explicitSensorGroup : defaultSensorGroup,
                explicitFilter ? explicitSensorMask : defaultSensorMask, true);
}

void Collectible::onCollected(platform::GameObject* collectingObject) {
    if (_collected || destroyed()) {
        return;
    }
    // Set before any effect or listener runs, so a call made from one of them returns at the check
    // above.
    _collected = true;
    // Keeps this object alive to the end of the dispatch, even if a listener drops the last other
    // reference.
    auto keep = shared_from_this();
    playSound(soundOnCollected);
    if (_effectHolder) {
        // A collector that is no carrier receives nothing, and the holder's own hook is skipped as
        // well; that hook is for a null collector.
        if (auto* carrier = dynamic_cast<IEffectCarrier*>(collectingObject)) {
            if (EffectReceiver* receiver = carrier->effectReceiver()) {
                _effectHolder->applyEffects(receiver);
            }
            if (EffectHolder* holder = carrier->effectHolder()) {
                _effectHolder->copyEffectsTo(*holder);
            }
        } else if (collectingObject == nullptr) {
            _effectHolder->applyEffects();
        }
    }
    if (killOnContact) {
        setKill(true);
    }
    _onCollected_Sig.dispatch(*this, collectingObject);
}

void Collectible::handleBeginContact(const platform::ContactEvent& contact) {
    GamePhysicsObject::handleBeginContact(contact);
    onCollected(otherObject(contact));
}

void Collectible::onTouch(platform::Event& event) {
    auto* touch = dynamic_cast<platform::TouchEvent*>(&event);
    auto* target = art();
    if (touch != nullptr && target != nullptr &&
        touch->getTouch(target, platform::TouchPhase::Began) != nullptr) {
        onCollected(nullptr);
    }
}

void Collectible::setCollectibleOnTouch(bool value) {
    if (value == _collectibleOnTouch) {
        return;
    }
    _collectibleOnTouch = value;
    setTouchable(value);
    updateListeners();
}

void Collectible::setCollectibleOnCollision(bool value) {
    if (value == _collectibleOnCollision) {
        return;
    }
    _collectibleOnCollision = value;
    setBeginContactCallEnabled(value);
}

void Collectible::handleArtReady(platform::ArtObject& art) {
    GamePhysicsObject::handleArtReady(art);
    updateListeners();
}

void Collectible::updateListeners() {
    // Dropped first, so repeated calls leave at most one listener, and a call with the flag off
    // leaves none.
    _touchConnection.disconnect();
    if (_collectibleOnTouch && art() != nullptr) {
        _touchConnection =
            art()->addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& e) { onTouch(e); });
    }
}

void Collectible::destroy() {
    _touchConnection.disconnect();
    _onCollected_Sig.removeAll();
    if (_effectHolder) {
        _effectHolder->destroy();
        _effectHolder.reset();
    }
    if (_effectReceiver) {
        _effectReceiver->destroy();
        _effectReceiver.reset();
    }
    soundOnCollected.reset();
    GamePhysicsObject::destroy();
}

} // namespace veske
