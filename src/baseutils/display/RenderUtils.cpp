/*
 * Rasterises simple shapes with cairo into bitmaps and textures, captures a stage or display
 * object through the renderer, and writes bitmaps as JPEG. Each shape function checks its size and
 * hands a path callback to one shared drawing routine, which fills, strokes and converts the
 * pixels; the texture functions only wrap those bitmaps. Captures use the renderer passed in or
 * else the current one. Saving encodes the whole picture in memory before it touches the disk.
 */
#include "baseutils/display/RenderUtils.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"
#include "platform/storage/Storage.hpp"

#include <cairo.h>
#include <cstdio> // jpeglib.h needs FILE
#include <fcntl.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>

namespace baseutils {

using platform::Bitmap;
using platform::Point;

namespace {

// The arguments are long long so that a doubled radius or the extent of a polygon can be checked
// before it is narrowed to int. A size of zero is refused like a negative one.
void requireSize(long long w, long long h) {
    if (w <= 0 || h <= 0) {
        throw platform::ArgumentError("Invalid BitmapData.", 2015);
    }
    if (w > RenderUtils::MAX_TEXTURE_SIZE || h > RenderUtils::MAX_TEXTURE_SIZE) {
        throw platform::ArgumentError("[RenderUtils] a texture of " + std::to_string(w) + " x " +
                                      std::to_string(h) + " exceeds the maximum texture size " +
                                      std::to_string(RenderUtils::MAX_TEXTURE_SIZE));
    }
}

struct Style {
    std::uint32_t fillColor;
    double fillAlpha;
    double lineThickness;
    std::uint32_t lineColor;
    double lineAlpha;
    // A part with zero alpha is skipped entirely, and a line also needs a thickness; getTexture
    // passes zeros for the line to get a plain fill.
    bool fill() const { return fillAlpha != 0; }
    bool line() const { return lineAlpha != 0 && lineThickness != 0; }
};

void source(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// Draws into a transparent w x h surface and hands back its pixels as straight-alpha RGBA.
template <class Path> Bitmap draw(int w, int h, const Style& style, Path path) {
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
    // cairo returns an error surface instead of null when it fails, so the status has to be asked
    // for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw platform::Error("[RenderUtils] could not make a drawing surface");
    }
    {
        // The inner scope destroys the context before the pixels are read.
        Context cr(cairo_create(surface.get()), &cairo_destroy);
        // Without antialiasing, edge pixels are either painted or left alone, with no blended rim.
        cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
        if (style.fill()) {
            path(cr.get(), false);
            source(cr.get(), style.fillColor, style.fillAlpha);
            cairo_fill(cr.get());
        }
        if (style.line()) {
            // cairo_fill uses up the path, so the outline builds its own. The flag lets a shape
            // pull its outline inward.
            path(cr.get(), true);
            source(cr.get(), style.lineColor, style.lineAlpha);
            cairo_set_line_width(cr.get(), style.lineThickness);
            cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr.get());
        }
    }
    // cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    Bitmap out(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride and pitch because either buffer may pad them. A cairo pixel is
        // a 32-bit value in native byte order, so it is read whole and split by shifts.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* dst = out.data() + static_cast<std::ptrdiff_t>(y) * out.pitch();
        for (int x = 0; x < w; ++x, dst += 4) {
            const std::uint32_t p = row[x]; // premultiplied 0xAARRGGBB
            const std::uint32_t a = p >> 24;
            // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128. A clear pixel has no colour to recover and would divide by zero, so it
            // becomes 0.
            auto un = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
            dst[0] = static_cast<std::uint8_t>(un((p >> 16) & 0xFF));
            dst[1] = static_cast<std::uint8_t>(un((p >> 8) & 0xFF));
            dst[2] = static_cast<std::uint8_t>(un(p & 0xFF));
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

struct Box {
    // The limits start inverted, so the first vertex sets all four.
    long long minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
};

// Coordinates enter the box truncated toward zero; later vertices compare with the truncated values.
Box boundingBox(const std::vector<Point>& vertices) {
    if (vertices.empty()) {
        throw platform::ArgumentError("[RenderUtils] a polygon needs at least one vertex");
    }
    Box b;
    for (const Point& v : vertices) {
        // The limit of 1e9 keeps the casts defined and lies inside the int starting values of the
        // box. NaN and infinity are refused here, as comparisons with NaN would leave the box
        // unset.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > 1e9 || std::fabs(v.y) > 1e9) {
            throw platform::ArgumentError("[RenderUtils] a polygon vertex is out of range");
        }
        // With x running from 2.7 to 10.9 the box spans 2 to 10, a width of 8.
        const auto x = static_cast<long long>(v.x), y = static_cast<long long>(v.y);
        if (v.x < b.minX) {
            b.minX = x;
        }
        if (v.x > b.maxX) {
            b.maxX = x;
        }
        if (v.y < b.minY) {
            b.minY = y;
        }
        if (v.y > b.maxY) {
            b.maxY = y;
        }
    }
    return b;
}

} // namespace

Bitmap RenderUtils::rectBitmap(int width, int heigth, std::uint32_t fillColor, double fillAlpha,
                               double lineThickness, std::uint32_t lineColor, double lineAlpha) {
    requireSize(width, heigth);
    const Style style{fillColor, fillAlpha, lineThickness, lineColor, lineAlpha};
    return draw(width, heigth, style, [&](cairo_t* cr, bool outline) {
        cairo_new_path(cr);
        if (outline) {
            const double t = lineThickness;
            // A stroke lies half on each side of its path, so the path moves in by t / 2. For a
            // width of 100 and t = 4 it runs from 2 to 98 and the line covers 0 to 100.
            cairo_rectangle(cr, t / 2, t / 2, width - t, heigth - t);
        } else {
            cairo_rectangle(cr, 0, 0, width, heigth);
        }
    });
}

Bitmap RenderUtils::circleBitmap(int radius, std::uint32_t fillColor, double fillAlpha, double lineThickness,
                                 std::uint32_t lineColor, double lineAlpha) {
    // The product is formed in long long, so a huge radius reaches the check without overflowing.
    requireSize(2LL * radius, 2LL * radius);
    const Style style{fillColor, fillAlpha, lineThickness, lineColor, lineAlpha};
    return draw(2 * radius, 2 * radius, style, [&](cairo_t* cr, bool outline) {
        cairo_new_path(cr);
        // With radius 10 and thickness 4 the path has radius 8 and the line covers 6 to 10. A line
        // thicker than the diameter would make the radius negative, hence the floor at 0 below.
        const double r = outline ? radius - lineThickness / 2 : radius;
        cairo_arc(cr, radius, radius, std::max(0.0, r), 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
    });
}

Bitmap RenderUtils::polygonBitmap(const std::vector<Point>& vertices, std::uint32_t fillColor,
                                  double fillAlpha, double lineThickness, std::uint32_t lineColor,
                                  double lineAlpha) {
    const Box b = boundingBox(vertices);
    requireSize(b.maxX - b.minX, b.maxY - b.minY);
    const Style style{fillColor, fillAlpha, lineThickness, lineColor, lineAlpha};
    // Subtracting the box's corner moves the polygon to the bitmap's origin.
    // getPolygonTextureOffset returns the same corner, for placing the texture where the vertices
    // were.
    const double ox = static_cast<double>(b.minX), oy = static_cast<double>(b.minY);
    return draw(static_cast<int>(b.maxX - b.minX), static_cast<int>(b.maxY - b.minY), style,
                [&](cairo_t* cr, bool) {
                    // Fill and line share one path here, so the line is centred on the polygon's
                    // edges.
                    cairo_new_path(cr);
                    // From the last vertex through every vertex in order, which closes the polygon.
                    cairo_move_to(cr, vertices.back().x - ox, vertices.back().y - oy);
                    for (const Point& v : vertices) {
                        cairo_line_to(cr, v.x - ox, v.y - oy);
                    }
                });
}

platform::TexturePtr RenderUtils::getTexture(int width, int heigth, std::uint32_t color, double alpha) {
    return platform::Texture::fromBitmap(rectBitmap(width, heigth, color, alpha, 0, 0, 0));
}

platform::TexturePtr RenderUtils::getRectTexture(int width, int heigth, std::uint32_t fillColor,
                                                 double fillAlpha, double lineThickness,
                                                 std::uint32_t lineColor, double lineAlpha) {
    return platform::Texture::fromBitmap(
        rectBitmap(width, heigth, fillColor, fillAlpha, lineThickness, lineColor, lineAlpha));
}

platform::TexturePtr RenderUtils::getCircleTexture(int radius, std::uint32_t fillColor, double fillAlpha,
                                                   double lineThickness, std::uint32_t lineColor,
                                                   double lineAlpha) {
    return platform::Texture::fromBitmap(
        circleBitmap(radius, fillColor, fillAlpha, lineThickness, lineColor, lineAlpha));
}

platform::TexturePtr RenderUtils::getPolygonTexture(const std::vector<Point>& vertices,
                                                    std::uint32_t fillColor, double fillAlpha,
                                                    double lineThickness, std::uint32_t lineColor,
                                                    double lineAlpha) {
    return platform::Texture::fromBitmap(
        polygonBitmap(vertices, fillColor, fillAlpha, lineThickness, lineColor, lineAlpha));
}

// Uses the same truncated box as polygonBitmap, so the two agree for the same vertices. It throws
// on an empty list too.
Point RenderUtils::getPolygonTextureOffset(const std::vector<Point>& vertices) {
    const Box b = boundingBox(vertices);
    return {static_cast<double>(b.minX), static_cast<double>(b.minY)};
}

namespace {
// A renderer passed in wins over the current one; with neither, the call throws before anything is
// drawn.
platform::Renderer& rendererOr(platform::Renderer* r) {
    if (!r) {
        r = platform::Renderer::current();
    }
    if (!r) {
        throw platform::IllegalOperationError("There is no renderer to draw with (no GPU context).");
    }
    return *r;
}
} // namespace

Bitmap RenderUtils::takeScreenShot(platform::Stage& stage, Bitmap* destination, double scale,
                                   bool transparent, platform::Renderer* renderer) {
    platform::Renderer& r = rendererOr(renderer);
    platform::FrameSetup setup;
    // The frame's size and the matrix pushed below use the same scale, so the whole stage still
    // fits: 800 x 600 at 0.5 becomes a frame of 400 x 300.
    setup.stageWidth = stage.stageWidth() * scale;
    setup.stageHeight = stage.stageHeight() * scale;
    setup.viewPort = stage.viewPort();
    setup.fieldOfView = stage.fieldOfView();
    r.beginFrame(setup);
    // An opaque shot starts from the stage's colour with full alpha, a transparent one from zero
    // in all channels.
    r.clearTarget(transparent ? 0x00000000u : (0xFF000000u | stage.color()));
    r.pushState();
    r.prependMatrix(platform::Matrix::scaling(scale, scale));
    stage.render(r);
    r.popState();
    // The order matters: the batch is finished before the pixels are read, and they are read
    // before the frame ends.
    r.finishBatch();
    Bitmap shot = r.readPixels();
    r.endFrame();
    if (destination) {
        // An empty destination takes over the whole shot; one with pixels gets the shot copied in
        // at its top left corner.
        if (destination->empty()) {
            *destination = shot;
        } else {
            destination->copyPixels(shot, 0, 0, shot.width(), shot.height(), 0, 0);
        }
        return *destination;
    }
    return shot;
}

void RenderUtils::renderToTexture(platform::RenderTexture& texture, platform::DisplayObject& container,
                                  double scaleX, double scaleY, bool useClearColor, std::uint32_t clearColor,
                                  platform::Renderer* renderer) {
    platform::Renderer& r = rendererOr(renderer);
    if (useClearColor) {
        // The clear colour is applied with alpha 0, so the texture starts out transparent.
        texture.clear(clearColor & 0xFFFFFF, 0.0, &r);
    }
    // A renderer without a stage size falls back to the texture's, which leaves just scaleX and
    // scaleY in the matrix.
    const double stageW = r.stageWidth() > 0 ? r.stageWidth() : texture.width();
    const double stageH = r.stageHeight() > 0 ? r.stageHeight() : texture.height();
    // Maps the stage's extent onto the texture: with scaleX 1, a 512 px texture and a stage 1024
    // wide, the factor is 0.5.
    const platform::Matrix m =
        platform::Matrix::scaling(scaleX * texture.width() / stageW, scaleY * texture.height() / stageH);
    texture.draw(container, &m, 1.0, &r);
}

namespace {
// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// encoder with the message.
struct JpegError {
    // This must stay the first member: libjpeg knows only the jpeg_error_mgr, and jpegErrorExit
    // casts its address back to the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Only C objects live between the setjmp and a longjmp to it.
bool encodeRgb(const Bitmap& bitmap, int quality, JSAMPLE* row, unsigned char** out, unsigned long* size,
               char* message) {
    jpeg_compress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    // Fatal errors in the calls below land here. The text is copied to the caller's buffer because
    // err goes away with this function.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = static_cast<JDIMENSION>(bitmap.width());
    cinfo.image_height = static_cast<JDIMENSION>(bitmap.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they come after it, and they would
    // overwrite the quality if it were set earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::uint8_t* src =
            bitmap.data() + static_cast<std::ptrdiff_t>(cinfo.next_scanline) * bitmap.pitch();
        for (int x = 0; x < bitmap.width(); ++x) {
            // Three of the four bytes of a pixel are taken; JPEG has no alpha, so it is dropped
            // without blending.
            row[x * 3 + 0] = src[x * 4 + 0];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}
} // namespace

std::vector<std::uint8_t> RenderUtils::encodeBitmapAsJPG(const Bitmap& bitmap, int quality) {
    requireSize(bitmap.width(), bitmap.height());
    // The row buffer lives out here because a longjmp out of encodeRgb would run no destructor
    // there.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(bitmap.width()) * 3);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = encodeRgb(bitmap, std::clamp(quality, 1, 100), row.data(), &out, &size, message);
    // libjpeg allocates the output with malloc, so it is released with free once the bytes are in
    // the vector, or if that copy throws.
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(out, &std::free);
    if (!ok) {
        throw platform::IOError(std::string("[RenderUtils] JPEG encoding failed: ") + message);
    }
    return std::vector<std::uint8_t>(out, out + size);
}

std::filesystem::path RenderUtils::saveBitmapAsJPG(const Bitmap& bitmap, int quality,
                                                   const std::filesystem::path& folder) {
    // Encoding comes first, so a failure there leaves an earlier picture untouched.
    const std::vector<std::uint8_t> bytes = encodeBitmapAsJPG(bitmap, quality);
    const std::filesystem::path dir = folder.empty() ? platform::Storage::root() : folder;
    // Like every file of the saves folder, the picture is its owner's only.
    platform::Storage::createFolder(dir);
    // The name is fixed, so each save into a folder replaces the one before.
    const std::filesystem::path file = dir / "image.jpg";
    // The mode is set before the picture's bytes are written. The 0600 of open counts only for a
    // new file; fchmod also narrows one that already exists.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600); fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only on close, so the stream is tested after it.
    out.close();
    if (!out) {
        throw platform::IOError("[RenderUtils] could not write " + file.string());
    }
    return file;
}

} // namespace baseutils
