/*
 * Runs a modal window from its arrival on the stage to its disposal: a barrier that catches
 * touches, a graphics sprite for the content, and animations for opening and closing. The first
 * ADDED_TO_STAGE builds the barrier and calls initialize; the owner then calls onWindowOpened. A
 * close goes from requestClose through an optional animation to sendCloseRequest, where the owner
 * agrees, and disposes the window through onCloseAction, or refuses, and the window is put back.
 * _closing and _animating hold off input meanwhile. Being an owner too, a window handles nested
 * windows' events and keys before passing them on.
 */
#include "veske/window/ExternalWindow.hpp"

#include "baseutils/utils/FrameDelayedTween.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/error/Error.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <cmath>
#include <numbers>

namespace veske {

namespace {

constexpr double kPi = std::numbers::pi;

std::shared_ptr<platform::Tween> delayedTween(platform::TweenTarget target, double time,
                                              platform::Transition transition) {
    // Every window tween ignores its first two time steps, so the frames that build the window
    // don't eat into the animation.
    return std::make_shared<baseutils::FrameDelayedTween>(std::move(target), time, 2, std::move(transition));
}

// Halves the integer part, rounding down, as the layout rules of the windows ask.
int halfOf(double v) {
    // For example, 301.7 becomes 301 and then 150, while -3 becomes -2, so negative values also
    // round down.
    return static_cast<int>(std::floor(v)) >> 1;
}

} // namespace

// The barrier and graphics exist from the start, so they can be set up before the window is shown.
// barrierQuad stays null until the stage size is known, so code that uses it must check it first.
ExternalWindow::ExternalWindow(platform::Value params)
    : _params(std::move(params)), barrierQuad(), barrier(std::make_shared<platform::Sprite>()),
      graphics(std::make_shared<platform::Sprite3D>()) {
    _engine = VeskEngine::instance();
    barrier->setName("barrier");
    graphics->setName("graphics");
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &ExternalWindow::onAddedToStage);
}

ExternalWindow::~ExternalWindow() {
    _barrierTouch.disconnect();
    _stageResize.disconnect();
    // Tween callbacks hold a plain pointer to this window, so none may stay in the juggler after
    // it is gone.
    stopAnimations();
}

platform::Juggler& ExternalWindow::juggler() const {
    if (auto* app = platform::App::current()) {
        return app->juggler();
    }
    throw platform::UninitializedError("ExternalWindow: there is no app, so no animation clock");
}

// Falls back to the screen manager's stage while the window isn't on one itself, and to 0 when
// there is neither.
double ExternalWindow::stageWidthNow() const {
    if (const auto* s = stage()) {
        return s->stageWidth();
    }
    const auto& manager = Game::screenManager();
    return manager && manager->stage() ? manager->stage()->stageWidth() : 0.0;
}

double ExternalWindow::stageHeightNow() const {
    if (const auto* s = stage()) {
        return s->stageHeight();
    }
    const auto& manager = Game::screenManager();
    return manager && manager->stage() ? manager->stage()->stageHeight() : 0.0;
}

void ExternalWindow::onAddedToStage(platform::Event&) {
    if (!_waitingForStage || disposed()) {
        return;
    }
    // The build happens once: with the flag cleared and the listener removed, putting the window
    // on a stage again adds no second barrier and doesn't repeat initialize.
    _waitingForStage = false;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &ExternalWindow::onAddedToStage);
    barrierQuad = std::make_shared<platform::Quad>(stageWidthNow(), stageHeightNow(), _barrier_color);
    barrierQuad->setName("barrierQuad");
    // The alpha goes on the sprite, not the quad, because the animations fade the sprite.
    barrier->setAlpha(_barrier_alpha);
    barrier->addChildAt(barrierQuad, 0);
    addChildAt(barrier, 0);
    addChild(graphics);
    // The barrier follows the stage, so that no touch outside it reaches what lies under the window.
    if (auto* s = stage()) {
        _stageResize =
            s->addEventListener(platform::Event::RESIZE, [this](platform::Event& e) { onStageResize(e); });
    }
    // Applies the stored choice again; the setter drops the earlier connection first, so a call
    // made before the stage was there leaves no second listener.
    setCloseOnBarrierClick(_closeOnBarrierClick);
    setListenToGameEvents(true);
    // Comes last, so that a subclass finds the stage size, the barrier, graphics and the event
    // listeners ready.
    initialize();
}

