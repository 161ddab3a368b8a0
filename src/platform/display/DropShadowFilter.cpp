/*
 * Turns the angle and distance into an x/y offset for compositeGlow, and derives a whole-pixel
 * padding from blur, quality and distance.
 */
#include "platform/display/DropShadowFilter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void DropShadowFilter::apply(Bitmap& b) const {
    double rad = angle * 3.141592653589793 / 180.0;
    compositeGlow(b, color, alpha, blurX, blurY, strength, quality, inner, knockout, hideObject,
                  std::cos(rad) * distance, std::sin(rad) * distance);
}

int DropShadowFilter::padding() const {
    // With blur 4, quality 1 and distance 4: 4 / 2 * 1 + 4 = 6, plus 1 gives 7.
    return int(std::ceil(std::max(blurX, blurY) / 2.0 * std::max(1, quality) + std::abs(distance))) + 1;
}

} // namespace platform
