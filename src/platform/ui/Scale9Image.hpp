#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/ui/Scale9Textures.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform {

// A resizable picture from nine-slice textures. Its width and height are its own size (setting
// them changes the layout, not the scale). The corners are drawn at textureScale times their
// size; when the image is smaller than two corners, the corners shrink together to fit.
class Scale9Image : public DisplayObject {
public:
    explicit Scale9Image(Scale9TexturesPtr textures, double textureScale = 1.0);

    const Scale9TexturesPtr& textures() const { return _textures; }
    // Keeps the current size.
    void setTextures(Scale9TexturesPtr textures);
    double textureScale() const { return _textureScale; }
    void setTextureScale(double s) { _textureScale = s; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) { _smoothing = s; }

    // The size before scale.
    double imageWidth() const { return _w; }
    double imageHeight() const { return _h; }
    void setWidth(double w) override { _w = std::max(0.0, w); }
    void setHeight(double h) override { _h = std::max(0.0, h); }
    // Back to the texture's own size.
    void readjustSize();

    // Where each of the nine parts is drawn (local points), in the order of Scale9Textures::parts().
    std::array<Rectangle, 9> sliceRects() const;

    void render(Renderer& renderer) override;

protected:
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }

private:
    Scale9TexturesPtr _textures;
    double _textureScale;
    double _w = 0;
    double _h = 0;
    std::uint32_t _color = 0xFFFFFF;
    bool _smoothing = true;
};

using Scale9ImagePtr = std::shared_ptr<Scale9Image>;

// Splits `length` into two ends of `a` and `b` and what remains between them; ends shrink
// together when they don't fit.
void splitThree(double length, double a, double b, double& first, double& middle, double& last);

// Moves each slice rectangle's edges to where they land on whole pixels of the target (`toPixels`:
// local to target pixels), so that slices side by side meet exactly, with no seam and no overlap,
// at any scale and position. Under a rotation or skew the rectangles stay as they are.
template <std::size_t N> void snapToPixels(std::array<Rectangle, N>& rects, const Matrix& toPixels);

template <std::size_t N> void snapToPixels(std::array<Rectangle, N>& rects, const Matrix& m) {
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) {
        return;
    }
    auto snapX = [&m](double x) { return (std::round(m.a * x + m.tx) - m.tx) / m.a; };
    auto snapY = [&m](double y) { return (std::round(m.d * y + m.ty) - m.ty) / m.d; };
    for (auto& r : rects) {
        const double x0 = snapX(r.x), x1 = snapX(r.x + r.width);
        const double y0 = snapY(r.y), y1 = snapY(r.y + r.height);
        r = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
}

} // namespace platform
