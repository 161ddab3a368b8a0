#include "veske/screen/WindowHolder.hpp"

#include "platform/display/RenderTexture.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/window/ExternalWindow.hpp"

namespace veske {

WindowHolder::WindowHolder()
    : _windowLayer(std::make_shared<platform::Sprite>()),
      _topGraphicLayer(std::make_shared<platform::Sprite>()) {
    _engine = VeskEngine::instance();
    _windowLayer->setName("windowLayer");
    _topGraphicLayer->setName("topGraphicLayer");
    addChild(_windowLayer);
    addChild(_topGraphicLayer);
    setListening(true);
}

WindowHolder::~WindowHolder() = default;

void WindowHolder::setListening(bool on) {
    if (on == _listening) {
        return;
    }
    _listening = on;
    if (on) {
        addEventListener(platform::Event::TRIGGERED, this, &WindowHolder::onBtnTriggered);
        addEventListener(platform::Event::GAME_EVENT, this, &WindowHolder::onGameEvent);
    } else {
        removeEventListener(platform::Event::TRIGGERED, this, &WindowHolder::onBtnTriggered);
        removeEventListener(platform::Event::GAME_EVENT, this, &WindowHolder::onGameEvent);
    }
}

void WindowHolder::onBtnTriggered(platform::Event& event) { relayButtonTriggered(event); }

void WindowHolder::onGameEvent(platform::Event& event) { relayGameEvent(event); }

void WindowHolder::processGameEvent(const std::string& id, bool bubbles, const platform::Value& params) {
    auto keep = sharedFromThis();
    if (!doGameAction(id, params) && bubbles) {
        onGameEvent_Sig.dispatch(id, bubbles, params);
    }
}

bool WindowHolder::doGameAction(const std::string& id, const platform::Value&) {
    if (id == "close_WND") {
        closeExternalWindow();
        return true;
    }
    return false;
}

void WindowHolder::renderToTexture(platform::RenderTexture& renderTexture) {
    renderTexture.draw(*this);
}

bool WindowHolder::onMobileKeyPropagate(const platform::KeyInput& key) {
    if (const auto& w = openedExtWindow(); w && !w->onMobileKeyPropagate(key)) {
        return false;
    }
    return onMobileKeyPressed(key);
}

void WindowHolder::onMobileDeactivate() {
    if (const auto& w = openedExtWindow()) {
        w->onMobileDeactivate();
    }
}

void WindowHolder::onMobileActivate() {
    if (const auto& w = openedExtWindow()) {
        w->onMobileActivate();
    }
}

void WindowHolder::setWindowOpeningPaused(bool paused) {
    _windowOpeningPaused = paused;
    if (!paused) {
        openNextQueuedWindow();
    }
}

void WindowHolder::dispose() {
    if (disposed()) {
        return;
    }
    auto keep = sharedFromThis();
    onGameEvent_Sig.removeAll();
    disposeExternalWindows();
    setListening(false);
    _engine = nullptr;
    platform::Sprite::dispose();
}

} // namespace veske
