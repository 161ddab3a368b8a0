#pragma once

#include "platform/display/BitmapFilter.hpp"

#include <cstdint>

namespace platform {

// A glow of one colour around (or, inner, inside) the shape: its alpha blurred `quality` times,
// multiplied by `strength`, drawn under the shape.
class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1.0, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
          inner(inner), knockout(knockout) {}

    std::uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;

    void apply(Bitmap& bitmap) const override;
    int padding() const override;
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
};

} // namespace platform
