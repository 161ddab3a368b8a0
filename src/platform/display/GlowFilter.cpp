/*
 * Draws the glow through compositeGlow and reports the margin it needs: blurs of 6 and 4 at
 * quality 2 give 7.
 */
#include "platform/display/GlowFilter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void GlowFilter::apply(Bitmap& b) const {
    compositeGlow(b, color, alpha, blurX, blurY, strength, quality, inner, knockout, false, 0, 0);
}

int GlowFilter::padding() const {
    return inner ? 0 : int(std::ceil(std::max(blurX, blurY) / 2.0 * std::max(1, quality))) + 1;
}

} // namespace platform