void ExternalWindow::onStageResize(platform::Event&) {
    if (barrierQuad) {
        barrierQuad->readjustSize(stageWidthNow(), stageHeightNow());
    }
}

// With animationIn at 0 the window stays as initialize left it and can be touched at once.
void ExternalWindow::onWindowOpened() {
    if (animationIn != 0) {
        openWithAnimation();
    }
}

void ExternalWindow::openWithAnimation() {
    // Only graphics is switched off: the barrier must go on catching touches during the opening,
    // though onBarrierTouch won't close the window while _animating is set. Each case must end in
    // onAnimationInEnded, or the content stays untouchable; an unknown number goes there directly.
    graphics->setTouchable(false);
    _animating = true;
    switch (animationIn) {
    case -1:
        animateIn();
        break;
    case 1:
        animateInSideAndRotate();
        break;
    case 2:
        animateInSlideAndFade();
        break;
    case 3:
        animateInFadeAndRotate3D();
        break;
    case 4:
        animateInRotateAroundY3D();
        break;
    default:
        onAnimationInEnded();
        break;
    }
}

void ExternalWindow::animateIn() {
    onAnimationInEnded();
}

void ExternalWindow::onAnimationInEnded() {
    if (disposed()) {
        return;
    }
    _animating = false;
    graphics->setTouchable(true);
}

void ExternalWindow::playIn(const std::shared_ptr<platform::Tween>& content,
                            const platform::Transition& barrierTransition) {
    barrier->setAlpha(0.0);
    auto barrierTween = delayedTween(barrier, 0.4, barrierTransition);
    barrierTween->animate("alpha", _barrier_alpha);
    // The barrier starts its own two-frame wait when the content starts moving.
    content->onStart = [this, barrierTween] { juggler().add(barrierTween); };
    // The end of the content's tween makes the window usable, even if the barrier, which started
    // later, is still fading in.
    content->onComplete = [this] { onAnimationInEnded(); };
    juggler().add(content);
}

void ExternalWindow::animateInSideAndRotate() {
    // The position from the layout is read before graphics is moved, because it is where the tween
    // has to end. Here the content rises from the bottom edge of the stage, tilted by 30 degrees.
    double toY = graphics->y();
    double toRotation = 0.0;
    graphics->setY(stageHeightNow());
    graphics->setRotation(kPi / 6.0);
    auto t = delayedTween(graphics, 0.4, "easeOut");
    t->animate("y", toY).animate("rotation", toRotation);
    playIn(t, "linear");
}

void ExternalWindow::animateInSlideAndFade() {
    double toY = graphics->y();
    // Starts 50 below its final place and moves up while it appears.
    graphics->setY(toY + 50.0);
    graphics->setAlpha(0.0);
    auto t = delayedTween(graphics, 0.4, "easeOut");
    t->animate("y", toY).animate("alpha", 1.0).animate("rotation", 0.0);
    playIn(t, "easeOut");
}

void ExternalWindow::animateInFadeAndRotate3D() {
    graphics->setZ(-500.0);
    graphics->setAlpha(0.0);
    // A quarter turn about the x axis shows the content edge-on, so it seems to unfold as it turns
    // back to 0.
    graphics->setRotationX(kPi / 2.0);
    auto t = delayedTween(graphics, 0.4, "easeOut");
    t->animate("z", 0.0).animate("rotationX", 0.0).animate("alpha", 1.0);
    playIn(t, "easeOut");
}

