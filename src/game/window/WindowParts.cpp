/*
 * Looks up textures, skins, texts and font styles for the windows and wraps them in display
 * objects. Several builders return null when their source is missing, so callers test the result
 * before placing it.
 */
#include "game/window/WindowParts.hpp"

#include "baseutils/locale/LocaleManager.hpp"
#include "platform/error/Error.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"

namespace rinkmash {

platform::ImagePtr WindowParts::image(const std::string& texture) {
    auto t = veske::AAssets::getTexture(texture);
    return t ? std::make_shared<platform::Image>(t) : nullptr;
}

platform::ImagePtr WindowParts::mirroredImage(const std::string& texture) {
    auto picture = image(texture);
    if (picture) {
        // Flipping alone would draw the picture to the left of its position. The pivot at the
        // texture's width moves it back: for a width of 100, the point at 100 lands on 0 and the
        // point at 0 on 100.
        picture->setScaleX(-1);
        picture->setPivot(picture->texture()->width(), 0);
    }
    return picture;
}

platform::Scale9ImagePtr WindowParts::panel(const std::string& skin) {
    return veske::AAssets::getScale9Image(skin);
}

std::string WindowParts::text(const std::string& key) {
    // Without a locale manager the answer is an empty string, not an error.
    if (const auto& locales = veske::Game::localeManager()) {
        return locales->getString(key);
    }
    return "";
}

platform::TextFieldPtr WindowParts::blackText(double width, double height, const std::string& text,
                                              double size) {
    platform::TextFormat format;
    format.font = FONT;
    format.size = size;
    format.bold = true;
    format.color = 0x000000;
    format.align = platform::HAlign::Center;
    format.verticalAlign = platform::VAlign::Center;
    auto field = std::make_shared<platform::TextField>(width, height, text, format);
    field->setWordWrap(true);
    return field;
}

veske::RTextFieldPtr WindowParts::styledText(const std::function<veske::RTextFieldPtr()>& style,
                                             const std::string& text, double width) {
    veske::RTextFieldPtr field;
    try {
        field = style();
    } catch (const platform::UninitializedError&) {
        return nullptr;
    }
    if (field) {
        // Set before `_setText`, so the flag, the width and the alignment already hold for the
        // first text.
        field->_disposeWhenSetText = true;
        field->_setWidth(width);
        field->_alignC();
        field->_setText(text);
    }
    return field;
}

} // namespace rinkmash
