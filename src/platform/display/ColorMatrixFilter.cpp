/*
 * Runs the stored matrix over each pixel of a bitmap in place, leaving the bitmap untouched when
 * the matrix is the identity.
 */
#include "platform/display/ColorMatrixFilter.hpp"

#include "platform/display/Bitmap.hpp"

namespace platform {

void ColorMatrixFilter::apply(Bitmap& bitmap) const {
    if (_matrix.isIdentity()) {
        return;
    }
    std::uint8_t* p = bitmap.data();
    std::size_t n = std::size_t(bitmap.width()) * bitmap.height();
    for (std::size_t i = 0; i < n; ++i) {
        _matrix.transformRgba(p + i * 4);
    }
}

} // namespace platform
