#pragma once

#include "platform/display/BitmapFilter.hpp"

namespace platform {

// Box blur of all four channels, `quality` passes (3 passes look Gaussian).
class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}

    double blurX;
    double blurY;
    int quality;

    void apply(Bitmap& bitmap) const override;
    int padding() const override;
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
};

} // namespace platform
