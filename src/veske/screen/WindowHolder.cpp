/*
 * Holds two child sprites, one for windows and one for top graphics, and hands key, activate and
 * deactivate calls to the open window, if any. Pausing sets a flag that windowQueueHeld() reports;
 * lifting it asks for the next queued window. Repeated disposal does nothing.
 */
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

void WindowHolder::renderToTexture(platform::RenderTexture& renderTexture) {
    renderTexture.draw(*this);
}

bool WindowHolder::onMobileKeyPropagate(const platform::KeyInput& key) {
    // A window that returns false ends the key's path here; otherwise, or with no window open,
    // onMobileKeyPressed decides.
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
    // Stored before the queue is asked, because windowQueueHeld() reports this flag.
    _windowOpeningPaused = paused;
    if (!paused) {
        openNextQueuedWindow();
    }
}

void WindowHolder::dispose() {
    if (disposed()) {
        return;
    }
    // Keeps the object alive to the end, even if a step below drops its last owner.
    auto keep = sharedFromThis();
    onGameEvent_Sig.removeAll();
    disposeExternalWindows();
    setListening(false);
    _engine = nullptr;
    platform::Sprite::dispose();
}

} // namespace veske
