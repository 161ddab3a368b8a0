#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Bitmap;

// A filter as data, applied on the CPU to a bitmap in place (text, drawn pictures). The bitmap
// keeps its size: leave `padding()` pixels free around the content for effects that spread.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual void apply(Bitmap& bitmap) const = 0;
    // How far the effect reaches beyond the pixels it starts from.
    virtual int padding() const { return 0; }
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    // Nothing to release; kept for the callers that dispose filters.
    void dispose() {}

protected:
    // Box blur of a float plane (w x h), `passes` times, boxes of about `bx` by `by` pixels;
    // outside the plane counts as 0.
    static void boxBlur(std::vector<float>& plane, int w, int h, double bx, double by, int passes);
    // The alpha plane of a bitmap (0..1).
    static std::vector<float> alphaPlane(const Bitmap& b);
    // Glow or shadow of `alpha` offset by (dx, dy), blurred and strengthened, composited with the
    // source: under it (outer), inside it (inner), and with the source left out for knockout.
    static void compositeGlow(Bitmap& target, std::uint32_t rgb, double alpha, double blurX, double blurY,
                              double strength, int quality, bool inner, bool knockout, bool hideObject, double dx,
                              double dy);
};

} // namespace platform
