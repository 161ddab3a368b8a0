#pragma once

#include <string_view>

namespace rinkmash {

// The four TrueType fonts of the game's text styles, each registered under the name the styles
// use. On this platform a face is a file of the package's fonts/ folder (see AssetList::fonts()).
class EmbeddedFonts {
public:
    static constexpr std::string_view OrbitronLightClass = "big_noodle_titling";
    static constexpr std::string_view WalibiHollandClass = "walibi-holland";
    static constexpr std::string_view PoetsenOneClass = "poetsen_one";
    static constexpr std::string_view LucidaConsoleClass = "audimat_bold";

    // Registers the font name with its package file unless it is registered already.
    static void registerFont(std::string_view fontName);
};

} // namespace rinkmash
