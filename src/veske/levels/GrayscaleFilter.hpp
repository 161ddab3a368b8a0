#pragma once

#include "platform/display/ColorMatrixFilter.hpp"

#include <array>
#include <memory>

namespace veske {

// Turns a picture grey: red, green and blue each become r x red + g x green + b x blue of the
// pixel, and its alpha stays. The level's grey look puts one on its root.
class GrayscaleFilter : public platform::ColorMatrixFilter {
public:
    explicit GrayscaleFilter(double red = 0.299, double green = 0.587, double blue = 0.114);

    // The weights of red, green and blue, and 0.
    const std::array<double, 4>& quantifiers() const { return mQuantifiers; }

    std::shared_ptr<platform::BitmapFilter> clone() const override {
        return std::make_shared<GrayscaleFilter>(*this);
    }

private:
    std::array<double, 4> mQuantifiers;
};

} // namespace veske
