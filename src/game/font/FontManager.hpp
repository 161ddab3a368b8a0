/*
 * Declares the font names and the text styles with their default sizes and colours. A caller picks
 * a style by method and may override its size or colour, while the filter is fixed by the style
 * except in the classic and custom filter ones. The defaults are written only here, and the
 * compiler puts them in at each call, so code that calls a style must be rebuilt after a change.
 */
#pragma once

#include "veske/font/AFontManager.hpp"

#include <cstdint>

namespace rinkmash {

// The game's font manager: its four fonts and the named text styles. Every style hands out a new
// run-time text field in "poetsen_one" with its size, colour and filters. Sizes are logical; a
// field lays out at int(size x render scale).
class FontManager : public veske::AFontManager {
public:
    using AFontManager::AFontManager;

    // These names must stay equal to the ones in EmbeddedFonts, since a field finds its font by
    // the registered name.
    static constexpr const char* _BIG_NOODLE = "big_noodle_titling";
    static constexpr const char* _WALIBI_HOLAND = "walibi-holland";
    static constexpr const char* _POETSEN_ONE = "poetsen_one";
    static constexpr const char* _AUDIMAT_BOLD = "audimat_bold";

    // The default face is _BIG_NOODLE, not the face of the named styles, so a call without a name
    // looks different from them.
    static veske::RTextFieldPtr _getFont(const std::string& fontName = _BIG_NOODLE, int size = 16,
                                         std::uint32_t color = 0xFFFFFF,
                                         veske::FilterListPtr filters = nullptr);

    // The only style with a switch for its glow; passing false leaves the text plain.
    static veske::RTextFieldPtr _getFontStyleClassic(int size = 24, std::uint32_t color = 0xFFFFFF,
                                                     bool filters = true);
    // The default colour equals FontPresets::COLOR_YELLOW, which differs slightly from the
    // COLOR_GOLD value used for shop coins.
    static veske::RTextFieldPtr _getFontStyleCurrency(int size = 28, std::uint32_t color = 0xFFCA00);
    static veske::RTextFieldPtr _getFontStyleShopCoinText(int size = 18, std::uint32_t color = 0xFDC904);
    // The same value as FontPresets::COLOR_BLUE, shared with the larger ruby currency style.
    static veske::RTextFieldPtr _getFontStyleShopRubyText(int size = 18, std::uint32_t color = 0x79E1FF);
    static veske::RTextFieldPtr _getFontStyleShopBonus(int size = 13, std::uint32_t color = 0x000000);
    static veske::RTextFieldPtr _getFontStyleShopPrice(int size = 18, std::uint32_t color = 0xFFFFFF);
    static veske::RTextFieldPtr _getFontStyleCurrencyRuby(int size = 28, std::uint32_t color = 0x79E1FF);
    static veske::RTextFieldPtr _getFontStyleUpgradeTitle(int size = 20, std::uint32_t color = 0xFFCA00);
    // The four white styles from here share one glow and differ only in default size: 13, 16, 20
    // and 24. Passing a size therefore makes them the same.
    static veske::RTextFieldPtr _getFontStyleSmallestWhite(int size = 13, std::uint32_t color = 0xFFFFFF);
    static veske::RTextFieldPtr _getFontStyleSmallWhite(int size = 16, std::uint32_t color = 0xFFFFFF);
    static veske::RTextFieldPtr _getFontStyleMediumWhite(int size = 20, std::uint32_t color = 0xFFFFFF);
    static veske::RTextFieldPtr _getFontStyleLargeWhite(int size = 24, std::uint32_t color = 0xFFFFFF);
    static veske::RTextFieldPtr _getFontStyleMediumGold(int size = 20, std::uint32_t color = 0xFDC904);
    static veske::RTextFieldPtr _getFontStyleHugeGold(int size = 36, std::uint32_t color = 0xFDC904);
    // Leaving the filter out gives no glow at all, not the strong glow of _getFontStyleHugeGold().
    static veske::RTextFieldPtr _getFontStyleHugeGoldCustomFilter(int size = 36,
                                                                  std::uint32_t color = 0xFDC904,
                                                                  veske::FilterListPtr filter = nullptr);
    static veske::RTextFieldPtr _getFontStyleHugeWhite(int size = 36, std::uint32_t color = 0xFFFFFF);
    static veske::RTextFieldPtr _getFontTeamNameBlack(int size = 22, std::uint32_t color = 0x000000);
    static veske::RTextFieldPtr _getScoreDisplayTeamFont(int size = 26, std::uint32_t color = 0x000000);

protected:
    // The four fonts of EmbeddedFonts, not the engine's own.
    void registerFonts() override;
};

} // namespace rinkmash
