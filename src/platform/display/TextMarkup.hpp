#pragma once

#include "platform/display/TextFormat.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A piece of text in one style. Line breaks are '\n' characters inside the text.
struct StyledRun {
    std::u32string text;
    std::string font;
    double size = 12;
    std::uint32_t color = 0;
    bool bold = false;
};

// The small markup subset of text fields: <font face='' size='' color=''> ... </font>, <b> ... </b>,
// <br>, and the entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#N; &#xH;. Quotes may be single or
// double, colours "#RRGGBB" or "0xRRGGBB". Anything else is shown as it is written.
class TextMarkup {
public:
    static std::vector<StyledRun> parse(std::string_view text, const TextFormat& base, bool html);
    // UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::u32string decodeUtf8(std::string_view s);
    static std::string encodeUtf8(std::u32string_view s);
};

} // namespace platform
