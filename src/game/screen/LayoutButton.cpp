/*
 * Makes the four layout pictures once, in the constructor, and lets setLayout swap the matching
 * one in as the button's icon. Picture and layout id are tied by index alone, so _icons must
 * follow the order of ControlsWindow::LAYOUTS.
 */
#include "game/screen/LayoutButton.hpp"

#include "game/window/ControlsWindow.hpp"
#include "game/window/WindowParts.hpp"

namespace rinkmash {

LayoutButton::LayoutButton(platform::TexturePtr upState, platform::TexturePtr downState,
                           platform::TexturePtr overState, platform::DisplayObjectPtr icon, std::string text,
                           std::string buttonID, platform::Value params)
    : veske::Button(std::move(upState), std::move(downState), std::move(overState), std::move(icon),
                    std::move(text), std::move(buttonID), std::move(params)) {
    // Layouts 2 and 4 are the mirror images of 1 and 3, as in the controls window.
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        const char* picture = i < 2 ? "btn_ico_controls1" : "btn_ico_controls2";
        _icons[i] = i % 2 == 0 ? WindowParts::image(picture) : WindowParts::mirroredImage(picture);
    }
}

void LayoutButton::setLayout(const std::string& layout) {
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        if (layout == ControlsWindow::LAYOUTS[i]) {
            _layout = layout;
            // If the picture is missing the old icon stays, although layout() already reports the
            // new id.
            if (_icons[i]) {
                setIcon(_icons[i]);
            }
            return;
        }
    }
}

} // namespace rinkmash