void ExternalWindow::animateInRotateAroundY3D() {
    // The width is measured before the turn, which would change it. Moving the pivot and x by the
    // same half keeps unscaled content with its pivot at 0 in place: a width of 301 gives 150 for
    // both. The shifted pivot remains after the animation.
    int half = halfOf(graphics->width());
    graphics->setPivotX(half);
    graphics->setX(graphics->x() + half);
    graphics->setZ(700.0);
    graphics->setAlpha(0.0);
    graphics->setRotationY(kPi / 2.0);
    auto t = delayedTween(graphics, 1.2, "easeOutBack");
    // From a quarter turn to two full turns is 1.75 turns, and the content ends facing forward.
    t->animate("z", 0.0).animate("rotationY", 4.0 * kPi).animate("alpha", 1.0);
    playIn(t, "easeOut");
}

// Must run before a closing animation moves its pivot. It covers what the closing animations here
// change; one that also alters scale, for example, has to restore that itself.
void ExternalWindow::rememberRestPose() {
    _restPose = {graphics->x(),      graphics->y(),        graphics->z(),         graphics->pivotX(),
                 graphics->pivotY(), graphics->rotation(), graphics->rotationX(), graphics->rotationY(),
                 graphics->alpha(),  barrier->alpha()};
}

void ExternalWindow::restoreRestPose() {
    graphics->setPivot(_restPose.pivotX, _restPose.pivotY);
    graphics->setPosition(_restPose.x, _restPose.y);
    graphics->setZ(_restPose.z);
    graphics->setRotation(_restPose.rotation);
    graphics->setRotationX(_restPose.rotationX);
    graphics->setRotationY(_restPose.rotationY);
    graphics->setAlpha(_restPose.alpha);
    barrier->setAlpha(_restPose.barrierAlpha);
}

void ExternalWindow::closeWithAnimation() {
    // The whole window is switched off, barrier included, unlike at the opening. Each case must
    // end in onAnimationOutEnded, since the owner is asked to close the window only from there.
    setTouchable(false);
    _animating = true;
    rememberRestPose();
    switch (animationOut) {
    case -1:
        animateOut();
        break;
    case 10:
        animateOutFadeAndRotate3D();
        break;
    case 11:
        animateOutJumpFadeAndRotate3D();
        break;
    default:
        onAnimationOutEnded();
        break;
    }
}

void ExternalWindow::animateOut() {
    onAnimationOutEnded();
}

void ExternalWindow::playOut(const std::shared_ptr<platform::Tween>& content) {
    auto barrierTween = delayedTween(barrier, 0.2, "easeIn");
    barrierTween->animate("alpha", 0.0);
    content->onComplete = [this] { onAnimationOutEnded(); };
    juggler().add(content);
    juggler().add(barrierTween);
}

void ExternalWindow::animateOutFadeAndRotate3D() {
    int half = halfOf(graphics->height());
    // Pivot and y move by the same half, so the content tilts about its middle without jumping
    // first.
    graphics->setPivotY(half);
    graphics->setY(graphics->y() + half);
    auto t = delayedTween(graphics, 0.2, "easeIn");
    t->animate("z", 150.0).animate("rotationX", -FOURTH_OF_PI).animate("alpha", 0.0);
    playOut(t);
}

void ExternalWindow::animateOutJumpFadeAndRotate3D() {
    int half = halfOf(graphics->height());
    graphics->setPivotY(half);
    graphics->setY(graphics->y() + half);
    auto t = delayedTween(graphics, 0.2, "easeIn");
    // The target y builds on the shifted one: with a height of 200 and y at 40, the pivot becomes
    // 100, y becomes 140 and the tween ends at 170.
    t->animate("z", -40.0)
        .animate("y", graphics->y() + 30.0)
        .animate("rotationX", 0.7 * FOURTH_OF_PI)
        .animate("alpha", 0.0);
    playOut(t);
}

void ExternalWindow::onAnimationOutEnded() {
    if (disposed()) {
        return;
    }
    // Needed besides the one in sendCloseRequest, which ends on return, because members are still
    // used after that call.
    auto keep = sharedFromThis();
    bool refused = sendCloseRequest();
    _animating = false;
    if (refused) {
        // The window comes back as it was instead of staying invisible and untouchable in front
        // of everything, holding back its owner's queue.
        restoreRestPose();
        setTouchable(true);
    }
}

