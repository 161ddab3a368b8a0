#pragma once

#include "platform/display/Matrix.hpp"
#include "platform/display/Rectangle.hpp"

namespace platform {
class Camera;
}

namespace rinkmash {

class SplitScreenSprite;

// The split screen's camera maths: from the view matrix M of the framework camera and its lens
// (W x H, the stage) it makes the two drawing transforms and clip rectangles. Each half shows the
// whole lens shrunk by s = H / W and turned a quarter turn towards the player at that short edge:
// left clockwise, right anticlockwise. With M the identity a world point (x, y) lands at
// (s (H - y), s x) on the left and at (W - s (H - y), H - s x) on the right.
class SplitScreenCamera {
public:
    enum class Side { Left, Right };

    // M, then scale by s, then translate by (0, -s H), then turn by +90 degrees (left) or -90 degrees
    // and translate by (W, H) (right).
    static platform::Matrix halfMatrix(const platform::Matrix& view, double lensWidth, double lensHeight,
                                       Side side);
    // (0, 0, floor(W / 2), H) for the left half, the same moved to x = floor(W / 2) for the right.
    static platform::Rectangle halfClip(double lensWidth, double lensHeight, Side side);

    SplitScreenCamera(double lensWidth = 0, double lensHeight = 0) { setLens(lensWidth, lensHeight); }
    void setLens(double lensWidth, double lensHeight);

    // Takes the camera's view matrix and writes the container's own matrix, both transforms and both
    // clips.
    void update(const platform::Camera& camera, SplitScreenSprite& viewRoot);

    bool enabled = true;
    // (0, 0, floor(lens width / 2), lens height).
    platform::Rectangle clipRect;
    const platform::Matrix& leftTransformMatrix() const { return _left; }
    const platform::Matrix& rightTransformMatrix() const { return _right; }

private:
    double _width = 0;
    double _height = 0;
    platform::Matrix _left;
    platform::Matrix _right;
};

} // namespace rinkmash
