/*
 * Holds and changes pictures in main memory: loading, saving, shrinking, direct pixel edits, and
 * compositing of other pictures and coverage masks. Pixels sit in one tightly packed RGBA buffer,
 * so pixel (x, y) starts at byte (y * width + x) * 4, and the two size fields must agree with that
 * buffer. Drawing and masks both end in blendPixel, which works on straight alpha. Shrinking and
 * smooth sampling instead add up colours weighted by alpha and divide the alpha out at the end.
 */
#include "platform/display/Bitmap.hpp"
#include "platform/file/BoundedFile.hpp"

#include "platform/app/SdlHandles.hpp"
#include "platform/display/BitmapFilter.hpp"
#include "platform/error/Error.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

Bitmap::Bitmap(int width, int height, std::uint32_t argb) {
    if (width < 0 || height < 0) {
        throw ArgumentError("Invalid bitmap size", 2015);
    }
    _w = width;
    _h = height;
    _px.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The resize has already zeroed the bytes, which is transparent black, so only another colour
    // needs a fill.
    if (argb != 0) {
        clear(argb);
    }
}

Bitmap Bitmap::fromRgba(int width, int height, const std::uint8_t* rgba, int pitch) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the source rows may be longer than the packed ones here: at
        // width 3 and pitch 16, the last 4 bytes of each source row are skipped.
        std::memcpy(b._px.data() + static_cast<std::size_t>(y) * width * 4, rgba + static_cast<std::size_t>(y) * pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    return b;
}

Bitmap Bitmap::loadPng(const std::string& path) {
    if (BoundedFile::Result check = BoundedFile::check(path, BoundedFile::PICTURE_CAP); !check.ok()) {
        throw IOError("Cannot load image " + check.error, 2035);
    }
    // A PNG decodes straight into the bitmap's own pixels: one copy, and safe on any thread (the
    // asset loader decodes its pages in parallel). Other formats go through SDL_image.
    png_image image{};
    // libpng refuses an image struct whose version field is not set.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
        // The size is known from the header before any pixel memory is allocated, so an oversized
        // picture is refused ahead of the resize. No smart pointer owns libpng's read state, so it
        // is freed by hand before the throw.
        if (image.width > MAX_LOADED_SIDE || image.height > MAX_LOADED_SIDE) {
            png_image_free(&image);
            throw IOError("Cannot load image " + path + ": " + std::to_string(image.width) + "x" +
                              std::to_string(image.height) + " pixels is too large",
                          2035);
        }
        image.format = PNG_FORMAT_RGBA;
        Bitmap b;
        b._w = static_cast<int>(image.width);
        b._h = static_cast<int>(image.height);
        b._px.resize(PNG_IMAGE_SIZE(image));
        // A row stride of 0 asks libpng for packed rows, which is the layout the buffer was sized
        // for.
        if (png_image_finish_read(&image, nullptr, b._px.data(), 0, nullptr) == 0) {
            std::string why = image.message;
            png_image_free(&image);
            throw IOError("Cannot load image " + path + ": " + why, 2035);
        }
        return b;
    }
    // libpng could not start reading the file, so its state is released and SDL_image gets a try.
    // The size limit is applied again because this path has not seen the dimensions yet.
    png_image_free(&image);
    SdlSurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        throw IOError("Cannot load image " + path + ": " + IMG_GetError(), 2035);
    }
    if (loaded->w > MAX_LOADED_SIDE || loaded->h > MAX_LOADED_SIDE) {
        throw IOError("Cannot load image " + path + ": " + std::to_string(loaded->w) + "x" +
                          std::to_string(loaded->h) + " pixels is too large",
                      2035);
    }
    // SDL_PIXELFORMAT_RGBA32 means the bytes R, G, B, A in memory order on either endianness,
    // which matches the bitmap's own layout.
    SdlSurfacePtr c(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Dropping the decoded original now means that at most two full-size copies exist at once, not
    // three, when the bitmap is filled.
    loaded.reset();
    if (!c) {
        throw IOError("Cannot convert image " + path + ": " + SDL_GetError(), 2035);
    }
    // Freeing the surface also unlocks it, so a throwing copy leaves nothing behind.
    SDL_LockSurface(c.get());
    Bitmap b = fromRgba(c->w, c->h, static_cast<const std::uint8_t*>(c->pixels), c->pitch);
    SDL_UnlockSurface(c.get());
    return b;
}

