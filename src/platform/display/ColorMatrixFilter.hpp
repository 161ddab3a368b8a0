/*
 * Wraps a ColorMatrix so that it can sit in a filter slot. The adjusting methods forward to the
 * matrix and return the filter for chaining; they accumulate, so brightness followed by contrast
 * differs from the reverse, and reset() starts again from identity. Pixels change only when
 * apply() runs or when a renderer is given matrix().
 */
#pragma once

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/ColorMatrix.hpp"

namespace platform {

// A colour matrix as a filter. On a display object it tints everything the subtree draws.
class ColorMatrixFilter : public BitmapFilter {
public:
    ColorMatrixFilter() = default;
    explicit ColorMatrixFilter(const ColorMatrix& m) : _matrix(m) {}

    const ColorMatrix& matrix() const { return _matrix; }
    void setMatrix(const ColorMatrix& m) { _matrix = m; }
    ColorMatrixFilter& reset() {
        _matrix.reset();
        return *this;
    }
    ColorMatrixFilter& adjustBrightness(double v) {
        _matrix.adjustBrightness(v);
        return *this;
    }
    ColorMatrixFilter& adjustSaturation(double v) {
        _matrix.adjustSaturation(v);
        return *this;
    }
    ColorMatrixFilter& adjustContrast(double v) {
        _matrix.adjustContrast(v);
        return *this;
    }
    ColorMatrixFilter& adjustHue(double v) {
        _matrix.adjustHue(v);
        return *this;
    }
    ColorMatrixFilter& invert() {
        _matrix.invert();
        return *this;
    }
    ColorMatrixFilter& tint(std::uint32_t rgb, double amount = 1.0) {
        _matrix.tint(rgb, amount);
        return *this;
    }

    void apply(Bitmap& bitmap) const override;
    // The matrix is held by value, so adjusting the clone leaves this filter unchanged.
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<ColorMatrixFilter>(*this); }

private:
    ColorMatrix _matrix;
};

} // namespace platform
