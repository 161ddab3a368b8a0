#pragma once

#include "platform/display/BitmapFilter.hpp"

#include <cstdint>

namespace platform {

// A blurred copy of the shape's alpha in one colour, `distance` pixels away at `angle` degrees
// (0 = right, 90 = down), drawn under the shape.
class DropShadowFilter : public BitmapFilter {
public:
    explicit DropShadowFilter(double distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                              double blurX = 4, double blurY = 4, double strength = 1, int quality = 1,
                              bool inner = false, bool knockout = false, bool hideObject = false)
        : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY),
          strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}

    double distance;
    double angle;
    std::uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;
    bool hideObject;

    void apply(Bitmap& bitmap) const override;
    int padding() const override;
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<DropShadowFilter>(*this); }
};

} // namespace platform