bool ExternalWindow::sendCloseRequest() {
    // The owner disposes (and may drop) this window inside the dispatch below.
    auto keep = sharedFromThis();
    // Runs before the owner is asked, so it also runs for a close that is then refused.
    onWindowClosed();
    _onCloseRequest_Sig.dispatch();
    // The signal brings back no answer, so a refusal is read from the window's state. An owner
    // that agreed has taken it off its layer and disconnected; a window still alive, on a parent
    // and listened to was refused. _closing is then cleared so that a later request can work.
    bool refused = !disposed() && parent() != nullptr && _onCloseRequest_Sig.hasListeners();
    if (refused) {
        _closing = false;
    }
    return refused;
}

void ExternalWindow::requestClose() {
    if (preventWindowClosing || _closing || disposed()) {
        return;
    }
    // Set before the animation starts, so a second request during it does nothing.
    _closing = true;
    if (animationOut != 0) {
        closeWithAnimation();
    } else {
        sendCloseRequest();
    }
}

// Goes straight to the owner whatever animationOut says, under the same conditions as
// requestClose.
void ExternalWindow::requestCloseWithoutAnimation() {
    if (preventWindowClosing || _closing || disposed()) {
        return;
    }
    _closing = true;
    sendCloseRequest();
}

void ExternalWindow::centerGraphics(bool useBounds, int offsetY) {
    double w = graphics->width();
    double h = graphics->height();
    if (useBounds) {
        // Uses the right and bottom edges in the window's coordinates, so content that starts at
        // 20 and is 300 wide counts as 320. The edges include the present position of graphics, so
        // a call after it was moved gives another result.
        auto b = graphics->getBounds(this);
        w = b.right();
        h = b.bottom();
    }
    // Each part is halved on its own: a stage 801 wide and content 301 wide give 400 - 150 = 250.
    graphics->setX(halfOf(stageWidthNow()) - halfOf(w));
    graphics->setY(halfOf(stageHeightNow()) - halfOf(h) + offsetY);
}

void ExternalWindow::setCloseOnBarrierClick(bool value) {
    _closeOnBarrierClick = value;
    // Disconnecting first leaves at most one barrier listener however often this is called.
    _barrierTouch.disconnect();
    if (value && !disposed()) {
        _barrierTouch = barrier->addEventListener(platform::Event::TOUCH,
                                                  [this](platform::Event& e) { onBarrierTouch(e); });
    }
}

void ExternalWindow::onBarrierTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr ||
        touchEvent->getTouch(barrier.get(), platform::TouchPhase::Began) == nullptr) {
        return;
    }
    // The touch is stopped even during an animation; only the close is left out then.
    event.stopImmediatePropagation();
    if (!_animating) {
        requestClose();
    }
}

void ExternalWindow::setListenToGameEvents(bool value) {
    // Without this check a repeated call with true would register the listeners again, and one
    // event could be handled twice.
    if (value == _listenToGameEvents) {
        return;
    }
    _listenToGameEvents = value;
    if (value) {
        addEventListener(platform::Event::TRIGGERED, this, &ExternalWindow::onBtnTriggered);
        addEventListener(GameEvent::GAME_EVENT, this, &ExternalWindow::onGameEvent);
    } else {
        removeEventListener(platform::Event::TRIGGERED, this, &ExternalWindow::onBtnTriggered);
        removeEventListener(GameEvent::GAME_EVENT, this, &ExternalWindow::onGameEvent);
    }
}

void ExternalWindow::onBtnTriggered(platform::Event& event) { relayButtonTriggered(event); }

void ExternalWindow::onGameEvent(platform::Event& event) { relayGameEvent(event); }