void Bitmap::savePng(const std::string& path) const {
    // The surface borrows this bitmap's pixels and does not copy them, so it must not outlive the
    // bitmap. The const_cast only satisfies SDL's signature.
    SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_px.data()), _w, _h, 32,
                                                       pitch(), SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        throw IOError("Cannot write " + path + ": " + SDL_GetError(), 2038);
    }
    const int rc = IMG_SavePNG(s.get(), path.c_str());
    s.reset();
    if (rc != 0) {
        throw IOError("Cannot write " + path + ": " + IMG_GetError(), 2038);
    }
}

namespace {

// For each output index along one axis, the source pixels it covers and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights; // per covered source pixel, summing to 1
};

// Shares `from` source pixels evenly among `to` outputs. From 3 to 2 the step is 1.5: output 0
// takes pixel 0 whole and half of pixel 1 (weights 2/3 and 1/3), output 1 takes the other half and
// pixel 2 (1/3 and 2/3). `to` must be at least 1 and no larger than `from`, which scaledDown
// checks.
std::vector<Span> areaSpans(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = std::min(double(from), (i + 1) * step);
        Span& s = spans[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(std::floor(a));
        // Clamped, like `b` above, so that rounding in the last span cannot reach a pixel past the
        // end.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int k = s.first; k <= last; ++k) {
            const double cover = std::min(b, double(k + 1)) - std::max(a, double(k));
            s.weights.push_back(static_cast<float>(cover / step));
        }
    }
    return spans;
}

} // namespace

// Works in two passes, across and then down, through a float buffer of the new width and the old
// height. Keeping floats between the passes means that values are rounded to bytes only once.
Bitmap Bitmap::scaledDown(int width, int height) const {
    if (width <= 0 || height <= 0 || width > _w || height > _h) {
        throw ArgumentError("Invalid bitmap size", 2015);
    }
    const auto xs = areaSpans(_w, width);
    const auto ys = areaSpans(_h, height);
    // Rows first, premultiplied: one row of partial sums per source row.
    std::vector<float> rows(static_cast<std::size_t>(width) * _h * 4);
    for (int y = 0; y < _h; ++y) {
        const std::uint8_t* src = &_px[static_cast<std::size_t>(y) * _w * 4];
        float* out = &rows[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            const Span& s = xs[static_cast<std::size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            const std::uint8_t* p = src + static_cast<std::size_t>(s.first) * 4;
            for (float w : s.weights) {
                // Weighting by alpha keeps the colour of transparent pixels out. Half opaque red
                // and half transparent black sums to r = 127.5 * 255 and a = 127.5, which divides
                // back to red 255 with alpha 128.
                const float wa = w * p[3];
                r += wa * p[0];
                g += wa * p[1];
                b += wa * p[2];
                a += wa;
                p += 4;
            }
            out[0] = r;
            out[1] = g;
            out[2] = b;
            out[3] = a;
        }
    }
    Bitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& s = ys[static_cast<std::size_t>(y)];
        std::uint8_t* dst = &result._px[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, dst += 4) {
            float r = 0, g = 0, b = 0, a = 0;
            // Starts at the first covered source row in this column and steps down one buffer row,
            // `width` pixels, per weight.
            const float* p = &rows[(static_cast<std::size_t>(s.first) * width + x) * 4];
            for (float w : s.weights) {
                r += w * p[0];
                g += w * p[1];
                b += w * p[2];
                a += w * p[3];
                p += static_cast<std::size_t>(width) * 4;
            }
            // Nothing opaque was covered, and the division below would be by zero.
            if (a <= 0.0f) {
                continue; // stays transparent black
            }
            dst[0] = static_cast<std::uint8_t>(std::min(255.0f, r / a + 0.5f));
            dst[1] = static_cast<std::uint8_t>(std::min(255.0f, g / a + 0.5f));
            dst[2] = static_cast<std::uint8_t>(std::min(255.0f, b / a + 0.5f));
            dst[3] = static_cast<std::uint8_t>(std::min(255.0f, a + 0.5f));
        }
    }
    return result;
}

