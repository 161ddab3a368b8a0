#pragma once

#include "platform/display/Matrix.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class BitmapFilter;

// A CPU picture: width x height pixels, RGBA bytes in memory order, straight (not premultiplied)
// alpha. Colours in the API are 0xAARRGGBB.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t argb = 0);

    // The largest side a loaded picture may have: a damaged or hostile header must not ask for
    // gigabytes (8192 x 8192 RGBA is 256 MiB, beyond any page the game ships).
    static constexpr int MAX_LOADED_SIDE = 8192;

    // Reads a PNG (or any format SDL_image knows). IOError when it can't, or when its header
    // declares a side beyond MAX_LOADED_SIDE.
    static Bitmap loadPng(const std::string& path);
    // Copies RGBA bytes with the given row length in bytes.
    static Bitmap fromRgba(int width, int height, const std::uint8_t* rgba, int pitch);
    // Writes a PNG. IOError when it can't.
    void savePng(const std::string& path) const;

    int width() const { return _w; }
    int height() const { return _h; }
    bool empty() const { return _w == 0 || _h == 0; }
    std::uint8_t* data() { return _px.data(); }
    const std::uint8_t* data() const { return _px.data(); }
    int pitch() const { return _w * 4; }

    // Out-of-range reads give 0; out-of-range writes do nothing.
    std::uint32_t getPixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    // Replaces the pixels of a rectangle (clipped to the bitmap).
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    void clear(std::uint32_t argb = 0) { fillRect(0, 0, _w, _h, argb); }
    // Replaces pixels with a rectangle of `src` placed at (dx, dy).
    void copyPixels(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy);
    // Composites `src` over this bitmap ("source over"), transformed by `m` (source pixels to these
    // pixels), sampled bilinearly when smoothing, nearest otherwise, times `alpha`.
    void draw(const Bitmap& src, const Matrix& m, bool smoothing = true, double alpha = 1.0);
    void draw(const Bitmap& src, double dx, double dy, bool smoothing = true, double alpha = 1.0) {
        draw(src, Matrix::translation(dx, dy), smoothing, alpha);
    }
    // Composites a coverage mask (one byte per pixel) in one colour at (dx, dy).
    void blendMask(const std::uint8_t* mask, int mw, int mh, int maskPitch, int dx, int dy, std::uint32_t argb);
    void applyFilter(const BitmapFilter& filter);
    // A smaller copy of width x height pixels (each at most this bitmap's), every pixel the
    // alpha-weighted average of the area it covers, so that outlines keep their weight and
    // transparent neighbours add no dark fringe.
    Bitmap scaledDown(int width, int height) const;
    // Frees the pixels; the bitmap becomes 0 x 0.
    void dispose();

    bool operator==(const Bitmap& o) const = default;

private:
    int _w = 0;
    int _h = 0;
    std::vector<std::uint8_t> _px;
};

// Source-over of one straight-alpha colour onto another (both 0..255 RGBA).
void blendPixel(std::uint8_t* dst, int r, int g, int b, int a);

} // namespace platform
