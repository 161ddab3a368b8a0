/*
 * Turns one camera view into the drawing matrices and clip rectangles of two half-screen pictures.
 * setLens has to supply the lens size first; update then recomputes both matrices and writes the
 * results to the container.
 */
#include "game/splitscreen/SplitScreenCamera.hpp"

#include "game/splitscreen/SplitScreenSprite.hpp"
#include "platform/framework/Camera.hpp"

#include <cmath>
#include <numbers>

namespace rinkmash {

platform::Matrix SplitScreenCamera::halfMatrix(const platform::Matrix& view, double W, double H, Side side) {
    // With W 960 and H 640, s is 2/3 and the lens shrinks to 640 by 426.7; after the quarter turn
    // it is 426.7 wide and fills the height of 640.
    const double s = W > 0 ? H / W : 1;
    platform::Matrix m = view;
    m.scale(s, s);
    m.translate(0, -s * H);
    if (side == Side::Left) {
        m.rotate(std::numbers::pi / 2);
    } else {
        m.rotate(-std::numbers::pi / 2);
        m.translate(W, H);
    }
    return m;
}

platform::Rectangle SplitScreenCamera::halfClip(double W, double H, Side side) {
    const double half = std::floor(W / 2);
    return {side == Side::Left ? 0.0 : half, 0, half, H};
}

void SplitScreenCamera::setLens(double W, double H) {
    _width = W;
    _height = H;
    clipRect = halfClip(W, H, Side::Left);
}

void SplitScreenCamera::update(const platform::Camera& camera, SplitScreenSprite& root) {
    if (!enabled) {
        return;
    }
    const platform::Matrix view = camera.transformMatrix();
    root.setTransformationMatrix(view);
    _left = halfMatrix(view, _width, _height, Side::Left);
    _right = halfMatrix(view, _width, _height, Side::Right);
    root.setLeftTransformMatrix(_left);
    root.setRightTransformMatrix(_right);
    root.leftClipRect = clipRect;
    root.rightClipRect = clipRect;
    // The right clip starts where the left one's width ends, so changing the public clipRect's
    // width moves it too.
    root.rightClipRect.x = clipRect.width;
}

} // namespace rinkmash
