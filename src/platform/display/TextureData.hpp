#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/ColorMatrix.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// What a renderer keeps for a texture on its device (an SDL_Texture, say).
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

// The pixels behind one or many textures: one picture of pixelWidth x pixelHeight pixels shown at
// `scale` pixels per point. The CPU copy is kept so that a renderer can upload it lazily and again
// after its device was lost; a render target has no CPU copy. Pixels that can be made again (a
// picture of the package, read again from its file) are freed once a renderer has uploaded them,
// and made again when something needs them.
class TextureData {
public:
    TextureData(int pixelWidth, int pixelHeight, double scale, bool renderTarget = false);
    explicit TextureData(Bitmap pixels, double scale = 1.0);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int pixelWidth() const { return _w; }
    int pixelHeight() const { return _h; }
    double scale() const { return _scale; }
    double width() const { return _w / _scale; }
    double height() const { return _h / _scale; }
    bool renderTarget() const { return _renderTarget; }
    // A render target kept in the screen's own pixel format (no alpha of its own where the screen
    // has none), so that drawing into it blends exactly as drawing onto the screen does. Set before
    // the first draw.
    bool screenFormat() const { return _screenFormat; }
    void setScreenFormat(bool on) { _screenFormat = on; }
    bool premultipliedAlpha() const { return false; }
    bool mipmaps() const { return _mipmaps; }
    void setMipmaps(bool m) { _mipmaps = m; }
    // A number unique to this object in the run (for logs and recordings).
    std::uint64_t id() const { return _id; }

    // nullptr for size-only textures and render targets. Pixels that were freed are made again.
    const Bitmap* bitmap() const;
    // Where freed pixels come from again; it must give the same picture.
    using PixelSource = std::function<Bitmap()>;
    void setPixelSource(PixelSource source) { _source = std::move(source); }
    // Frees the CPU copy when it can be made again (after an upload); the size stays.
    void releasePixels() const;
    bool pixelsReleased() const { return _released; }
    // Replaces the pixels (same size or not); renderers upload again.
    void setBitmap(Bitmap pixels);
    // Grows whenever the pixels change.
    std::uint64_t version() const { return _version; }

    void dispose();
    bool disposed() const { return _disposed; }

    // A copy of these pixels through a colour matrix, made on first use and kept (a few per texture).
    std::shared_ptr<TextureData> colorFiltered(const ColorMatrix& m) const;

    // The renderer's upload. Only a renderer touches these.
    mutable std::unique_ptr<GpuResource> gpu;
    mutable const void* gpuOwner = nullptr;
    mutable std::uint64_t gpuVersion = 0;

private:
    int _w = 0;
    int _h = 0;
    double _scale = 1.0;
    bool _renderTarget = false;
    bool _screenFormat = false;
    bool _mipmaps = false;
    bool _disposed = false;
    mutable bool _hasPixels = false;
    mutable bool _released = false;
    mutable Bitmap _bitmap;
    PixelSource _source;
    std::uint64_t _version = 1;
    std::uint64_t _id = 0;
    mutable std::vector<std::pair<ColorMatrix, std::shared_ptr<TextureData>>> _filtered;
};

} // namespace platform
