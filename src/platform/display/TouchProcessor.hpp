#pragma once

#include "platform/display/Touch.hpp"

#include <vector>

namespace platform {

class DisplayObject;
class Stage;

// Turns pointer input into touch events on the stage.
//
// - "began" fixes the touch's target: the topmost touchable object under the point (the stage
//   when nothing else is there). "moved" and "ended" go to that target wherever the pointer is.
// - "hover" (a pointer moving without a press) targets what is under it; when that changes, the
//   object left behind gets one more event whose touch targets the new object, so a listener there
//   sees that the pointer is gone.
// - Several touches by id at once; with multitouch off only the first one counts.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : _stage(stage) {}

    void begin(int id, double x, double y);
    void move(int id, double x, double y);
    void end(int id, double x, double y);
    void hover(int id, double x, double y);
    // Ends every touch that is down (focus loss), at its last position.
    void cancelTouches();
    void advanceTime(double seconds) { _time += seconds; }

    bool multitouchEnabled() const { return _multitouch; }
    void setMultitouchEnabled(bool on) { _multitouch = on; }
    const std::vector<Touch>& currentTouches() const { return _touches; }
    // What the mouse (touch 0) is over or holds, or nullptr.
    DisplayObject* pointerTarget() const;

private:
    Touch* find(int id, bool pressed);
    void dispatch(Touch& changed);
    void dispatchTo(DisplayObject* target);

    Stage& _stage;
    std::vector<Touch> _touches;
    double _time = 0;
    bool _multitouch = true;
    double _lastTapTime = -1;
    double _lastTapX = 0, _lastTapY = 0;
    int _lastTapCount = 0;
};

} // namespace platform
