#pragma once

#include "platform/display/FontFace.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/TextFormat.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Bitmap;

struct LayoutOptions {
    // Wrap and align within this width in pixels; 0: no limit (the widest line sets the width).
    double width = 0;
    // false: one line, line breaks become spaces.
    bool multiline = true;
    bool wordWrap = true;
    // Read the markup subset (see TextMarkup).
    bool html = false;
    // Ignore the registered fonts and use the system's default face (the fallback) throughout.
    bool systemFonts = false;
};

struct PlacedGlyph {
    FontFace* face;
    char32_t codepoint;
    double x;        // pen position
    double baseline; // y of the baseline
    std::uint32_t color;
};

struct TextLine {
    double x = 0;      // left edge after alignment
    double y = 0;      // top
    double width = 0;  // without trailing spaces
    double ascent = 0;
    double descent = 0;
    std::size_t first = 0; // glyph range
    std::size_t count = 0;
    double height() const { return ascent + descent; }
};

// Text broken into lines and placed, in pixels, with the top of the first line at y = 0.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    double textWidth = 0;  // widest line
    double textHeight = 0; // all lines and the leading between them
    double boxWidth = 0;   // the width the lines were aligned in
    std::vector<std::shared_ptr<FontFace>> faces; // keeps the glyphs' faces alive
    // The area the lines cover.
    Rectangle bounds() const;
};

// Lays text out with the registered fonts (Fonts) and draws it into bitmaps. A character a face
// lacks is taken from the fallback face. Breaks are at spaces; a word wider than the width is
// broken between characters.
class TextEngine {
public:
    static TextLayout layout(std::string_view text, const TextFormat& format, const LayoutOptions& options = {});
    // Draws the glyphs with their colours, the layout's origin at (dx, dy).
    static void draw(const TextLayout& layout, Bitmap& target, double dx, double dy);
};

} // namespace platform
