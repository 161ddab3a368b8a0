#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Texture.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {
class DisplayObject;
class RenderTexture;
class Renderer;
class Stage;
} // namespace platform

namespace baseutils {

// Plain shapes drawn into textures at run time, captures of the stage and of containers, and JPEG
// encoding.
//
// Shapes are drawn without anti-aliasing (hard pixel steps) into a transparent bitmap of the
// texture's size; colours are 0xRRGGBB with alphas from 0 to 1. A fill is drawn when its alpha is
// not 0, an outline (rounded joins and caps, centred on its path) when its alpha and thickness are
// not 0; the fill first. The caller owns the texture. A size of 0, one beyond MAX_TEXTURE_SIZE, or
// a polygon without vertices throws ArgumentError and makes nothing.
class RenderUtils {
public:
    static constexpr int MAX_TEXTURE_SIZE = 4096;

    // width x heigth filled with the colour.
    static platform::TexturePtr getTexture(int width, int heigth, std::uint32_t color = 0x008000,
                                           double alpha = 1);
    // The rectangle, its outline inset by half the thickness so that the whole stroke lies inside.
    static platform::TexturePtr getRectTexture(int width, int heigth, std::uint32_t fillColor = 0,
                                               double fillAlpha = 1, double lineThickness = 0,
                                               std::uint32_t lineColor = 0, double lineAlpha = 1);
    // A (2 x radius) square with a circle about its centre; the outline at radius - thickness / 2.
    static platform::TexturePtr getCircleTexture(int radius, std::uint32_t fillColor = 0,
                                                 double fillAlpha = 1, double lineThickness = 0,
                                                 std::uint32_t lineColor = 0, double lineAlpha = 1);
    // The closed polygon in a texture the size of its whole-number bounding box, drawn relative to
    // the box's top-left corner (getPolygonTextureOffset); the outer half of an outline is cut off.
    static platform::TexturePtr getPolygonTexture(const std::vector<platform::Point>& vertices,
                                                  std::uint32_t fillColor = 0, double fillAlpha = 1,
                                                  double lineThickness = 0, std::uint32_t lineColor = 0,
                                                  double lineAlpha = 1);
    static platform::Point getPolygonTextureOffset(const std::vector<platform::Point>& vertices);

    // The same shapes as bitmaps (the pixels of the textures above).
    static platform::Bitmap rectBitmap(int width, int heigth, std::uint32_t fillColor, double fillAlpha,
                                       double lineThickness, std::uint32_t lineColor, double lineAlpha);
    static platform::Bitmap circleBitmap(int radius, std::uint32_t fillColor, double fillAlpha,
                                         double lineThickness, std::uint32_t lineColor, double lineAlpha);
    static platform::Bitmap polygonBitmap(const std::vector<platform::Point>& vertices,
                                          std::uint32_t fillColor, double fillAlpha, double lineThickness,
                                          std::uint32_t lineColor, double lineAlpha);

    // Draws the whole stage in its present state and returns the back buffer's pixels, also copied
    // into destination when given. The stage is drawn scaled by `scale` under a projection of the
    // same scale, so it fills the back buffer whatever the scale. The buffer is cleared to
    // transparent black, or to the stage's colour when not transparent. Uses Renderer::current()
    // unless told otherwise; IllegalOperationError without one.
    static platform::Bitmap takeScreenShot(platform::Stage& stage, platform::Bitmap* destination = nullptr,
                                           double scale = 1, bool transparent = true,
                                           platform::Renderer* renderer = nullptr);
    // Draws a container into a render texture: a rectangle of the stage's size in the container's
    // coordinates, scaled by (scaleX, scaleY), maps onto the whole texture. With useClearColor the
    // texture is first cleared to the colour at alpha 0, else the container is drawn over what it
    // holds. IllegalOperationError without a renderer.
    static void renderToTexture(platform::RenderTexture& texture, platform::DisplayObject& container,
                                double scaleX = 1, double scaleY = 1, bool useClearColor = false,
                                std::uint32_t clearColor = 0, platform::Renderer* renderer = nullptr);

    // A baseline JPEG (JFIF) file of the bitmap's colours (alpha is dropped), quality 1 to 100.
    static std::vector<std::uint8_t> encodeBitmapAsJPG(const platform::Bitmap& bitmap, int quality = 80);
    // There is no save dialog on the desktop: writes "image.jpg" into folder (default: the folder
    // of the saved stores) and returns its path; IOError when it can't.
    static std::filesystem::path saveBitmapAsJPG(const platform::Bitmap& bitmap, int quality = 80,
                                                 const std::filesystem::path& folder = {});
};

} // namespace baseutils
