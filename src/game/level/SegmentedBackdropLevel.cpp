/*
 * Moves a camera along a row of screen-wide segments by moving an invisible object that the camera
 * follows. initializeLevel measures the stage and ties the camera to that object, so it has to run
 * before a move: until then the width is 0 and each segment's middle works out as 0. At most one
 * tween is held at a time, and a new move or a jump first removes the running one.
 */
#include "game/level/SegmentedBackdropLevel.hpp"

#include "platform/framework/Camera.hpp"
#include "platform/framework/View.hpp"
#include "platform/tween/Transitions.hpp"

namespace rinkmash {

SegmentedBackdropLevel::SegmentedBackdropLevel(veske::ALevelScreen* parentScreen, int segments)
    : BasicLevel(parentScreen), _segments(segments),
      _target(std::make_shared<platform::GameObject>("cameraTarget")) {
    levelSizeMultiplier = segments;
    _target->setVisible(false);
    _target->setTouchable(false);
}

SegmentedBackdropLevel::~SegmentedBackdropLevel() {
    stopCamera();
}

void SegmentedBackdropLevel::destroy() {
    stopCamera();
    BasicLevel::destroy();
}

platform::Juggler& SegmentedBackdropLevel::clock() {
    return _clock != nullptr ? *_clock : *juggler();
}

void SegmentedBackdropLevel::stopCamera() {
    // The tween's callbacks hold a bare pointer to this level, so it has to leave the clock before
    // the level goes. The test comes first because clock() dereferences the juggler unchecked.
    if (_camera && (_clock != nullptr || juggler())) {
        clock().remove(_camera);
        _camera.reset();
    }
}

void SegmentedBackdropLevel::initializeLevel() {
    BasicLevel::initializeLevel();
    _w = stageWidth();
    _h = stageHeight();
    _targetX = _w / 2;
    _target->setPosition(_targetX, static_cast<int>(_h) / 2);
    add(_target);
    if (auto* v = view()) {
        auto& camera = v->camera();
        camera.setUp(_target, {0.5, 0.5}, {0, 0, _segments * _w, _h}, {1, 1});
        camera.setParallaxMode(platform::Camera::ParallaxMode::TopLeft);
        camera.reset();
    }
    _setUp = true;
}

void SegmentedBackdropLevel::animateToSegment(int segment, double duration, double delay) {
    // During a move the active segment is still the old one, so a request to return there needs a
    // real tween, not the shortcut.
    if (segment == _activeSegment && !_camera) {
        onAnimationComplete_Sig.dispatch();
        return;
    }
    stopCamera();
    auto tween = std::make_shared<platform::Tween>(_target, duration,
                                                   platform::Transition(platform::Transitions::EASE_IN_OUT));
    tween->animate([this] { return _targetX; },
                   [this](double v) {
                       _targetX = v;
                       _target->setX(v);
                   },
                   segment * _w + _w / 2);
    // The goal is the segment's middle: with a width of 800, segment 2 gives 1600 + 400 = 2000.
    tween->delay = delay;
    tween->onComplete = [this, segment] {
        // The state is settled before the signal, so a listener can start the next move from its
        // handler.
        _camera.reset();
        _activeSegment = segment;
        onAnimationComplete_Sig.dispatch();
    };
    _camera = tween;
    clock().add(tween);
}

void SegmentedBackdropLevel::jumpToSegment(int segment) {
    stopCamera();
    _targetX = segment * _w + _w / 2;
    _activeSegment = segment;
    _target->setX(_targetX);
}

} // namespace rinkmash
