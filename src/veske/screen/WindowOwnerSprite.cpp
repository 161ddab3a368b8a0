/*
 * Turns button releases and game events heard on the sprite into game events, which try a local
 * action first and then, if unhandled and bubbling, go out through the signal. Listening must be
 * switched on for the display events to arrive.
 */
#include "veske/screen/WindowOwnerSprite.hpp"

#include "platform/display/Event.hpp"
#include "veske/events/GameEvent.hpp"

namespace veske {

void WindowOwnerSprite::setListening(bool on) {
    // The guard keeps adds and removes paired, so a repeated call cannot register the handlers
    // twice.
    if (on == _listening) {
        return;
    }
    _listening = on;
    if (on) {
        addEventListener(platform::Event::TRIGGERED, this, &WindowOwnerSprite::onBtnTriggered);
        addEventListener(GameEvent::GAME_EVENT, this, &WindowOwnerSprite::onGameEvent);
    } else {
        removeEventListener(platform::Event::TRIGGERED, this, &WindowOwnerSprite::onBtnTriggered);
        removeEventListener(GameEvent::GAME_EVENT, this, &WindowOwnerSprite::onGameEvent);
    }
}

void WindowOwnerSprite::onBtnTriggered(platform::Event& event) {
    relayButtonTriggered(event);
}

void WindowOwnerSprite::onGameEvent(platform::Event& event) {
    relayGameEvent(event);
}

void WindowOwnerSprite::processGameEvent(const std::string& id, bool bubbles, const platform::Value& params) {
    // An action or a listener may release this object, so a reference is held until the signal has
    // been sent.
    auto keep = sharedFromThis();
    if (!doGameAction(id, params) && bubbles) {
        onGameEvent_Sig.dispatch(id, bubbles, params);
    }
}

bool WindowOwnerSprite::doGameAction(const std::string& id, const platform::Value&) {
    if (id == GameEvent::CLOSE_WINDOW) {
        closeExternalWindow();
        return true;
    }
    return false;
}

} // namespace veske
