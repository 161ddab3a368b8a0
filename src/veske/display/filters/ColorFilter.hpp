#pragma once

#include "platform/display/ColorMatrix.hpp"
#include "platform/display/ColorMatrixFilter.hpp"

#include <memory>
#include <optional>

namespace veske {

// The colour filter of a button's disabled look: a colour matrix with two remembered settings,
// brightness and saturation. Each setter starts again from the identity, so the matrix only ever
// holds the adjustment set last while both values stay readable.
class ColorFilter : public platform::ColorMatrixFilter {
public:
    explicit ColorFilter(std::optional<platform::ColorMatrix> matrix = std::nullopt);

    double brightness() const { return _brightness; }
    void setBrightness(double value);
    double saturation() const { return _saturation; }
    void setSaturation(double value);

    std::shared_ptr<platform::BitmapFilter> clone() const override {
        return std::make_shared<ColorFilter>(*this);
    }

private:
    double _brightness = 0;
    double _saturation = 0;
};

using ColorFilterPtr = std::shared_ptr<ColorFilter>;

} // namespace veske
