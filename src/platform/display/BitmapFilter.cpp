/*
 * Builds glows and shadows from a bitmap's alpha and writes them back into the same bitmap. The
 * alpha is taken out as floats from 0 to 1, shifted, inverted for an inner effect, softened by
 * repeated box blurs, then tinted and combined with the picture. The unblurred alpha is kept
 * beside the blurred plane because the last step needs both.
 */
#include "platform/display/BitmapFilter.hpp"

#include "platform/display/Bitmap.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Keeps a running sum over 2 * radius + 1 samples, so the cost does not grow with the radius.
// Samples beyond the ends count as 0 but the divisor stays the same: 1, 0, 0 with radius 1 gives
// 1/3, 1/3, 0. `in` and `out` must be separate, since samples are read again on leaving the
// window.
void blurLine(const float* in, float* out, int n, int stride, int radius) {
    if (radius <= 0) {
        for (int i = 0; i < n; ++i) {
            out[i * stride] = in[i * stride];
        }
        return;
    }
    double sum = 0.0;
    int width = 2 * radius + 1;
    for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < n) {
            sum += in[i * stride];
        }
    }
    for (int i = 0; i < n; ++i) {
        out[i * stride] = float(sum / width);
        int add = i + radius + 1;
        int sub = i - radius;
        if (add < n) {
            sum += in[add * stride];
        }
        if (sub >= 0) {
            sum -= in[sub * stride];
        }
    }
}
} // namespace

void BitmapFilter::boxBlur(std::vector<float>& plane, int w, int h, double bx, double by, int passes) {
    // A blur size becomes a radius: 5 gives 2, and 2 gives 0.5, rounded to 1. Sizes below 2 give
    // 0, no blur on that axis.
    int rx = std::max(0, int(std::lround((bx - 1.0) / 2.0)));
    int ry = std::max(0, int(std::lround((by - 1.0) / 2.0)));
    if ((rx == 0 && ry == 0) || w == 0 || h == 0) {
        return;
    }
    std::vector<float> tmp(plane.size());
    for (int p = 0; p < std::max(1, passes); ++p) {
        for (int y = 0; y < h; ++y) {
            // Across into tmp, then down back into plane, so each pass ends with its result in
            // plane.
            blurLine(&plane[std::size_t(y) * w], &tmp[std::size_t(y) * w], w, 1, rx);
        }
        for (int x = 0; x < w; ++x) {
            blurLine(&tmp[x], &plane[x], h, w, ry);
        }
    }
}

std::vector<float> BitmapFilter::alphaPlane(const Bitmap& b) {
    std::vector<float> a(std::size_t(b.width()) * b.height());
    const std::uint8_t* p = b.data();
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = p[i * 4 + 3] / 255.0f;
    }
    return a;
}

void BitmapFilter::compositeGlow(Bitmap& target, std::uint32_t rgb, double alpha, double blurX, double blurY,
                                 double strength, int quality, bool inner, bool knockout, bool hideObject, double dx,
                                 double dy) {
    int w = target.width(), h = target.height();
    if (w == 0 || h == 0) {
        return;
    }
    std::vector<float> src = alphaPlane(target);
    // Offset copy of the shape (the shadow's displacement), inverted for an inner glow.
    std::vector<float> g(src.size(), inner ? 1.0f : 0.0f);
    int ox = int(std::lround(dx)), oy = int(std::lround(dy));
    for (int y = 0; y < h; ++y) {
        int sy = y - oy;
        // Pixels with no source keep the initial fill, which treats everything outside the bitmap
        // as empty.
        if (sy < 0 || sy >= h) {
            continue;
        }
        for (int x = 0; x < w; ++x) {
            int sx = x - ox;
            if (sx < 0 || sx >= w) {
                continue;
            }
            float v = src[std::size_t(sy) * w + sx];
            g[std::size_t(y) * w + x] = inner ? 1.0f - v : v;
        }
    }
    boxBlur(g, w, h, blurX, blurY, quality);
    int cr = (rgb >> 16) & 0xff, cg = (rgb >> 8) & 0xff, cb = rgb & 0xff;
    std::uint8_t* px = target.data();
    for (std::size_t i = 0; i < src.size(); ++i) {
        // Strength is capped before alpha is applied: 0.4 * 3 is cut to 1, and alpha 0.5 then
        // gives 0.5.
        double ga = std::min(1.0, g[i] * strength) * alpha;
        std::uint8_t* d = px + i * 4;
        double sa = src[i];
        if (inner) {
            ga *= sa; // only inside the shape
            if (knockout) {
                d[0] = std::uint8_t(cr);
                d[1] = std::uint8_t(cg);
                d[2] = std::uint8_t(cb);
                d[3] = std::uint8_t(std::lround(ga * 255));
            } else {
                blendPixel(d, cr, cg, cb, int(std::lround(ga * 255)));
            }
            continue;
        }
        if (knockout) {
            // Fades the glow out where the shape is opaque, leaving only the part around it.
            ga *= (1.0 - sa);
            d[0] = std::uint8_t(cr);
            d[1] = std::uint8_t(cg);
            d[2] = std::uint8_t(cb);
            d[3] = std::uint8_t(std::lround(ga * 255));
            continue;
        }
        if (hideObject) {
            d[0] = std::uint8_t(cr);
            d[1] = std::uint8_t(cg);
            d[2] = std::uint8_t(cb);
            d[3] = std::uint8_t(std::lround(ga * 255));
            continue;
        }
        // The source over the glow.
        std::uint8_t s[4] = {d[0], d[1], d[2], d[3]};
        d[0] = std::uint8_t(cr);
        d[1] = std::uint8_t(cg);
        d[2] = std::uint8_t(cb);
        d[3] = std::uint8_t(std::lround(ga * 255));
        blendPixel(d, s[0], s[1], s[2], s[3]);
    }
}

} // namespace platform
