/*
 * Looks a font name up in the asset list and registers its file under "fonts/"; a name that the
 * list doesn't have is passed over silently.
 */
#include "game/font/EmbeddedFonts.hpp"

#include "game/assets/AssetList.hpp"
#include "veske/font/AFontManager.hpp"

#include <string>

namespace rinkmash {

void EmbeddedFonts::registerFont(std::string_view fontName) {
    if (const auto* font = AssetList::findFont(fontName)) {
        veske::AFontManager::registerPackageFont(std::string(fontName), "fonts/" + std::string(font->file));
    }
}

} // namespace rinkmash
