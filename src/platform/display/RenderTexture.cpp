/*
 * Lets display objects be drawn into a texture by redirecting a renderer to it for the length of a
 * call. Each drawing operation picks a renderer, begins this texture as its target, works, and
 * ends the target so the renderer returns to what it was drawing before. A bundle keeps one such
 * binding open across several draws, tracked by a counter and the renderer in use.
 */
#include "platform/display/RenderTexture.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/error/Error.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The limit applies to each side, not to the area.
constexpr int MAX_TARGET_PIXELS = 8192;
}

RenderTexture::RenderTexture(Private p, std::shared_ptr<TextureData> data, bool persistent)
    : Texture(p, data, Rectangle{0, 0, data->width(), data->height()}, std::nullopt, nullptr, true),
      _persistent(persistent) {}

std::shared_ptr<RenderTexture> RenderTexture::create(double width, double height, bool persistent, double scale) {
    // Sizes round up to whole pixels: 100.2 x 50 at scale 2 becomes 201 x 100.
    int w = int(std::ceil(width * scale)), h = int(std::ceil(height * scale));
    if (!(scale > 0) || w <= 0 || h <= 0 || w > MAX_TARGET_PIXELS || h > MAX_TARGET_PIXELS) {
        return nullptr;
    }
    auto data = std::make_shared<TextureData>(w, h, scale, true);
    return std::make_shared<RenderTexture>(Private{}, std::move(data), persistent);
}

Renderer& RenderTexture::rendererOr(Renderer* r) const {
    if (!r) {
        // Inside a bundle the bundle's renderer goes before the current one, because that is where
        // this texture is bound.
        r = _bundleRenderer ? _bundleRenderer : Renderer::current();
    }
    if (!r) {
        throw IllegalOperationError("There is no renderer to draw into the render texture", 3694);
    }
    return *r;
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha, Renderer* renderer) {
    if (disposed()) {
        return;
    }
    Renderer& r = rendererOr(renderer);
    // Within a bundle the texture is already bound, and binding it again would clear a
    // non-persistent texture between draws. A renderer passed explicitly there must be the
    // bundle's own, as nothing binds the texture on another.
    bool bind = _bundled == 0;
    if (bind) {
        r.beginTarget(*this, !_persistent, 0);
    }
    r.pushState();
    r.setMatrix(matrix ? *matrix : object.transformationMatrix());
    r.setAlpha(alpha * object.alpha());
    r.setBlendMode(object.blendMode());
    object.render(r);
    r.popState();
    if (bind) {
        r.endTarget();
    }
}

void RenderTexture::drawBundled(const std::function<void()>& fn, Renderer* renderer) {
    if (disposed()) {
        return;
    }
    Renderer& r = rendererOr(renderer);
    r.beginTarget(*this, !_persistent, 0);
    ++_bundled;
    _bundleRenderer = &r;
    try {
        fn();
    } catch (...) {
        // A throwing callback must still leave the bundle and give the renderer its previous
        // target back before the exception travels on.
        --_bundled;
        _bundleRenderer = nullptr;
        r.endTarget();
        throw;
    }
    --_bundled;
    _bundleRenderer = nullptr;
    r.endTarget();
}

void RenderTexture::clear(std::uint32_t rgb, double alpha, Renderer* renderer) {
    if (disposed()) {
        return;
    }
    Renderer& r = rendererOr(renderer);
    // Alpha is clamped and becomes the top byte: 0.5 gives 128, or 0x80.
    std::uint32_t a = std::uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24;
    r.beginTarget(*this, true, a | (rgb & 0xFFFFFF));
    r.endTarget();
}

Bitmap RenderTexture::readPixels(Renderer* renderer) { return rendererOr(renderer).readPixels(*this); }

} // namespace platform