std::uint32_t Bitmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h) {
        return 0;
    }
    const std::uint8_t* p = &_px[(static_cast<std::size_t>(y) * _w + x) * 4];
    // Reorders the stored R, G, B, A into 0xAARRGGBB: bytes 10 20 30 FF read back as 0xFF102030.
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) {
        return;
    }
    std::uint8_t* p = &_px[(static_cast<std::size_t>(y) * _w + x) * 4];
    p[0] = (argb >> 16) & 0xff;
    p[1] = (argb >> 8) & 0xff;
    p[2] = argb & 0xff;
    p[3] = (argb >> 24) & 0xff;
}

void Bitmap::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    // The ends are exclusive. On a bitmap 10 wide, x = -5 with w = 8 fills columns 0 to 2, and a
    // rectangle wholly outside leaves a start at or beyond its end, so the loops do nothing.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(_w, x + w), y1 = std::min(_h, y + h);
    std::uint8_t c[4] = {std::uint8_t((argb >> 16) & 0xff), std::uint8_t((argb >> 8) & 0xff), std::uint8_t(argb & 0xff),
                         std::uint8_t((argb >> 24) & 0xff)};
    for (int yy = y0; yy < y1; ++yy) {
        std::uint8_t* row = &_px[(static_cast<std::size_t>(yy) * _w) * 4];
        for (int xx = x0; xx < x1; ++xx) {
            std::memcpy(row + xx * 4, c, 4);
        }
    }
}

