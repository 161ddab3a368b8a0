#pragma once

#include "platform/display/ColorMatrixFilter.hpp"

namespace platform {

// Grey levels by luminance, mixed with the original colours by (1 - amount).
class GrayscaleFilter : public ColorMatrixFilter {
public:
    explicit GrayscaleFilter(double amount = 1.0) { setAmount(amount); }
    double amount() const { return _amount; }
    void setAmount(double amount) {
        _amount = amount;
        reset();
        adjustSaturation(-amount);
    }
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GrayscaleFilter>(*this); }

private:
    double _amount = 1.0;
};

} // namespace platform
