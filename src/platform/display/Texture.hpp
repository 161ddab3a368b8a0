#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/TextureData.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A picture to draw: a region of a TextureData, in points. Sizes are logical: a 200-pixel picture
// at scale 2 is 100 points wide.
//
// A region may carry a frame: the region is a trimmed part of a larger picture of frame size,
// placed at (-frame.x, -frame.y) inside it; the texture then measures as the frame.
class Texture {
public:
    struct Private {};
    Texture(Private, std::shared_ptr<TextureData> root, const Rectangle& region, std::optional<Rectangle> frame,
            TexturePtr parent, bool ownsRoot);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static TexturePtr fromData(std::shared_ptr<TextureData> data);
    // From an RGBA bitmap at `scale` pixels per point. Mipmaps are ignored by the SDL renderer.
    static TexturePtr fromBitmap(Bitmap bitmap, bool mipmaps = false, bool renderTarget = false, double scale = 1.0);
    // IOError when the file can't be read.
    static TexturePtr fromPngFile(const std::string& path, double scale = 1.0);
    static TexturePtr fromColor(double width, double height, std::uint32_t argb = 0xFFFFFFFF, double scale = 1.0);
    // A texture with a size and no pixels (drawn as nothing), for tests and placeholders.
    static TexturePtr empty(double width, double height, double scale = 1.0);
    // A sub-texture: `region` in the parent's coordinates (relative to its region, not its frame),
    // the whole parent when absent; `frame` as described above.
    static TexturePtr fromTexture(const TexturePtr& parent, std::optional<Rectangle> region = {},
                                  std::optional<Rectangle> frame = {});

    double width() const { return _frame ? _frame->width : _region.width; }
    double height() const { return _frame ? _frame->height : _region.height; }
    double scale() const { return _root->scale(); }
    double nativeWidth() const { return width() * scale(); }
    double nativeHeight() const { return height() * scale(); }
    // The region in the root's points.
    const Rectangle& region() const { return _region; }
    const std::optional<Rectangle>& frame() const { return _frame; }
    const std::shared_ptr<TextureData>& root() const { return _root; }
    const TexturePtr& parent() const { return _parent; }

    // The region as 0..1 coordinates of the root picture.
    void uv(double& u0, double& v0, double& u1, double& v1) const;
    // Where the region's pixels land inside a w x h quad that shows the whole texture.
    Rectangle contentRect(double w, double h) const;
    // A texture of `rect` of this one (frame coordinates, transparent padding included); what lies
    // outside the region becomes frame padding.
    TexturePtr clipped(const Rectangle& rect) const;

    // Releases the pixels when this texture made its root (sub-textures leave it alone).
    virtual void dispose();
    bool disposed() const { return _root->disposed(); }

protected:
    std::shared_ptr<TextureData> _root;
    Rectangle _region;
    std::optional<Rectangle> _frame;
    TexturePtr _parent;
    bool _ownsRoot = false;
};

} // namespace platform
