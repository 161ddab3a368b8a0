/*
 * Opens font files through SDL_ttf and serves metrics and glyph coverage from them. TtfFont reads
 * each file into memory once and shares the bytes among the faces it opens, one face per open
 * call. A face holds both the bytes and the SDL font, and caches advances and glyph images as
 * characters are first asked for. SDL_ttf has to be running before a font is opened, which open
 * ensures itself.
 */
#include "platform/display/TtfFont.hpp"
#include "platform/file/BoundedFile.hpp"

#include "platform/app/SdlHandles.hpp"
#include "platform/error/Error.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <unordered_map>

namespace platform {

namespace {

struct TtfFontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontCloser>;

class TtfFace : public FontFace {
public:
    // _owned is declared before _font, so the raw pointer is taken after ownership has moved in.
    TtfFace(std::shared_ptr<const std::string> bytes, TtfFontPtr font)
        : _bytes(std::move(bytes)), _owned(std::move(font)), _font(_owned.get()) {
        _ascent = TTF_FontAscent(_font);
        // SDL_ttf reports the descent as a negative offset from the baseline; a value of -5
        // becomes 5 here.
        _descent = -TTF_FontDescent(_font);
    }

    double ascent() const override { return _ascent; }
    double descent() const override { return _descent; }
    bool hasGlyph(char32_t c) const override { return TTF_GlyphIsProvided32(_font, Uint32(c)) != 0; }

    double advance(char32_t c) const override {
        auto it = _advances.find(c);
        if (it != _advances.end()) {
            return it->second;
        }
        int minx, maxx, miny, maxy, adv = 0;
        if (TTF_GlyphMetrics32(_font, Uint32(c), &minx, &maxx, &miny, &maxy, &adv) != 0) {
            // A failed lookup counts as zero width and is cached like any other result.
            adv = 0;
        }
        _advances[c] = adv;
        return adv;
    }

    double kerning(char32_t a, char32_t b) const override {
        return TTF_GetFontKerningSizeGlyphs32(_font, Uint32(a), Uint32(b));
    }

    // Renders a character once, trims the surface to its inked box and keeps the alpha channel as
    // coverage. Map entries don't move when the table grows, so a returned pointer stays valid as
    // long as the face.
    const GlyphImage* glyph(char32_t c) override {
        auto it = _glyphs.find(c);
        if (it != _glyphs.end()) {
            // An entry without width records a blank character such as a space, or a failed
            // render; neither is rendered again.
            return it->second.width > 0 ? &it->second : nullptr;
        }
        // Inserted before rendering, so that the early returns below leave an empty entry behind.
        GlyphImage& g = _glyphs[c];
        int minx = 0, maxx, miny, maxy, adv;
        TTF_GlyphMetrics32(_font, Uint32(c), &minx, &maxx, &miny, &maxy, &adv);
        SdlSurfacePtr argbOwner(TTF_RenderGlyph32_Blended(_font, Uint32(c), SDL_Color{255, 255, 255, 255}));
        if (!argbOwner) {
            return nullptr;
        }
        // alphaAt takes the alpha from the top eight bits of a 32-bit pixel, which holds for this
        // format.
        if (argbOwner->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argbOwner.reset(SDL_ConvertSurfaceFormat(argbOwner.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!argbOwner) {
                return nullptr;
            }
        }
        // Freeing the surface also unlocks it, so a throwing copy leaves nothing behind.
        SDL_Surface* argb = argbOwner.get();
        SDL_LockSurface(argb);
        // The surface is a line box: the pen sits at x = max(0, -minx), the baseline at the ascent.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        auto alphaAt = [&](int x, int y) {
            // pitch is the row length in bytes and may include padding, so the row is found before
            // casting to pixels.
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            return Uint8(row[x] >> 24);
        };
        for (int y = 0; y < argb->h; ++y) {
            for (int x = 0; x < argb->w; ++x) {
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 >= 0) {
            // Both edges are inclusive: ink in columns 3 to 7 gives a width of 5.
            g.width = x1 - x0 + 1;
            g.height = y1 - y0 + 1;
            // Offset from the pen to the first inked column. With minx = -2 the pen sits at column
            // 2, so ink from column 0 gives left = -2.
            g.left = x0 - std::max(0, -minx);
            // Relative to the baseline and negative above it: ink from row 6 with an ascent of 20
            // gives -14.
            g.top = y0 - TTF_FontAscent(_font);
            g.coverage.resize(std::size_t(g.width) * g.height);
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    g.coverage[std::size_t(y) * g.width + x] = alphaAt(x0 + x, y0 + y);
                }
            }
        }
        SDL_UnlockSurface(argb);
        return g.width > 0 ? &g : nullptr;
    }

private:
    // Must stay declared ahead of _owned: members are destroyed in reverse, so the font closes
    // before its bytes are released.
    std::shared_ptr<const std::string> _bytes; // the file the font reads its glyphs from; outlives it
    TtfFontPtr _owned;
    TTF_Font* _font; // _owned's, for the many TTF calls
    double _ascent;
    double _descent;
    mutable std::unordered_map<char32_t, double> _advances;
    std::unordered_map<char32_t, GlyphImage> _glyphs;
};

} // namespace

void TtfFont::ensureInit() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TtfFont::TtfFont(std::string regularPath, std::string boldPath)
    : _regular(std::move(regularPath)), _bold(std::move(boldPath)) {
    if (BoundedFile::Result check = BoundedFile::check(_regular, BoundedFile::FONT_CAP); !check.ok()) {
        throw IOError("Cannot open font " + check.error, 2032);
    }
}

std::shared_ptr<FontFace> TtfFont::open(int sizePx, bool bold) {
    ensureInit();
    sizePx = std::max(1, sizePx);
    // A bold file that is missing or fails the check is no error; the regular file is opened and
    // emboldened instead.
    bool ownBold = bold && !_bold.empty() && BoundedFile::check(_bold, BoundedFile::FONT_CAP).ok();
    const std::string& path = ownBold ? _bold : _regular;
    std::shared_ptr<const std::string> bytes = fileBytes(path);
    // SDL reads from this memory without copying it, which is why the face receives a share of the
    // bytes.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_ttf close rw, on failure too, so it needs no cleanup here.
    TtfFontPtr f(rw != nullptr ? TTF_OpenFontRW(rw, 1, sizePx) : nullptr);
    if (!f) {
        throw IOError("Cannot open font " + path + ": " + TTF_GetError(), 2032);
    }
    TTF_SetFontKerning(f.get(), 1);
    TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
    if (bold && !ownBold) {
        TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
    }
    return std::make_shared<TtfFace>(std::move(bytes), std::move(f));
}

std::shared_ptr<const std::string> TtfFont::fileBytes(const std::string& path) {
    // Read once and shared by every size and face: glyphs met mid-match are then read from memory,
    // not by a seek and a read of the file each.
    if (auto it = _files.find(path); it != _files.end()) {
        return it->second;
    }
    BoundedFile::Result read = BoundedFile::read(path, BoundedFile::FONT_CAP);
    // A failed read throws before anything is stored, so a later open tries the file again.
    if (!read.ok()) {
        throw IOError("Cannot open font " + read.error, 2032);
    }
    auto bytes = std::make_shared<const std::string>(std::move(read.bytes));
    _files.emplace(path, bytes);
    return bytes;
}

} // namespace platform
