/*
 * Builds textures as light views, in points, onto pixel data they share. Factories that start from
 * data or a bitmap make a texture that owns its root; sub-textures and clips point at the same
 * root with their region already translated into its coordinates, so nesting costs nothing when
 * drawing. Only an owner's dispose releases the pixels, and that affects the views sharing them
 * too.
 */
#include "platform/display/Texture.hpp"

#include "platform/error/Error.hpp"

#include <cmath>

namespace platform {

Texture::Texture(Private, std::shared_ptr<TextureData> root, const Rectangle& region, std::optional<Rectangle> frame,
                 TexturePtr parent, bool ownsRoot)
    : _root(std::move(root)), _region(region), _frame(frame), _parent(std::move(parent)), _ownsRoot(ownsRoot) {
    // Tests the member, because the parameter has already been moved from.
    if (!_root) {
        throw ArgumentError("Texture data must not be null", 2007);
    }
}

Texture::~Texture() = default;

TexturePtr Texture::fromData(std::shared_ptr<TextureData> data) {
    // The size must be read before data is moved away in the next statement.
    Rectangle r{0, 0, data->width(), data->height()};
    return std::make_shared<Texture>(Private{}, std::move(data), r, std::nullopt, nullptr, true);
}

TexturePtr Texture::fromBitmap(Bitmap bitmap, bool mipmaps, bool renderTarget, double scale) {
    auto data = std::make_shared<TextureData>(std::move(bitmap), scale);
    data->setMipmaps(mipmaps);
    (void)renderTarget; // every texture can be drawn into through a RenderTexture
    return fromData(std::move(data));
}

TexturePtr Texture::fromPngFile(const std::string& path, double scale) {
    return fromBitmap(Bitmap::loadPng(path), false, false, scale);
}

TexturePtr Texture::fromColor(double width, double height, std::uint32_t argb, double scale) {
    // Rounded up so that a fractional size isn't cut: 10.2 points at scale 2 take 21 pixels.
    int w = int(std::ceil(width * scale)), h = int(std::ceil(height * scale));
    return fromBitmap(Bitmap(w, h, argb), false, false, scale);
}

TexturePtr Texture::empty(double width, double height, double scale) {
    auto data = std::make_shared<TextureData>(int(std::ceil(width * scale)), int(std::ceil(height * scale)), scale);
    return fromData(std::move(data));
}

TexturePtr Texture::fromTexture(const TexturePtr& parent, std::optional<Rectangle> region,
                                std::optional<Rectangle> frame) {
    if (!parent) {
        throw ArgumentError("Parent texture must not be null", 2007);
    }
    // Measured by the parent's region, not its frame; the parent's frame isn't inherited.
    Rectangle r = region ? *region : Rectangle{0, 0, parent->_region.width, parent->_region.height};
    // A region at (10, 5) of a parent that sits at (100, 50) lies at (110, 55) in the root.
    Rectangle inRoot{parent->_region.x + r.x, parent->_region.y + r.y, r.width, r.height};
    return std::make_shared<Texture>(Private{}, parent->_root, inRoot, frame, parent, false);
}

void Texture::uv(double& u0, double& v0, double& u1, double& v1) const {
    double w = _root->width(), h = _root->height();
    // A root without size gives zeros instead of a division by zero.
    if (w <= 0 || h <= 0) {
        u0 = v0 = u1 = v1 = 0;
        return;
    }
    u0 = _region.x / w;
    v0 = _region.y / h;
    u1 = _region.right() / w;
    v1 = _region.bottom() / h;
}

Rectangle Texture::contentRect(double w, double h) const {
    if (!_frame) {
        return {0, 0, w, h};
    }
    // Scales from frame size to quad size. A 40 x 30 region in the frame {-5, -10, 100, 100},
    // shown at 200 x 200, lands at (10, 20) and measures 80 x 60.
    double sx = _frame->width != 0 ? w / _frame->width : 0.0;
    double sy = _frame->height != 0 ? h / _frame->height : 0.0;
    return {-_frame->x * sx, -_frame->y * sy, _region.width * sx, _region.height * sy};
}

TexturePtr Texture::clipped(const Rectangle& rect) const {
    Rectangle content = _frame ? Rectangle{-_frame->x, -_frame->y, _region.width, _region.height}
                               : Rectangle{0, 0, _region.width, _region.height};
    // With content at (5, 10) sized 40 x 30 and rect {0, 0, 20, 20}, visible is {5, 10, 15, 10}.
    // The new region starts at the old region's corner, and the frame becomes {-5, -10, 20, 20}.
    Rectangle visible = rect.intersection(content);
    Rectangle region{_region.x + visible.x - content.x, _region.y + visible.y - content.y, visible.width,
                     visible.height};
    std::optional<Rectangle> frame;
    if (!(visible == rect)) {
        frame = Rectangle{-(visible.x - rect.x), -(visible.y - rect.y), rect.width, rect.height};
        // Nothing of the region shows, so there is no offset to keep, but the clip must still
        // measure as rect.
        if (visible.isEmpty()) {
            frame = Rectangle{0, 0, rect.width, rect.height};
        }
    }
    // The parent link keeps the pixels alive; a const method can't hand out shared ownership of
    // itself, so the clip hangs off the same root instead.
    return std::make_shared<Texture>(Private{}, _root, region, frame, _parent, false);
}

void Texture::dispose() {
    if (_ownsRoot) {
        _root->dispose();
    }
}

} // namespace platform
