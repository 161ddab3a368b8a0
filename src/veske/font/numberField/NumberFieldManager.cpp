/*
 * Keeps one glyph atlas per number style and builds number displays on it. Both createNew methods
 * go through atlasFor, which makes a key from the style name and its filters, looks it up in
 * m_textures and, on a miss, renders GLYPHS through AtlasPacker and registers the result. Displays
 * share the atlas object with this cache, so _disposeTextures also disposes atlases that living
 * displays still hold; it then sets _disposed, which makes later requests throw.
 */
#include "veske/font/numberField/NumberFieldManager.hpp"

#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/error/Error.hpp"
#include "veske/font/AFontManager.hpp"
#include "veske/font/numbers/AnimatedVerticalTwistNumberDisplay.hpp"
#include "veske/font/numbers/ShortenedNumberDisplay.hpp"
#include "veske/font/packer/AtlasPacker.hpp"
#include "veske/font/packer/utils/GMaxRectPacker.hpp"

#include <cstdio>

namespace veske {

namespace {
// Filters are part of a style: the same font, size and colour with other filters is another atlas.
std::string styleKey(const std::string& name, const FilterListPtr& filters) {
    if (!filters || filters->empty()) {
        return name;
    }
    std::string key = name + "|";
    // Filters are told apart by address and by place in the list, so two separate filter objects
    // with equal settings, or the same two in another order, give two keys and two atlases.
    for (const auto& f : *filters) {
        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<const void*>(f.get()));
        key += address;
        key += ",";
    }
    return key;
}
} // namespace

std::string NumberFieldManager::getAtlasName(const std::string& fontName, int size, std::uint32_t color) {
    return "numbers_" + fontName + "_" + std::to_string(size) + std::to_string(color);
}

std::shared_ptr<platform::TextureAtlas> NumberFieldManager::atlasFor(const std::string& fontName, int size,
                                                                     std::uint32_t color,
                                                                     const FilterListPtr& filters) {
    std::string name = getAtlasName(fontName, size, color);
    // Tested before the lookup: disposal empties m_textures, so without this a request would look
    // like an ordinary miss and render a new atlas.
    if (_disposed) {
        throw platform::IllegalOperationError("NumberFieldManager - the atlases are disposed, no " + name);
    }
    std::string key = styleKey(name, filters);
    if (auto atlas = getAtlas(key)) {
        return atlas;
    }
    GMaxRectPacker packer(1, 1, 512, 512, true, GMaxRectPacker::BOTTOM_LEFT);
    platform::TextFormat format;
    format.font = fontName;
    format.size = size * AFontManager::_TEXT_NUMBER_SCALE;
    format.color = color;
    AtlasPacker::Filters list = filters ? *filters : AtlasPacker::Filters{};
    auto atlas = AtlasPacker::createFromFontWithPacker(AFontManager::_TEXT_NUMBER_SCALE, format, GLYPHS, true,
                                                       0, 0, list, false, &packer);
    if (!atlas) {
        // Refused, not handed on as none: a display without glyphs cannot be drawn.
        throw platform::IllegalOperationError("NumberFieldManager - the glyphs of " + name +
                                              " do not fit 512 x 512");
    }
    // Registered after the null check, so a style that did not fit leaves no entry and a later
    // request tries it again.
    addAtlasName(key, atlas);
    return atlas;
}

std::shared_ptr<ShortenedNumberDisplay>
NumberFieldManager::createNewNumberDisplay(int maxDigits, int registration, const std::string& fontName,
                                           int size, std::uint32_t color, const FilterListPtr& filters) {
    return std::make_shared<ShortenedNumberDisplay>(atlasFor(fontName, size, color, filters), maxDigits, 0,
                                                    registration);
}

std::shared_ptr<AnimatedVerticalTwistNumberDisplay>
NumberFieldManager::createNewAnimatedNumberDisplay(const std::string& fontName, int size, std::uint32_t color,
                                                   const FilterListPtr& filters) {
    return AnimatedVerticalTwistNumberDisplay::create(atlasFor(fontName, size, color, filters),
                                                      AnimatedVerticalTwistNumberDisplay::TOP_LEFT);
}

void NumberFieldManager::_disposeTextures() {
    for (auto& [name, atlas] : m_textures) {
        if (atlas) {
            atlas->dispose();
        }
    }
    // Drops the manager's references, while m_allAtlasNames keeps its entries, so atlasNames still
    // lists what was made.
    m_textures.clear();
    _disposed = true;
}

void NumberFieldManager::addAtlasName(const std::string& name,
                                      std::shared_ptr<platform::TextureAtlas> atlas) {
    for (const auto& n : m_allAtlasNames) {
        if (n == name) {
            return;
        }
    }
    // The vector keeps the order of registration, which the sorted map does not.
    m_allAtlasNames.push_back(name);
    m_textures[name] = std::move(atlas);
}

// Expects the complete key, with the filter part that styleKey adds. Returns null for an unknown
// key and inserts nothing.
std::shared_ptr<platform::TextureAtlas> NumberFieldManager::getAtlas(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

} // namespace veske
