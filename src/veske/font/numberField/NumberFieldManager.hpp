#pragma once

#include "platform/display/TextureAtlas.hpp"
#include "veske/font/textField/RTextField.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veske {

class AnimatedVerticalTwistNumberDisplay;
class ShortenedNumberDisplay;

// Renders, once per font style, an atlas of the 24 glyphs "0123456789,.%:-/+KMmk() " (regions
// named by decimal character code) on at most 512 x 512, and hands out number displays that draw
// from it. A style is its font, size, colour and filters.
class NumberFieldManager {
public:
    static constexpr const char* GLYPHS = "0123456789,.%:-/+KMmk() ";

    NumberFieldManager() = default;
    NumberFieldManager(const NumberFieldManager&) = delete;
    NumberFieldManager& operator=(const NumberFieldManager&) = delete;

    // IllegalOperationError when the style's glyphs do not fit, or after _disposeTextures.
    std::shared_ptr<ShortenedNumberDisplay> createNewNumberDisplay(int maxDigits, int registration,
                                                                   const std::string& fontName, int size,
                                                                   std::uint32_t fontColorTop = 0xFFFFFF,
                                                                   const FilterListPtr& filters = nullptr);
    std::shared_ptr<AnimatedVerticalTwistNumberDisplay>
    createNewAnimatedNumberDisplay(const std::string& fontName, int size,
                                   std::uint32_t fontColorTop = 0xFFFFFF,
                                   const FilterListPtr& filters = nullptr);

    // "numbers_" + font + "_" + size and colour in decimal, written together.
    static std::string getAtlasName(const std::string& fontName, int size, std::uint32_t fontColorTop);
    // The atlas of a style, made on first demand.
    std::shared_ptr<platform::TextureAtlas> atlasFor(const std::string& fontName, int size,
                                                     std::uint32_t color, const FilterListPtr& filters);
    // Disposes every atlas; the manager hands out nothing afterwards.
    void _disposeTextures();
    // Keeps the first atlas of a name.
    void addAtlasName(const std::string& name, std::shared_ptr<platform::TextureAtlas> atlas);
    std::shared_ptr<platform::TextureAtlas> getAtlas(const std::string& name) const;
    const std::vector<std::string>& atlasNames() const { return m_allAtlasNames; }

private:
    std::vector<std::string> m_allAtlasNames;
    std::map<std::string, std::shared_ptr<platform::TextureAtlas>> m_textures;
    bool _disposed = false;
};

} // namespace veske
