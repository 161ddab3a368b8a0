#include "veske/levels/GrayscaleFilter.hpp"

namespace veske {

GrayscaleFilter::GrayscaleFilter(double red, double green, double blue) : mQuantifiers{red, green, blue, 0} {
    // Each colour row takes the same weighted sum of the pixel; the alpha row keeps the alpha.
    platform::ColorMatrix m;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            m.at(row, col) = col < 4 ? mQuantifiers[static_cast<std::size_t>(col)] : 0.0;
        }
    }
    setMatrix(m);
}

} // namespace veske