void ExternalWindow::processGameEvent(const std::string& eventType, bool bubbles,
                                      const platform::Value& params) {
    // The action may close the window and release it. Its own doGameAction comes first; only an
    // event it leaves, and that bubbles, goes on to the owner. Events of a nested window enter
    // here too, so they climb one window at a time.
    auto keep = sharedFromThis();
    if (!doGameAction(eventType, params) && bubbles && !disposed()) {
        _onGameEvent_Sig.dispatch(eventType, bubbles, params);
    }
}

bool ExternalWindow::doGameAction(const std::string& gameEvent, const platform::Value&) {
    if (gameEvent == GameEvent::CLOSE_WINDOW) {
        // The event counts as handled even when requestClose ignores it.
        requestClose();
        return true;
    }
    if (gameEvent == ScreenNavID::CHANGE_SCREEN) {
        // A nested window that refuses to close consumes the event, which stops the screen change
        // here. Otherwise the event goes on to the owner.
        return !closeExternalWindow();
    }
    return false;
}

void ExternalWindow::set_barrier_alpha(double alpha) {
    // Takes effect at once, but an opening fade already set up still ends at the alpha it was
    // given.
    _barrier_alpha = alpha;
    barrier->setAlpha(alpha);
}

void ExternalWindow::set_barrier_color(std::uint32_t color) {
    // Keeps the low 24 bits, so 0xFF102030 becomes 0x102030. Before the quad exists, the value
    // waits for onAddedToStage.
    _barrier_color = color & 0xFFFFFF;
    if (barrierQuad) {
        barrierQuad->setColor(_barrier_color);
    }
}

void ExternalWindow::onCloseAction() {
    // The owner calls this after taking the window off its layer; the disposal is what the
    // disposed() checks after a close request then see.
    dispose();
}

bool ExternalWindow::onMobileKeyPropagate(const platform::KeyInput& event) {
    // The innermost open window gets the key first, and false from it means the key is used up.
    if (const auto& nested = openedExtWindow(); nested && !nested->onMobileKeyPropagate(event)) {
        return false;
    }
    return onMobileKeyPressed(event);
}

bool ExternalWindow::onMobileKeyPressed(const platform::KeyInput& event) {
    if (event.keyCode == platform::KeyCode::BACK) {
        return onBackKeyPressed();
    }
    return true;
}

bool ExternalWindow::onBackKeyPressed() {
    if (_closeOnBackKeyPress && !_animating && !_closing && !openedExtWindow()) {
        requestClose();
    }
    // The back key stops here even when the window doesn't close, so nothing behind it reacts.
    return false;
}

void ExternalWindow::onMobileDeactivate() {
    // Passed down to the open nested window only; queued ones aren't told.
    if (const auto& nested = openedExtWindow()) {
        nested->onMobileDeactivate();
    }
}

void ExternalWindow::onMobileActivate() {
    if (const auto& nested = openedExtWindow()) {
        nested->onMobileActivate();
    }
}

void ExternalWindow::stopAnimations() {
    // Without an app this does nothing, whereas juggler() throws: it is called from the
    // destructor, which must not throw.
    if (auto* app = platform::App::current()) {
        app->juggler().removeTweens(graphics);
        app->juggler().removeTweens(barrier);
    }
}

void ExternalWindow::dispose() {
    if (disposed()) {
        return;
    }
    // The owner may call this from inside the close request's dispatch and then drop the window.
    auto keep = sharedFromThis();
    preventWindowClosing = false;
    // Nested windows go first, while this one is still intact. Listeners and tweens follow, so
    // that no callback reaches a half-disposed window, and the base class comes last.
    disposeExternalWindows();
    _waitingForStage = false;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &ExternalWindow::onAddedToStage);
    setListenToGameEvents(false);
    setCloseOnBarrierClick(false);
    _stageResize.disconnect();
    stopAnimations();
    _engine = nullptr;
    _params = platform::Value();
    _onCloseRequest_Sig.removeAll();
    _onGameEvent_Sig.removeAll();
    if (barrierQuad) {
        barrierQuad->removeFromParent(true);
    }
    barrier->removeFromParent(true);
    graphics->removeFromParent(true);
    platform::Sprite::dispose();
}

} // namespace veske
