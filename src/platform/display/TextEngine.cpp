/*
 * Turns text into positioned glyphs and paints them. Layout runs in stages: markup runs become a
 * flat list of items with a face and an advance, the items are cut into line spans, each span is
 * measured and its glyphs placed, and finally the lines are shifted for alignment. Drawing then
 * needs only the finished layout, whose face list must outlive the raw face pointers in its
 * glyphs.
 */
#include "platform/display/TextEngine.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/TextMarkup.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

Rectangle TextLayout::bounds() const {
    if (lines.empty()) {
        return {};
    }
    double l = lines.front().x, r = l;
    for (const auto& ln : lines) {
        l = std::min(l, ln.x);
        r = std::max(r, ln.x + ln.width);
    }
    return {l, 0, r - l, textHeight};
}

namespace {

struct Item {
    char32_t cp;
    FontFace* face;
    double advance;
    std::uint32_t color;
    bool space;
    bool newline;
};

bool isBreakSpace(char32_t c) { return c == U' ' || c == U'\t'; }

} // namespace

TextLayout TextEngine::layout(std::string_view text, const TextFormat& format, const LayoutOptions& opt) {
    TextLayout out;
    auto runs = TextMarkup::parse(text, format, opt.html);
    // Each face used goes through here, because items and glyphs hold raw pointers and out.faces
    // is what owns them. A face already listed is not added twice.
    auto keep = [&](const std::shared_ptr<FontFace>& f) {
        if (std::find(out.faces.begin(), out.faces.end(), f) == out.faces.end()) {
            out.faces.push_back(f);
        }
        return f.get();
    };
    int baseSize = std::max(1, int(std::lround(format.size)));
    auto faceFor = [&](const std::string& name, int size, bool bold) {
        return opt.systemFonts ? Fonts::fallback(size, bold) : Fonts::face(name, size, bold);
    };
    FontFace* baseFace = keep(faceFor(format.font, baseSize, format.bold));

    std::vector<Item> items;
    for (const auto& run : runs) {
        int size = std::max(1, int(std::lround(run.size)));
        auto primary = faceFor(run.font, size, run.bold);
        FontFace* p = keep(primary);
        FontFace* fb = nullptr;
        for (char32_t c : run.text) {
            if (c == U'\n') {
                if (opt.multiline) {
                    items.push_back({c, p, 0, run.color, false, true});
                    continue;
                }
                c = U' ';
            }
            FontFace* face = p;
            char32_t shown = c == U'\t' ? U' ' : c;
            // The fallback face is fetched only once per run, at the first character the run's
            // face lacks. If the fallback lacks it too, the run's own face is kept.
            if (!p->hasGlyph(shown)) {
                if (!fb) {
                    fb = keep(Fonts::fallback(size, run.bold));
                }
                if (fb->hasGlyph(shown)) {
                    face = fb;
                }
            }
            double adv = face->advance(shown) + format.letterSpacing;
            // Kerning depends on a pair, so it is added to the previous item's advance once the
            // next character is known. Pairs from different faces or across a line break get none.
            if (format.kerning && !items.empty() && items.back().face == face && !items.back().newline) {
                items.back().advance += face->kerning(items.back().cp, shown);
            }
            items.push_back({shown, face, adv, run.color, isBreakSpace(c), false});
        }
    }

    bool wrap = opt.multiline && opt.wordWrap && opt.width > 0;
    struct Span {
        std::size_t begin, end; // items [begin, end)
    };
    std::vector<Span> spans;
    std::size_t start = 0;
    double x = 0;
    std::size_t lastBreak = SIZE_MAX;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.newline) {
            spans.push_back({start, i});
            start = i + 1;
            x = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        // Spaces never start a new line; they hang past the edge. The test i > start leaves at
        // least one character on a line, however narrow the width. With width 50 and advances of
        // 10, "aaa bbb" overflows at the second b (60): the line ends after the space, and the
        // next one starts at the first b with x = 10 before the second is added.
        if (wrap && !it.space && i > start && x + it.advance > opt.width + 1e-6) {
            if (lastBreak != SIZE_MAX && lastBreak >= start) {
                spans.push_back({start, lastBreak + 1});
                start = lastBreak + 1;
            } else {
                spans.push_back({start, i});
                start = i;
            }
            x = 0;
            for (std::size_t k = start; k < i; ++k) {
                x += items[k].advance;
            }
            lastBreak = SIZE_MAX;
        }
        x += it.advance;
        if (it.space) {
            lastBreak = i;
        }
    }
    // Pushed even when empty, so empty text still yields one line, and text ending in a line break
    // yields an empty last line.
    spans.push_back({start, items.size()});

    double y = 0;
    for (std::size_t li = 0; li < spans.size(); ++li) {
        const Span& s = spans[li];
        TextLine line;
        line.y = y;
        double asc = 0, desc = 0;
        double w = 0, visible = 0;
        for (std::size_t k = s.begin; k < s.end; ++k) {
            const Item& it = items[k];
            if (it.newline) {
                continue;
            }
            asc = std::max(asc, it.face->ascent());
            desc = std::max(desc, it.face->descent());
            w += it.advance;
            // Width is taken up to the last character that is not a space, so trailing spaces do
            // not shift centred or right-aligned lines.
            if (!it.space) {
                visible = w;
            }
        }
        // A line without items has no face to measure, so it takes its height from the base
        // format.
        if (asc == 0 && desc == 0) {
            asc = baseFace->ascent();
            desc = baseFace->descent();
        }
        line.ascent = asc;
        line.descent = desc;
        line.width = visible;
        line.first = out.glyphs.size();
        double pen = 0;
        for (std::size_t k = s.begin; k < s.end; ++k) {
            const Item& it = items[k];
            if (it.newline) {
                continue;
            }
            if (!it.space) {
                out.glyphs.push_back({it.face, it.cp, pen, y + asc, it.color});
            }
            pen += it.advance;
        }
        line.count = out.glyphs.size() - line.first;
        out.lines.push_back(line);
        y += asc + desc;
        // Leading goes between lines only: three lines of height 12 with leading 4 give 12 + 4 +
        // 12 + 4 + 12 = 44.
        if (li + 1 < spans.size()) {
            y += format.leading;
        }
        out.textWidth = std::max(out.textWidth, visible);
    }
    out.textHeight = y;
    out.boxWidth = opt.width > 0 ? opt.width : out.textWidth;
    for (auto& line : out.lines) {
        // In a box of 100, a line of 60 moves by 20 when centred and by 40 when right-aligned. A
        // line wider than the box, possible without wrapping, gets a negative offset and sticks
        // out on the left.
        double off = 0;
        if (format.align == HAlign::Center) {
            off = (out.boxWidth - line.width) / 2;
        } else if (format.align == HAlign::Right) {
            off = out.boxWidth - line.width;
        }
        line.x = off;
        for (std::size_t g = line.first; g < line.first + line.count; ++g) {
            out.glyphs[g].x += off;
        }
    }
    return out;
}

void TextEngine::draw(const TextLayout& layout, Bitmap& target, double dx, double dy) {
    for (const auto& g : layout.glyphs) {
        const GlyphImage* img = g.face->glyph(g.codepoint);
        if (!img) {
            continue;
        }
        // The pen is rounded to whole pixels before the glyph image's own integer offsets are
        // added, so the coverage mask lands on the pixel grid.
        int px = int(std::lround(dx + g.x)) + img->left;
        int py = int(std::lround(dy + g.baseline)) + img->top;
        target.blendMask(img->coverage.data(), img->width, img->height, img->width, px, py, 0xFF000000u | g.color);
    }
}

} // namespace platform
