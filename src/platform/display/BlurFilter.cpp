/*
 * Blurs a bitmap in place by splitting it into four float planes, running boxBlur on each and
 * packing the result back into bytes.
 */
#include "platform/display/BlurFilter.hpp"

#include "platform/display/Bitmap.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void BlurFilter::apply(Bitmap& b) const {
    int w = b.width(), h = b.height();
    std::size_t n = std::size_t(w) * h;
    if (n == 0) {
        return;
    }
    // Blur premultiplied channels so transparent pixels don't bleed their colour.
    std::vector<float> ch[4];
    std::uint8_t* p = b.data();
    for (auto& c : ch) {
        c.resize(n);
    }
    for (std::size_t i = 0; i < n; ++i) {
        float a = p[i * 4 + 3] / 255.0f;
        for (int k = 0; k < 3; ++k) {
            ch[k][i] = p[i * 4 + k] / 255.0f * a;
        }
        ch[3][i] = a;
    }
    for (auto& c : ch) {
        boxBlur(c, w, h, blurX, blurY, quality);
    }
    for (std::size_t i = 0; i < n; ++i) {
        float a = ch[3][i];
        for (int k = 0; k < 3; ++k) {
            // Dividing by the blurred alpha restores straight colour: red 0.5 at alpha 0.5 becomes
            // 255 again. Zero alpha cannot be divided by, so the colour becomes 0.
            p[i * 4 + k] = a > 0 ? std::uint8_t(std::lround(std::clamp(ch[k][i] / a, 0.0f, 1.0f) * 255)) : 0;
        }
        p[i * 4 + 3] = std::uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
}

// Quality below 1 counts as one pass; a 4 by 4 blur needs 2 pixels at quality 1 and 6 at quality
// 3.
int BlurFilter::padding() const { return int(std::ceil(std::max(blurX, blurY) / 2.0 * std::max(1, quality))); }

} // namespace platform
