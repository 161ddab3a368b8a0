/*
 * Builds colour adjustments as 4 x 5 matrices and folds them into one, so a chain of them costs
 * one matrix product per pixel. Each adjustment fills a temporary matrix and passes it to concat,
 * which makes the order of calls matter. Clamping happens only when a pixel is transformed, so
 * intermediate results may leave 0..1 and come back.
 */
#include "platform/display/ColorMatrix.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double LR = 0.299, LG = 0.587, LB = 0.114; // luminance weights
}

void ColorMatrix::reset() {
    _m.fill(0.0);
    _m[0] = _m[6] = _m[12] = _m[18] = 1.0;
}

bool ColorMatrix::isIdentity() const {
    ColorMatrix id;
    // The comparison is exact, so a matrix that differs from identity only by rounding does not
    // count as one.
    return _m == id._m;
}

ColorMatrix& ColorMatrix::concat(const ColorMatrix& o) {
    std::array<double, 20> r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            // Column 4 is the constant term: this matrix's offsets pass through the other's rows,
            // then the other's own offset is added. The result is built in r because at(k, j) is
            // still being read, and `o` may be this same matrix.
            double s = (j == 4) ? o.at(i, 4) : 0.0;
            for (int k = 0; k < 4; ++k) {
                s += o.at(i, k) * at(k, j);
            }
            r[std::size_t(i * 5 + j)] = s;
        }
    }
    _m = r;
    return *this;
}

ColorMatrix& ColorMatrix::adjustBrightness(double v) {
    ColorMatrix m;
    m.at(0, 4) = m.at(1, 4) = m.at(2, 4) = v;
    return concat(m);
}

ColorMatrix& ColorMatrix::adjustSaturation(double v) {
    double s = v + 1.0;
    // Each colour row sums to 1, so greys keep their value. With v = -1, s is 0 and all three rows
    // become the luminance weights, which gives greyscale.
    double ir = (1 - s) * LR, ig = (1 - s) * LG, ib = (1 - s) * LB;
    ColorMatrix m(std::array<double, 20>{ir + s, ig, ib, 0, 0, ir, ig + s, ib, 0, 0, ir, ig, ib + s, 0, 0, 0, 0, 0, 1, 0});
    return concat(m);
}

ColorMatrix& ColorMatrix::adjustContrast(double v) {
    double s = v + 1.0;
    // The offset keeps mid-grey fixed: v = 1 gives s = 2 and o = -0.5, so 0.5 stays 0.5 while 0.75
    // becomes 1.
    double o = 0.5 * (1.0 - s);
    ColorMatrix m(std::array<double, 20>{s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
    return concat(m);
}

ColorMatrix& ColorMatrix::adjustHue(double v) {
    // The range -1..1 maps to half a turn either way. In each row the cosine and sine terms sum to
    // 0, so greys are kept.
    double a = v * 3.141592653589793;
    double cs = std::cos(a), sn = std::sin(a);
    ColorMatrix m(std::array<double, 20>{
        LR + cs * (1 - LR) + sn * -LR, LG + cs * -LG + sn * -LG, LB + cs * -LB + sn * (1 - LB), 0, 0,
        LR + cs * -LR + sn * 0.143, LG + cs * (1 - LG) + sn * 0.140, LB + cs * -LB + sn * -0.283, 0, 0,
        LR + cs * -LR + sn * -(1 - LR), LG + cs * -LG + sn * LG, LB + cs * (1 - LB) + sn * LB, 0, 0, 0, 0, 0, 1, 0});
    return concat(m);
}

ColorMatrix& ColorMatrix::invert() {
    ColorMatrix m(std::array<double, 20>{-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0});
    return concat(m);
}

ColorMatrix& ColorMatrix::tint(std::uint32_t rgb, double amount) {
    double r = ((rgb >> 16) & 0xff) / 255.0, g = ((rgb >> 8) & 0xff) / 255.0, b = (rgb & 0xff) / 255.0;
    double q = 1.0 - amount;
    // The target is the colour scaled by the pixel's luminance: at amount 1 white becomes `rgb`
    // and black stays black.
    ColorMatrix m(std::array<double, 20>{q + amount * r * LR, amount * r * LG, amount * r * LB, 0, 0,
                                         amount * g * LR, q + amount * g * LG, amount * g * LB, 0, 0,
                                         amount * b * LR, amount * b * LG, q + amount * b * LB, 0, 0, 0, 0, 0, 1, 0});
    return concat(m);
}

void ColorMatrix::transformRgba(std::uint8_t* px) const {
    // All four inputs are read before px is overwritten, since each output row may use every
    // channel.
    double in[4] = {px[0] / 255.0, px[1] / 255.0, px[2] / 255.0, px[3] / 255.0};
    for (int i = 0; i < 4; ++i) {
        double v = at(i, 0) * in[0] + at(i, 1) * in[1] + at(i, 2) * in[2] + at(i, 3) * in[3] + at(i, 4);
        px[i] = std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    }
}

std::uint32_t ColorMatrix::transform(std::uint32_t argb) const {
    std::uint8_t px[4] = {std::uint8_t((argb >> 16) & 0xff), std::uint8_t((argb >> 8) & 0xff), std::uint8_t(argb & 0xff),
                          std::uint8_t((argb >> 24) & 0xff)};
    transformRgba(px);
    return (std::uint32_t(px[3]) << 24) | (std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2];
}

} // namespace platform
