/*
 * Adjusts a colour matrix by brightness or saturation; setting one after the other leaves only the
 * later in the matrix, since each setter resets first.
 */
#include "veske/display/filters/ColorFilter.hpp"

namespace veske {

ColorFilter::ColorFilter(std::optional<platform::ColorMatrix> matrix)
    : platform::ColorMatrixFilter(matrix ? *matrix : platform::ColorMatrix()) {}

void ColorFilter::setBrightness(double value) {
    _brightness = value;
    reset();
    adjustBrightness(value);
}

void ColorFilter::setSaturation(double value) {
    _saturation = value;
    reset();
    adjustSaturation(value);
}

} // namespace veske
