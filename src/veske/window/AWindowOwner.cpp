/*
 * Keeps at most one window open per owner and makes the others wait. A window in the slot has two
 * signal connections: its close request leads to closeExternalWindow, and the game events it
 * didn't handle lead to the owner's processGameEvent. Agreed and forced closes both go through
 * releaseSlot and then openNextQueuedWindow. The slot is filled before the window goes on the
 * layer and emptied only after its onCloseAction, so a window opened from a callback in between is
 * queued.
 */
#include "veske/window/AWindowOwner.hpp"

#include "platform/display/Event.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <algorithm>

namespace veske {

AWindowOwner::AWindowOwner() = default;

AWindowOwner::~AWindowOwner() {
    _closeRequestConnection.disconnect();
    _gameEventConnection.disconnect();
}

platform::DisplayObjectContainer* AWindowOwner::windowLayer() const {
    const auto& manager = Game::screenManager();
    return manager ? manager->windowLayer().get() : nullptr;
}

bool AWindowOwner::openExternalWindow(const ExternalWindowPtr& extWindow) {
    if (!extWindow) {
        return false;
    }
    // A window already open or waiting counts as accepted, so a repeated call neither queues it
    // twice nor shows it again.
    bool known = extWindow == _openedExtWindow ||
                 std::find(_externalWindowQueue.begin(), _externalWindowQueue.end(), extWindow) !=
                     _externalWindowQueue.end();
    if (known) {
        return true;
    }
    if (_openedExtWindow || windowQueueHeld()) {
        _externalWindowQueue.push_back(extWindow);
        return true;
    }
    return showExternalWindow(extWindow);
}

bool AWindowOwner::showExternalWindow(const ExternalWindowPtr& extWindow) {
    if (!extWindow || extWindow->disposed() || !canShowWindow()) {
        return false;
    }
    platform::DisplayObjectContainer* layer = windowLayer();
    if (layer == nullptr) {
        return false;
    }
    // The slot and connections come before addChild, because adding can run the window's
    // initialize, which may already send events or ask to close. onWindowOpened comes last, as the
    // opening animation starts from the position set there.
    _openedExtWindow = extWindow;
    _closeRequestConnection = extWindow->onCloseRequest_Sig().add([this] { closeExternalWindow(); });
    _gameEventConnection = extWindow->onGameEvent_Sig().add(
        [this](const std::string& id, bool bubbles, const platform::Value& params) {
            processGameEvent(id, bubbles, params);
        });
    onWindowTookSlot(*extWindow);
    onExternalWindowWillOpen();
    layer->addChild(extWindow);
    extWindow->onWindowOpened();
    return true;
}

bool AWindowOwner::closeExternalWindow() {
    if (!_openedExtWindow) {
        return true;
    }
    // Held for the whole close: the window's own dispatch may still be running below us.
    ExternalWindowPtr asked = _openedExtWindow;
    if (!asked->canClose()) {
        return false;
    }
    // The slot may by now hold the next queued window, which must not be taken off without being
    // asked.
    if (_openedExtWindow != asked) {
        // A listener of the window's answer closed it through this owner meanwhile.
        return true;
    }
    releaseSlot();
    openNextQueuedWindow();
    return true;
}

void AWindowOwner::forceCloseExternalWindow() {
    if (!_openedExtWindow) {
        return;
    }
    releaseSlot();
    openNextQueuedWindow();
}

void AWindowOwner::releaseSlot() {
    ExternalWindowPtr w = _openedExtWindow;
    _closeRequestConnection.disconnect();
    _gameEventConnection.disconnect();
    w->removeFromParent();
    onExternalWindowWillClose();
    w->onCloseAction();
    // Only a slot that still holds w is emptied, so a window that replaced it during the callbacks
    // stays open.
    if (_openedExtWindow == w) {
        _openedExtWindow.reset();
    }
    onExternalWindowClosed();
    onWindowLeftSlot();
}

void AWindowOwner::openNextQueuedWindow() {
    while (!_openedExtWindow && !windowQueueHeld() && !_externalWindowQueue.empty()) {
        ExternalWindowPtr next = _externalWindowQueue.front();
        _externalWindowQueue.pop_front();
        if (!showExternalWindow(next)) {
            // Its turn came while it can't be shown: it will never be, so release it.
            next->dispose();
        }
    }
}

void AWindowOwner::disposeExternalWindows() {
    // The queue is moved out first, so a dispose that calls back into this owner can't disturb the
    // loop.
    auto queued = std::move(_externalWindowQueue);
    _externalWindowQueue.clear();
    for (auto& w : queued) {
        w->dispose();
    }
    if (_openedExtWindow) {
        ExternalWindowPtr w = _openedExtWindow;
        _closeRequestConnection.disconnect();
        _gameEventConnection.disconnect();
        _openedExtWindow.reset();
        w->removeFromParent();
        w->dispose();
    }
}

void AWindowOwner::relayButtonTriggered(platform::Event& event) {
    auto* button = dynamic_cast<IGameButton*>(event.target());
    if (button == nullptr) {
        return;
    }
    // Stopped before it is handled, so that no listener further up relays the same press again.
    event.stopImmediatePropagation();
    processGameEvent(button->buttonID(), event.bubbles(), button->params());
}

void AWindowOwner::relayGameEvent(platform::Event& event) {
    event.stopImmediatePropagation();
    const platform::Value& data = event.data();
    processGameEvent(data.get(GameEvent::TYPE_KEY).asString(), event.bubbles(), data);
}

} // namespace veske
