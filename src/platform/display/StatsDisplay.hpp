#pragma once

#include "platform/display/Sprite.hpp"

namespace platform {

class Quad;
class TextField;

// The statistics overlay: frames per second and draw calls of the last frame, at the stage's
// top-left corner. The stage draws it above everything when shown.
class StatsDisplay : public Sprite {
public:
    StatsDisplay();
    // Updates the text at most twice a second (redrawing text every frame would skew what it measures).
    void update(double fps, int drawCalls);
    const std::string& text() const;

private:
    std::shared_ptr<Quad> _background;
    std::shared_ptr<TextField> _label;
    double _shownFps = -1;
    int _shownCalls = -1;
    int _frames = 0;
};

} // namespace platform
