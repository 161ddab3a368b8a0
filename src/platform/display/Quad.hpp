#pragma once

#include "platform/display/DisplayObject.hpp"

#include <cstdint>

namespace platform {

// A rectangle of one colour (0xRRGGBB), of its own size before scale.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    // The size before scale.
    double quadWidth() const { return _w; }
    double quadHeight() const { return _h; }
    void readjustSize(double width, double height);

    void render(Renderer& renderer) override;
    bool tweenGet(std::string_view prop, double& out) const override;
    bool tweenSet(std::string_view prop, double v) override;

protected:
    Rectangle localBounds() const override { return {0, 0, _w, _h}; }

    double _w;
    double _h;
    std::uint32_t _color;
};

using QuadPtr = std::shared_ptr<Quad>;

} // namespace platform
