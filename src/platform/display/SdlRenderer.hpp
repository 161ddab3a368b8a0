#pragma once

#include "platform/display/Renderer.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The display list drawn with an SDL_Renderer (GPU or software): SDL_RenderGeometry per batch,
// textures uploaded from their CPU copies on first use, render textures as SDL target textures.
// The SDL_Renderer belongs to the caller and must outlive this object; the uploads made here are
// destroyed with it.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    // Pixels of what is bound (the screen outside a render texture).
    using Renderer::readPixels;
    Bitmap readPixels() override;

    // Call on SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET: every texture is uploaded again
    // on its next use (render textures come back empty); then onContextRestored fires.
    void handleDeviceReset();
    Signal<> onContextRestored;

    bool snapToPixels(const TextureData* texture, std::vector<RenderVertex>& vertices,
                      const std::vector<int>& indices) const override;
    bool prepareTexture(const TextureData& data) override;

    // Textures uploaded so far (a re-upload counts again).
    int uploads() const { return _uploads; }
    // Pixels converted to the renderer's own order go up in bands of about this many bytes, so
    // that no second copy of a whole picture stands beside it and its texture.
    static constexpr int UPLOAD_BAND_BYTES = 1 << 20;

    // The uploads of this renderer (defined in the .cpp).
    struct Device;

protected:
    void submit(const Batch& batch) override;
    void outputSize(int& w, int& h) override;
    void bindTarget(RenderTexture* target) override;
    void clearCurrent(std::uint32_t argb) override;
    Bitmap readTargetPixels(RenderTexture& target) override;
    void onBeginFrame() override;
    bool regionOpaque(const TextureData& data, const PixelRect& texels) override;
    bool cullsHidden() const override { return true; }

private:
    SDL_Texture* textureFor(const TextureData& data);
    SDL_Texture* whiteTexture();
    // The pixel format of a target that takes the screen's layout (TextureData::screenFormat).
    std::uint32_t screenFormat() const;
    // Draws the batch as one plain copy where it is that; false when it is not.
    bool copiesWhole(const Batch& batch);
    Bitmap readBound(int w, int h);

    SDL_Renderer* _renderer;
    std::shared_ptr<Device> _device;
    std::shared_ptr<TextureData> _white;
    RenderTexture* _bound = nullptr;
    int _uploads = 0;
    std::uint32_t _format; // SDL_PIXELFORMAT_RGBA32 unless the renderer prefers another 32-bit order
    bool _clipKnown = false;
    std::optional<PixelRect> _clip;
    // SDL's own rasteriser: large triangles are drawn in pieces (see splitForSoftware).
    bool _software = false;
    std::vector<RenderVertex> _pieceVertices;
    std::vector<int> _pieceIndices;
};

// SDL 2.26's software rasteriser multiplies a triangle's area (in its fixed-point units, 8 per
// square pixel) by the texel coordinates of its third corner in 32-bit integers: a large triangle
// whose third corner lies far into a large texture overflows and reads outside the texture (a
// crash, seen in the split-screen match at 2560 x 1440). This splits every triangle for which that product
// could pass `limit` into four at its edges' midpoints, again until none does (colours and texture
// coordinates follow), for a texture of texW x texH pixels. False when no triangle needs it (nothing was
// written).
bool splitForSoftware(const std::vector<RenderVertex>& vertices, const std::vector<int>& indices, int texW,
                      int texH, double limit, std::vector<RenderVertex>& outVertices,
                      std::vector<int>& outIndices);

} // namespace platform
