#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapFilter.hpp"
#include "platform/display/TextFormat.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "veske/font/packer/utils/GMaxRectPacker.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// Turns bitmaps, or the characters of a font, into one texture atlas: each picture is packed with
// a margin onto a canvas and becomes a named, untrimmed region.
class AtlasPacker {
public:
    using Filters = std::vector<std::shared_ptr<platform::BitmapFilter>>;

    // None when the bitmaps do not all fit the packer's largest canvas. Without a packer: one of
    // 1 x 1 growing up to 2048 x 2048, placing bottom-left first.
    static std::shared_ptr<platform::TextureAtlas> createFromBitmapDatas(
        double atlasScaleFactor, const std::vector<std::shared_ptr<platform::Bitmap>>& p_bitmaps,
        const std::vector<std::string>& p_ids, GMaxRectPacker* p_packer = nullptr, int p_padding = 2);

    // Renders every character of p_chars alone (regions named by its code in decimal) and packs
    // them with a margin of 2. Embedded: the registered fonts; otherwise the system's face.
    static std::shared_ptr<platform::TextureAtlas>
    createFromFontWithPacker(double atlasScaleFactor, const platform::TextFormat& p_format,
                             const std::string& p_chars, bool p_embedded = true, int p_horizontalPadding = 0,
                             int p_verticalPadding = 0, const Filters& p_filters = {},
                             bool p_forceMod2 = false, GMaxRectPacker* p_packer = nullptr);

    // One character as its text field would draw it: the text plus a 2-pixel gutter on each side,
    // at least 1 x 1.
    static platform::Bitmap renderCharacter(char32_t character, const platform::TextFormat& format,
                                            bool embedded, int horizontalPadding, int verticalPadding,
                                            const Filters& filters, bool forceMod2);
};

} // namespace veske
