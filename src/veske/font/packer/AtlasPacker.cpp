/*
 * Packs pictures into one texture and names a region for each. Font characters take one step more:
 * each is laid out, drawn onto a small bitmap of its own, filtered, and handed to the bitmap path
 * with its code as id. That path wraps every bitmap in a pooled record, lets a packer choose the
 * places, draws the canvas and reads the regions back from the records. The records may return to
 * the pool only after drawing and region reading, because returning them drops their pixels.
 */
#include "veske/font/packer/AtlasPacker.hpp"

#include "platform/display/TextEngine.hpp"
#include "platform/display/TextMarkup.hpp"
#include "platform/display/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

namespace {
// The gutter a native text field keeps around its text.
constexpr double GUTTER = 2;
} // namespace

std::shared_ptr<platform::TextureAtlas>
AtlasPacker::createFromBitmapDatas(double atlasScaleFactor,
                                   const std::vector<std::shared_ptr<platform::Bitmap>>& bitmaps,
                                   const std::vector<std::string>& ids, GMaxRectPacker* packer, int padding) {
    std::vector<GPackerRectanglePtr> rects;
    rects.reserve(bitmaps.size());
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const auto& b = bitmaps[i];
        // A null bitmap becomes a 0 x 0 record and a missing id an empty string, so ids may be the
        // shorter list.
        rects.push_back(GPackerRectangle::get(0, 0, b ? b->width() : 0, b ? b->height() : 0,
                                              i < ids.size() ? ids[i] : std::string(), b));
    }
    GMaxRectPacker own(1, 1, 2048, 2048, true, GMaxRectPacker::BOTTOM_LEFT);
    GMaxRectPacker& p = packer ? *packer : own;
    // Records of our own packer go back to the pool; a caller's packer keeps its own.
    auto release = [&] {
        if (!packer) {
            own.clear();
            for (auto& r : rects) {
                r->dispose();
            }
        }
    };
    // Packing sorts rects by height in place, so its order no longer matches bitmaps afterwards;
    // id and pixels travel inside each record.
    if (!p.g2d_packRectangles(rects, padding)) {
        release();
        return nullptr;
    }
    // A caller's packer may hold records from earlier packings; they become regions here along
    // with the new ones.
    auto placed = p.getRectangles();
    platform::Bitmap canvas(p.getWidth(), p.getHeight(), 0);
    p.draw(canvas);
    // Regions are given in pixels divided by the scale: at a scale of 2, a 20 x 10 picture at x 4
    // gets a region of 10 x 5 at x 2. A scale of 0 or less counts as 1.
    double s = atlasScaleFactor > 0 ? atlasScaleFactor : 1.0;
    auto texture = platform::Texture::fromBitmap(std::move(canvas), false, false, s);
    auto atlas = std::make_shared<platform::TextureAtlas>(texture);
    for (const auto& r : placed) {
        platform::Rectangle region{r->x / s, r->y / s, r->width / s, r->height / s};
        atlas->addRegion(r->id, region, platform::Rectangle{0, 0, region.width, region.height});
    }
    placed.clear();
    release();
    return atlas;
}

platform::Bitmap AtlasPacker::renderCharacter(char32_t character, const platform::TextFormat& format,
                                              bool embedded, int hPad, int vPad, const Filters& filters,
                                              bool forceMod2) {
    platform::LayoutOptions options;
    options.multiline = false;
    options.wordWrap = false;
    options.systemFonts = !embedded;
    std::u32string one(1, character);
    platform::TextLayout layout =
        platform::TextEngine::layout(platform::TextMarkup::encodeUtf8(one), format, options);
    double w = layout.textWidth + 2 * GUTTER;
    double h = layout.textHeight + 2 * GUTTER;
    if (forceMod2) {
        if (std::fmod(w, 2.0) != 0) {
            w = std::floor(w) + 1;
        }
        if (std::fmod(h, 2.0) != 0) {
            h = std::floor(h) + 1;
        }
    }
    // A character without ink (a zero-width glyph) still gets a pixel, so that it packs.
    int bw = std::max(1, static_cast<int>(w + 2 * hPad));
    int bh = std::max(1, static_cast<int>(h + 2 * vPad));
    platform::Bitmap bitmap(bw, bh, 0);
    platform::TextEngine::draw(layout, bitmap, hPad + GUTTER, vPad + GUTTER);
    for (const auto& f : filters) {
        if (f) {
            bitmap.applyFilter(*f);
        }
    }
    return bitmap;
}

std::shared_ptr<platform::TextureAtlas>
AtlasPacker::createFromFontWithPacker(double atlasScaleFactor, const platform::TextFormat& format,
                                      const std::string& chars, bool embedded, int hPad, int vPad,
                                      const Filters& filters, bool forceMod2, GMaxRectPacker* packer) {
    std::vector<std::shared_ptr<platform::Bitmap>> bitmaps;
    std::vector<std::string> ids;
    for (char32_t c : platform::TextMarkup::decodeUtf8(chars)) {
        bitmaps.push_back(std::make_shared<platform::Bitmap>(
            renderCharacter(c, format, embedded, hPad, vPad, filters, forceMod2)));
        // 'A' gets the id "65". A character that occurs twice in chars is rendered and packed
        // twice.
        ids.push_back(std::to_string(static_cast<std::uint32_t>(c)));
    }
    return createFromBitmapDatas(atlasScaleFactor, bitmaps, ids, packer, 2);
}

} // namespace veske
