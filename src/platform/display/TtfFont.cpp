#include "platform/display/TtfFont.hpp"
#include "platform/file/BoundedFile.hpp"

#include "platform/error/Error.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <unordered_map>

namespace platform {

namespace {

class TtfFace : public FontFace {
public:
    TtfFace(TTF_Font* font) : _font(font) {
        _ascent = TTF_FontAscent(font);
        _descent = -TTF_FontDescent(font);
    }
    ~TtfFace() override { TTF_CloseFont(_font); }
    TtfFace(const TtfFace&) = delete;
    TtfFace& operator=(const TtfFace&) = delete;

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
            adv = 0;
        }
        _advances[c] = adv;
        return adv;
    }

    double kerning(char32_t a, char32_t b) const override {
        return TTF_GetFontKerningSizeGlyphs32(_font, Uint32(a), Uint32(b));
    }

    const GlyphImage* glyph(char32_t c) override {
        auto it = _glyphs.find(c);
        if (it != _glyphs.end()) {
            return it->second.width > 0 ? &it->second : nullptr;
        }
        GlyphImage& g = _glyphs[c];
        int minx = 0, maxx, miny, maxy, adv;
        TTF_GlyphMetrics32(_font, Uint32(c), &minx, &maxx, &miny, &maxy, &adv);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(_font, Uint32(c), SDL_Color{255, 255, 255, 255});
        if (!s) {
            return nullptr;
        }
        SDL_Surface* argb = s;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (!argb) {
                return nullptr;
            }
        }
        SDL_LockSurface(argb);
        // The surface is a line box: the pen sits at x = max(0, -minx), the baseline at the ascent.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        auto alphaAt = [&](int x, int y) {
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
            g.width = x1 - x0 + 1;
            g.height = y1 - y0 + 1;
            g.left = x0 - std::max(0, -minx);
            g.top = y0 - TTF_FontAscent(_font);
            g.coverage.resize(std::size_t(g.width) * g.height);
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    g.coverage[std::size_t(y) * g.width + x] = alphaAt(x0 + x, y0 + y);
                }
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return g.width > 0 ? &g : nullptr;
    }

private:
    TTF_Font* _font;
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
    bool ownBold = bold && !_bold.empty() && BoundedFile::check(_bold, BoundedFile::FONT_CAP).ok();
    const std::string& path = ownBold ? _bold : _regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), sizePx);
    if (!f) {
        throw IOError("Cannot open font " + path + ": " + TTF_GetError(), 2032);
    }
    TTF_SetFontKerning(f, 1);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (bold && !ownBold) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    return std::make_shared<TtfFace>(f);
}

} // namespace platform
