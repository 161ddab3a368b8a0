/*
 * Turns a ratio from 0 to 2 into a source rectangle and resizes the quad to match, so the band is
 * cut rather than squeezed.
 */
#include "veske/display/ClippedImage.hpp"

#include <algorithm>

namespace veske {

ClippedImage::ClippedImage(platform::TexturePtr texture) : AdvancedImage(std::move(texture)) {
    _scaledHeight = quadHeight();
    _currentRatio = 1;
}

void ClippedImage::setVerticalPosition(double ratio) {
    ratio = std::clamp(ratio, 0.0, 2.0);
    if (!texture()) {
        _currentRatio = ratio;
        return;
    }
    double w = texture()->width();
    double h = texture()->height();
    double top = 0;
    double fraction = ratio;
    if (ratio >= 1) {
        // For ratio 1.25 and a texture 100 high, the band starts at 25 and is 75 high.
        top = ratio - 1;
        fraction = 1 - top;
    }
    setSourceRect(platform::Rectangle{0, top * h, w, fraction * h});
    _scaledHeight = h * fraction;
    readjustSize(quadWidth(), _scaledHeight);
    _currentRatio = ratio;
}

} // namespace veske
