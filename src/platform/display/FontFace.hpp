#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A glyph's coverage picture, placed relative to the pen position on the baseline.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0; // pen x to the picture's left edge
    int top = 0;  // baseline to the picture's top edge (negative: above)
    std::vector<std::uint8_t> coverage; // width * height bytes
};

// One font at one pixel size: metrics and glyph pictures. Sizes are pixels.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual double ascent() const = 0;  // above the baseline, positive
    virtual double descent() const = 0; // below the baseline, positive
    virtual bool hasGlyph(char32_t c) const = 0;
    virtual double advance(char32_t c) const = 0;
    virtual double kerning(char32_t, char32_t) const { return 0.0; }
    // nullptr for glyphs without ink (space). The picture lives as long as the face.
    virtual const GlyphImage* glyph(char32_t c) = 0;
};

// Makes faces of one family at any size, bold or regular.
class FontSource {
public:
    virtual ~FontSource() = default;
    virtual std::shared_ptr<FontFace> open(int sizePx, bool bold) = 0;
};

} // namespace platform
