/*
 * Builds the text fields for the game's named styles. Each style method adds its choice of filter
 * to the caller's size and colour and goes through poetsen() to _getFont(), which hands over to
 * the engine's font manager. The font names used here must be among those that registerFonts()
 * registers.
 */
#include "game/font/FontManager.hpp"

#include "game/font/EmbeddedFonts.hpp"
#include "game/font/FontPresets.hpp"

namespace rinkmash {

namespace {
// The one place that ties the styles to their typeface: a change here changes every named style,
// but not direct _getFont() calls.
veske::RTextFieldPtr poetsen(int size, std::uint32_t color, veske::FilterListPtr filters) {
    return FontManager::_getFont(FontManager::_POETSEN_ONE, size, color, std::move(filters));
}
} // namespace

void FontManager::registerFonts() {
    // All four faces are registered although the named styles use only the Poetsen one, because
    // _getFont() takes any font name.
    EmbeddedFonts::registerFont(EmbeddedFonts::OrbitronLightClass);
    EmbeddedFonts::registerFont(EmbeddedFonts::WalibiHollandClass);
    EmbeddedFonts::registerFont(EmbeddedFonts::PoetsenOneClass);
    EmbeddedFonts::registerFont(EmbeddedFonts::LucidaConsoleClass);
}

veske::RTextFieldPtr FontManager::_getFont(const std::string& fontName, int size, std::uint32_t color,
                                           veske::FilterListPtr filters) {
    // The class name in front is needed: this method hides the base one, and a plain _getFont()
    // would call itself without end.
    return veske::AFontManager::_getFont(fontName, size, color, std::move(filters));
}

veske::RTextFieldPtr FontManager::_getFontStyleClassic(int size, std::uint32_t color, bool filters) {
    // The filter list comes from FontPresets and is shared with other styles, so it must not be
    // changed for one field. With filters off, the field gets a null list.
    return poetsen(size, color, filters ? FontPresets::filterStandardGlow() : nullptr);
}
veske::RTextFieldPtr FontManager::_getFontStyleCurrency(int size, std::uint32_t color) {
    // The currency, shop coin, ruby, price and upgrade title styles all take the standard glow;
    // they differ only in their default size and colour.
    return poetsen(size, color, FontPresets::filterStandardGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleShopCoinText(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStandardGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleShopRubyText(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStandardGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleShopBonus(int size, std::uint32_t color) {
    // No glow here, unlike the other shop styles: the default colour is black, as is the preset
    // glow.
    return poetsen(size, color, nullptr);
}
veske::RTextFieldPtr FontManager::_getFontStyleShopPrice(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStandardGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleCurrencyRuby(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStandardGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleUpgradeTitle(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStandardGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleSmallestWhite(int size, std::uint32_t color) {
    // From here the white and gold styles use the strong glow, with strength 10 where the standard
    // one has 4.
    return poetsen(size, color, FontPresets::filterStrongGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleSmallWhite(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStrongGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleMediumWhite(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStrongGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleLargeWhite(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStrongGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleMediumGold(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStrongGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleHugeGold(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStrongGlow());
}
veske::RTextFieldPtr FontManager::_getFontStyleHugeGoldCustomFilter(int size, std::uint32_t color,
                                                                    veske::FilterListPtr filter) {
    // The caller's list is used as it is, with no preset added, so a null filter gives text
    // without a glow.
    return poetsen(size, color, std::move(filter));
}
veske::RTextFieldPtr FontManager::_getFontStyleHugeWhite(int size, std::uint32_t color) {
    return poetsen(size, color, FontPresets::filterStrongGlow());
}
veske::RTextFieldPtr FontManager::_getFontTeamNameBlack(int size, std::uint32_t color) {
    // Black by default and without a glow, as is the score display style below.
    return poetsen(size, color, nullptr);
}
veske::RTextFieldPtr FontManager::_getScoreDisplayTeamFont(int size, std::uint32_t color) {
    return poetsen(size, color, nullptr);
}

} // namespace rinkmash
