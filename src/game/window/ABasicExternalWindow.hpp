#pragma once

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/font/textField/RTextField.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <cstdint>
#include <string>

namespace rinkmash {

// The base of the game's newer windows: a light nine-slice panel ("basic"), a small round close
// button overhanging the panel's top-right corner, and a dimmed lock message that can cover the
// panel while the close button stays usable above it. Subclasses build their content in
// initialize and call this initialize last, which puts the close button on top.
class ABasicExternalWindow : public veske::ExternalWindow {
public:
    static constexpr std::uint32_t LOCK_COLOR = 0xFE3A3B;
    static constexpr double LOCK_ALPHA = 0.55;
    static constexpr int LOCK_TEXT_SIZE = 24;
    static constexpr int CLOSE_OVERHANG = 5;

    explicit ABasicExternalWindow(platform::Value params = {});

    // Sizes the panel and puts the close button over its top-right corner.
    void updateBackground(int width, int height);
    void dispose() override;

    const veske::ButtonPtr& closeButton() const { return closeBtn; }
    const platform::Scale9ImagePtr& panel() const { return _background; }
    // The overlay while it is shown (none before the first lock and after a hide).
    bool lockShown() const { return _lockOverlay && _lockOverlay->parent() != nullptr; }
    const veske::RTextFieldPtr& lockText() const { return _lockText; }

protected:
    void initialize() override;
    void _lockMessage(const std::string& text, std::uint32_t color = LOCK_COLOR);
    void _hideLockMessage();
    void setBackground(platform::Scale9ImagePtr background);

    veske::ButtonPtr closeBtn;
    platform::Scale9ImagePtr _background;

private:
    platform::SpritePtr _lockOverlay;
    platform::QuadPtr _lockQuad;
    veske::RTextFieldPtr _lockText;
};

} // namespace rinkmash
