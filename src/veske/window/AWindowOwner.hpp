#pragma once

#include "platform/signals/Connection.hpp"
#include "platform/value/Value.hpp"

#include <deque>
#include <memory>
#include <string>

namespace platform {
class DisplayObjectContainer;
class Event;
}

namespace veske {

class ExternalWindow;
using ExternalWindowPtr = std::shared_ptr<ExternalWindow>;

// One open-window slot and a first-in-first-out queue of waiting windows: the rule every owner of
// modal windows follows (screens, the top layer, levels and windows themselves).
//
// Opening a window when the slot is taken queues it. Closing asks the window's canClose, takes it off
// its layer, runs its onCloseAction and then opens the oldest queued window. A window that a listener
// of canClose closed meanwhile through this same owner ends the outer close at once. A queued window
// whose turn comes while the owner can't show windows is disposed and the next one tried.
class AWindowOwner {
public:
    AWindowOwner();
    virtual ~AWindowOwner();
    AWindowOwner(const AWindowOwner&) = delete;
    AWindowOwner& operator=(const AWindowOwner&) = delete;

    // True when the window was shown or queued; false for none, or when it can't be shown now (the
    // caller keeps such a window).
    virtual bool openExternalWindow(const ExternalWindowPtr& extWindow);
    // True when no window is open any more; false when the open window refused to close.
    virtual bool closeExternalWindow();
    // The owner's link of the game-event chain: the open window's unconsumed events arrive here.
    virtual void processGameEvent(const std::string& id, bool bubbles = true,
                                  const platform::Value& params = {}) = 0;

    const ExternalWindowPtr& openedExtWindow() const { return _openedExtWindow; }
    std::size_t numQueuedWindows() const { return _externalWindowQueue.size(); }

protected:
    // The display side of the game-event chain: a "triggered" event from an engine button, or a
    // "GAME_EVENT" carrying its type in the data, stops there and becomes processGameEvent here.
    void relayButtonTriggered(platform::Event& event);
    void relayGameEvent(platform::Event& event);

    virtual void onExternalWindowWillOpen() {}
    virtual void onExternalWindowWillClose() {}
    virtual void onExternalWindowClosed() {}
    // The window has just taken the slot (before onExternalWindowWillOpen), and the closed window has
    // just left it (after onExternalWindowClosed, before a queued window takes its place): the owners
    // that pause the simulation for a window do it here.
    virtual void onWindowTookSlot(ExternalWindow&) {}
    virtual void onWindowLeftSlot() {}

    // Where the open window is shown; by default the screen manager's window layer.
    virtual platform::DisplayObjectContainer* windowLayer() const;
    // Whether a window may be shown now (a screen: only while it is on the stage).
    virtual bool canShowWindow() const { return true; }
    // While true, every window given is queued and closing opens nothing from the queue.
    virtual bool windowQueueHeld() const { return false; }

    // Closes the open window without asking it, then opens the oldest queued one.
    void forceCloseExternalWindow();
    // Opens the oldest queued window unless one is open or the queue is held.
    void openNextQueuedWindow();
    // Disposes the queued windows without showing them, then takes off and disposes the open one.
    void disposeExternalWindows();

private:
    // Puts the window into the slot and shows it; false (nothing kept) when it can't be shown.
    bool showExternalWindow(const ExternalWindowPtr& extWindow);
    void releaseSlot();

    ExternalWindowPtr _openedExtWindow;
    std::deque<ExternalWindowPtr> _externalWindowQueue;
    platform::Connection _closeRequestConnection;
    platform::Connection _gameEventConnection;
};

} // namespace veske
