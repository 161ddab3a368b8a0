#pragma once

#include "platform/display/Matrix.hpp"
#include "platform/display/Texture.hpp"

#include <functional>
#include <memory>

namespace platform {

class DisplayObject;
class Renderer;

// A texture that display objects are drawn into (on the GPU side of the renderer).
// A persistent texture keeps what was drawn until it is cleared; another is cleared before every
// draw. Drawing uses the given renderer, or Renderer::current().
class RenderTexture : public Texture {
public:
    RenderTexture(Private, std::shared_ptr<TextureData> data, bool persistent);

    // nullptr when the size is not positive or beyond what a renderer can hold.
    static std::shared_ptr<RenderTexture> create(double width, double height, bool persistent = true,
                                                 double scale = 1.0);

    bool persistent() const { return _persistent; }

    // Draws the object with its own transform (or `matrix`) and alpha times `alpha`.
    // IllegalOperationError when there is no renderer.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1.0, Renderer* renderer = nullptr);
    // Binds the texture once for several draw() calls made inside `fn`.
    void drawBundled(const std::function<void()>& fn, Renderer* renderer = nullptr);
    void clear(std::uint32_t rgb = 0, double alpha = 0.0, Renderer* renderer = nullptr);
    Bitmap readPixels(Renderer* renderer = nullptr);

private:
    Renderer& rendererOr(Renderer* r) const;

    bool _persistent = true;
    int _bundled = 0;
    Renderer* _bundleRenderer = nullptr;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

} // namespace platform
