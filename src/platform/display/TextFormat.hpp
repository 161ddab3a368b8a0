#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// "left" / "center" / "right" (anything else: left); "top" / "center" / "bottom".
HAlign hAlignFromName(const std::string& name);
VAlign vAlignFromName(const std::string& name);
const char* hAlignName(HAlign a);

// How text looks: font name, size in pixels, colour 0xRRGGBB, bold, alignment of the lines,
// extra space between lines (leading) and after every character (letter spacing), in pixels.
struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    double leading = 0;
    double letterSpacing = 0;
    bool kerning = true;

    bool operator==(const TextFormat&) const = default;
};

} // namespace platform
