#pragma once

#include "game/level/BasicLevel.hpp"
#include "platform/framework/GameObject.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Tween.hpp"

#include <memory>

namespace rinkmash {

// A backdrop scene `segments` screens wide whose camera looks at one segment at a time: it follows
// a target point that moves from segment to segment, animated or at once. The pick and results
// scenes derive from it.
class SegmentedBackdropLevel : public BasicLevel {
public:
    SegmentedBackdropLevel(veske::ALevelScreen* parentScreen, int segments);
    ~SegmentedBackdropLevel() override;

    // Stops a camera move still running on the screen's clock, which outlives the level.
    void destroy() override;

    // The clock that runs the camera's moves (the hosting screen's, so that its animations and the
    // camera keep one time); the level's own when none is given.
    void setClock(platform::Juggler* clock) { _clock = clock; }
    // True once the set-up has run and the stage's size is known.
    bool isSetUp() const { return _setUp; }

    // Moves the camera to a segment; onAnimationComplete_Sig fires when it is there (at once when it
    // already is), and only then does the segment become the active one.
    void animateToSegment(int segment, double duration, double delay = 0);
    // Puts the camera on a segment at once, without a signal.
    void jumpToSegment(int segment);
    int activeSegment() const { return _activeSegment; }
    // Where the camera looks, as the x of the view's middle in the scene.
    double cameraX() const { return _targetX; }

    platform::Signal<> onAnimationComplete_Sig;

protected:
    void initializeLevel() override;
    platform::Juggler& clock();

    int _segments;
    double _w = 0;
    double _h = 0;
    double _targetX = 0;
    bool _setUp = false;

private:
    void stopCamera();

    int _activeSegment = 0;
    platform::Juggler* _clock = nullptr;
    std::shared_ptr<platform::GameObject> _target;
    std::shared_ptr<platform::Tween> _camera;
};

} // namespace rinkmash