void Bitmap::copyPixels(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy) {
    // Clip against both bitmaps.
    if (sx < 0) {
        // Skipping source columns moves the destination by as many, so the remaining pixels land
        // where they would have: sx = -3, dx = 10, w = 8 becomes sx = 0, dx = 13, w = 5.
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    // The same in the other direction. This can only raise sx, so its lower bound holds without a
    // second check; the upper bounds are applied after both starts are settled.
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    w = std::min({w, src._w - sx, _w - dx});
    h = std::min({h, src._h - sy, _h - dy});
    if (w <= 0 || h <= 0) {
        return;
    }
    for (int y = 0; y < h; ++y) {
        std::memcpy(&_px[(static_cast<std::size_t>(dy + y) * _w + dx) * 4],
                    &src._px[(static_cast<std::size_t>(sy + y) * src._w + sx) * 4], static_cast<std::size_t>(w) * 4);
    }
}

void blendPixel(std::uint8_t* d, int r, int g, int b, int a) {
    if (a <= 0) {
        return;
    }
    // An opaque source hides the destination and an empty destination adds nothing, so the source
    // is stored as it is. Past this point `a` is at least 1, so `oa` is never a zero divisor.
    if (a >= 255 || d[3] == 0) {
        d[0] = std::uint8_t(r);
        d[1] = std::uint8_t(g);
        d[2] = std::uint8_t(b);
        d[3] = std::uint8_t(std::min(a, 255));
        return;
    }
    // Straight alpha "over": out = src*sa + dst*da*(1-sa), divided by the new alpha.
    int da = d[3];
    // The share the destination keeps, with 127 added to round. White at alpha 128 over opaque
    // black: inv = 127, oa = 255, and each channel is (255 * 128 + 127) / 255 = 128.
    int inv = (da * (255 - a) + 127) / 255;
    int oa = a + inv;
    d[0] = std::uint8_t((r * a + d[0] * inv + oa / 2) / oa);
    d[1] = std::uint8_t((g * a + d[1] * inv + oa / 2) / oa);
    d[2] = std::uint8_t((b * a + d[2] * inv + oa / 2) / oa);
    d[3] = std::uint8_t(oa);
}

// Walks the destination pixels inside the transformed source's bounding box and maps each centre
// back through the inverse matrix, so an enlarged or rotated source leaves no holes.
void Bitmap::draw(const Bitmap& src, const Matrix& m, bool smoothing, double alpha) {
    if (src.empty() || empty() || alpha <= 0.0) {
        return;
    }
    Rectangle dest = m.transformRect({0, 0, double(src._w), double(src._h)});
    int x0 = std::max(0, int(std::floor(dest.x)));
    int y0 = std::max(0, int(std::floor(dest.y)));
    int x1 = std::min(_w, int(std::ceil(dest.right())));
    int y1 = std::min(_h, int(std::ceil(dest.bottom())));
    Matrix inv = m.inverted();
    // True when one source pixel is enough: smoothing is off, or the matrix is a whole-pixel
    // shift, for which bilinear weights would all fall on a single pixel anyway.
    bool integral = !smoothing || (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) &&
                                   m.ty == std::floor(m.ty));
    int ia = int(std::lround(std::min(alpha, 1.0) * 255));
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = &_px[static_cast<std::size_t>(y) * _w * 4];
        for (int x = x0; x < x1; ++x) {
            Point s = inv.transformPoint(x + 0.5, y + 0.5);
            int r, g, b, a;
            if (integral) {
                int sx = int(std::floor(s.x)), sy = int(std::floor(s.y));
                if (sx < 0 || sy < 0 || sx >= src._w || sy >= src._h) {
                    continue;
                }
                const std::uint8_t* p = &src._px[(static_cast<std::size_t>(sy) * src._w + sx) * 4];
                r = p[0];
                g = p[1];
                b = p[2];
                a = p[3];
            } else {
                // Bilinear on premultiplied values, with transparent pixels outside the source.
                double fx = s.x - 0.5, fy = s.y - 0.5;
                // Source centres lie at .5, hence the half taken off above. A sample at s.x = 2.25
                // gives fx = 1.75: pixel 1 with weight 0.25 and pixel 2 with 0.75.
                int sx = int(std::floor(fx)), sy = int(std::floor(fy));
                double tx = fx - sx, ty = fy - sy;
                double acc[4] = {0, 0, 0, 0};
                // Bit 0 of k picks the column and bit 1 the row of the four neighbours. A
                // neighbour outside the source is skipped without rescaling the other weights,
                // which softens the picture's edge.
                for (int k = 0; k < 4; ++k) {
                    int px = sx + (k & 1), py = sy + (k >> 1);
                    if (px < 0 || py < 0 || px >= src._w || py >= src._h) {
                        continue;
                    }
                    double wgt = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
                    const std::uint8_t* p = &src._px[(static_cast<std::size_t>(py) * src._w + px) * 4];
                    double pa = p[3] * wgt;
                    acc[0] += p[0] * pa;
                    acc[1] += p[1] * pa;
                    acc[2] += p[2] * pa;
                    acc[3] += pa;
                }
                if (acc[3] <= 0.0) {
                    continue;
                }
                r = int(acc[0] / acc[3] + 0.5);
                g = int(acc[1] / acc[3] + 0.5);
                b = int(acc[2] / acc[3] + 0.5);
                a = int(acc[3] + 0.5);
            }
            blendPixel(row + x * 4, r, g, b, (a * ia + 127) / 255);
        }
    }
}

// Coverage scales the colour's own alpha: coverage 128 with an opaque colour blends at alpha 128.
// Clipping is done per row and per pixel, so the mask may hang over any side, and maskPitch may
// exceed mw.
void Bitmap::blendMask(const std::uint8_t* mask, int mw, int mh, int maskPitch, int dx, int dy, std::uint32_t argb) {
    int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff, ca = (argb >> 24) & 0xff;
    for (int y = 0; y < mh; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= _h) {
            continue;
        }
        const std::uint8_t* mrow = mask + static_cast<std::size_t>(y) * maskPitch;
        std::uint8_t* row = &_px[static_cast<std::size_t>(ty) * _w * 4];
        for (int x = 0; x < mw; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= _w || mrow[x] == 0) {
                continue;
            }
            blendPixel(row + tx * 4, r, g, b, (mrow[x] * ca + 127) / 255);
        }
    }
}

void Bitmap::applyFilter(const BitmapFilter& filter) { filter.apply(*this); }

void Bitmap::dispose() {
    // clear() alone keeps the vector's capacity; shrink_to_fit is what asks for the memory back.
    _px.clear();
    _px.shrink_to_fit();
    _w = 0;
    _h = 0;
}

} // namespace platform
