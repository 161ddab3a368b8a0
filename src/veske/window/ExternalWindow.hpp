#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Sprite3D.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/window/AWindowOwner.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace veske {

class VeskEngine;

// The base of every modal window: a dimming barrier over the whole stage and, above it, the content
// container `graphics` (placed in 3D for the animations). A window is opened by an owner (a screen,
// the top layer, a level or another window), plays its in-animation, sends the game events of the
// buttons inside it to its own doAction first and then to its owner, asks the owner to close it
// (the owner may refuse) and can own nested windows itself, one open at a time.
//
// Everything a window does after its close request is guarded: the owner normally disposes it inside
// that dispatch, and the window keeps itself alive until the dispatch has returned.
class ExternalWindow : public platform::Sprite, public AWindowOwner {
public:
    explicit ExternalWindow(platform::Value params = {});
    ~ExternalWindow() override;

    // The owner has put the window into the window layer.
    virtual void onWindowOpened();
    void openWithAnimation();
    // The custom in-animation (animationIn -1); must end with onAnimationInEnded.
    virtual void animateIn();
    virtual void onAnimationInEnded();
    void closeWithAnimation();
    // The custom out-animation (animationOut -1); must end with onAnimationOutEnded.
    virtual void animateOut();
    virtual void onAnimationOutEnded();
    void centerGraphics(bool useBounds = false, int offsetY = 0);
    // Both take no arguments so that either serves directly as a callback.
    void requestCloseWithoutAnimation();
    void requestClose();
    // The window has finished closing on its side, just before its close request.
    virtual void onWindowClosed() {}
    // Asked by the owner before it removes the window.
    virtual bool canClose() { return true; }

    bool closeOnBarrierClick() const { return _closeOnBarrierClick; }
    void setCloseOnBarrierClick(bool value);
    bool listenToGameEvents() const { return _listenToGameEvents; }
    void setListenToGameEvents(bool value);
    bool closeOnBackKeyPress() const { return _closeOnBackKeyPress; }
    void setCloseOnBackKeyPress(bool value) { _closeOnBackKeyPress = value; }

    // "close_WND" closes this window; "ch_scr" closes its nested window and goes on. True = consumed.
    virtual bool doGameAction(const std::string& gameEvent, const platform::Value& params = {});
    void processGameEvent(const std::string& eventType, bool bubbles = true,
                          const platform::Value& params = {}) override;

    double barrier_alpha() const { return _barrier_alpha; }
    void set_barrier_alpha(double alpha);
    std::uint32_t barrier_color() const { return _barrier_color; }
    void set_barrier_color(std::uint32_t color);

    using AWindowOwner::forceCloseExternalWindow;
    // Run by the owner after it took the window off the window layer; the base disposes it.
    virtual void onCloseAction();

    // Keys: false = consumed. An open window always consumes the back key.
    virtual bool onMobileKeyPropagate(const platform::KeyInput& event);
    virtual bool onMobileKeyPressed(const platform::KeyInput& event);
    virtual void onMobileDeactivate();
    virtual void onMobileActivate();

    void dispose() override;

    platform::Signal<>& onCloseRequest_Sig() { return _onCloseRequest_Sig; }
    GameEventSignal& onGameEvent_Sig() { return _onGameEvent_Sig; }
    bool animating() const { return _animating; }
    bool closing() const { return _closing; }
    const platform::Sprite3DPtr& content() const { return graphics; }
    const platform::SpritePtr& barrierLayer() const { return barrier; }

    bool preventWindowClosing = false;
    bool stopSimulation = true;
    int animationIn = 3;
    int animationOut = 11;

    static constexpr double FOURTH_OF_PI = 0.7853981633974483;

protected:
    virtual void onAddedToStage(platform::Event& event);
    // A subclass builds its content here; the barrier and the content container exist.
    virtual void initialize() {}
    virtual void onBtnTriggered(platform::Event& event);
    virtual bool onBackKeyPressed();

    void animateInSideAndRotate();
    void animateInSlideAndFade();
    void animateInFadeAndRotate3D();
    void animateInRotateAroundY3D();
    void animateOutFadeAndRotate3D();
    void animateOutJumpFadeAndRotate3D();

    VeskEngine* engine() const { return _engine; }
    // The animation clock of the windows (the display list's default clock).
    platform::Juggler& juggler() const;

    // Puts `next` behind the content in place of the picture in `slot` (disposed when disposeOld).
    template <class T>
    void replaceBackground(std::shared_ptr<T>& slot, std::shared_ptr<T> next, bool disposeOld) {
        if (slot) {
            slot->removeFromParent(disposeOld);
        }
        slot = std::move(next);
        if (slot) {
            graphics->addChildAt(slot, 0);
        }
    }
    // Takes a part of the window out of the display list, disposing it, and lets go of it.
    template <class T> static void releaseChild(std::shared_ptr<T>& child) {
        if (child) {
            child->removeFromParent(true);
            child.reset();
        }
    }

    platform::Value _params;
    platform::QuadPtr barrierQuad;
    platform::SpritePtr barrier;
    platform::Sprite3DPtr graphics;

private:
    void onGameEvent(platform::Event& event);
    void onBarrierTouch(platform::Event& event);
    void onStageResize(platform::Event& event);
    // Content and barrier tweens of the in-animations; the barrier trails by its own two frames.
    void playIn(const std::shared_ptr<platform::Tween>& content,
                const platform::Transition& barrierTransition);
    void playOut(const std::shared_ptr<platform::Tween>& content);
    void stopAnimations();
    // Sends the close request; true when the owner refused and the window stays open.
    bool sendCloseRequest();
    void rememberRestPose();
    void restoreRestPose();
    double stageWidthNow() const;
    double stageHeightNow() const;

    VeskEngine* _engine = nullptr;
    double _barrier_alpha = 0.8;
    std::uint32_t _barrier_color = 0;
    platform::Signal<> _onCloseRequest_Sig;
    GameEventSignal _onGameEvent_Sig;
    bool _closeOnBackKeyPress = false;
    bool _closeOnBarrierClick = true;
    bool _listenToGameEvents = false;
    bool _closing = false;
    bool _animating = false;
    bool _waitingForStage = true;
    platform::Connection _barrierTouch;
    platform::Connection _stageResize;
    struct Pose {
        double x = 0, y = 0, z = 0, pivotX = 0, pivotY = 0, rotation = 0, rotationX = 0, rotationY = 0,
               alpha = 1, barrierAlpha = 0.8;
    } _restPose;
};

} // namespace veske
