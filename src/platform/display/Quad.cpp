/*
 * Draws a solid rectangle from its local origin and exposes its colour to tweens by name. Other
 * property names are passed on to the base class, whose result says whether the name was known.
 */
#include "platform/display/Quad.hpp"

#include "platform/display/Renderer.hpp"

namespace platform {

Quad::Quad(double width, double height, std::uint32_t color) : _w(width), _h(height), _color(color & 0xFFFFFF) {}

void Quad::readjustSize(double width, double height) {
    _w = width;
    _h = height;
}

void Quad::render(Renderer& r) { r.drawQuad({0, 0, _w, _h}, _color); }

bool Quad::tweenGet(std::string_view p, double& out) const {
    if (p == "color") {
        out = _color;
        return true;
    }
    return DisplayObject::tweenGet(p, out);
}

bool Quad::tweenSet(std::string_view p, double v) {
    if (p == "color") {
        // The fraction is cut off: 255.7 is stored as 255.
        setColor(std::uint32_t(v));
        return true;
    }
    return DisplayObject::tweenSet(p, v);
}

} // namespace platform
