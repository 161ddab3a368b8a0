#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/ui/Scale3Textures.hpp"

#include <array>
#include <cstdint>

namespace platform {

// A resizable picture from three-slice textures. Across the slicing direction the whole picture
// stretches to the image's size and the two ends keep their proportions; along it the middle part
// stretches. Width and height are the image's own size.
class Scale3Image : public DisplayObject {
public:
    explicit Scale3Image(Scale3TexturesPtr textures, double textureScale = 1.0);

    const Scale3TexturesPtr& textures() const { return _textures; }
    void setTextures(Scale3TexturesPtr textures);
    double textureScale() const { return _textureScale; }
    void setTextureScale(double s) { _textureScale = s; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) { _smoothing = s; }

    void setWidth(double w) override { _w = std::max(0.0, w); }
    void setHeight(double h) override { _h = std::max(0.0, h); }
    void readjustSize();
    std::array<Rectangle, 3> sliceRects() const;

    void render(Renderer& renderer) override;

protected:
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }

private:
    Scale3TexturesPtr _textures;
    double _textureScale;
    double _w = 0;
    double _h = 0;
    std::uint32_t _color = 0xFFFFFF;
    bool _smoothing = true;
};

using Scale3ImagePtr = std::shared_ptr<Scale3Image>;

} // namespace platform
