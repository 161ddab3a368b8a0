#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/font/textField/RTextField.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace rinkmash {

// Small builders the game's windows share: pictures, texts and panels looked up by name.
class WindowParts {
public:
    static constexpr const char* FONT = "Poetsen";
    static constexpr const char* SKIN_TRANSPARENT = "transparent";
    static constexpr const char* SKIN_BASIC = "basic";
    static constexpr const char* SKIN_TUTORIAL = "tutorial";

    // A new image of the named texture; none when the package lacks it.
    static platform::ImagePtr image(const std::string& texture);
    // The same, mirrored left to right in place (its left edge stays where the image's was).
    static platform::ImagePtr mirroredImage(const std::string& texture);
    // A new panel of the named nine-slice skin.
    static platform::Scale9ImagePtr panel(const std::string& skin);
    // The text of a locale key in the current language chain ("" when no language holds it).
    static std::string text(const std::string& key);
    // A black, bold, centred text field in the windows' font.
    static platform::TextFieldPtr blackText(double width, double height, const std::string& text,
                                            double size);
    // A run-time text field of one of the font manager's styles, frees its old texture whenever its
    // text is set; none when the game's fonts are not there (a window built without them).
    static veske::RTextFieldPtr styledText(const std::function<veske::RTextFieldPtr()>& style,
                                           const std::string& text, double width);
};

} // namespace rinkmash
