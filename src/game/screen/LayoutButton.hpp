#pragma once

#include "veske/display/button/Button.hpp"

#include <array>
#include <string>

namespace rinkmash {

// A button showing the picture of a touch layout: the same four pictures as the controls window's
// choices, one per layout id.
class LayoutButton : public veske::Button {
public:
    LayoutButton(platform::TexturePtr upState = nullptr, platform::TexturePtr downState = nullptr,
                 platform::TexturePtr overState = nullptr, platform::DisplayObjectPtr icon = nullptr,
                 std::string text = "", std::string buttonID = "default", platform::Value params = {});

    // Shows the picture of a layout id; any other value leaves the picture as it is.
    void setLayout(const std::string& layout);
    // The layout shown; empty until one was set.
    const std::string& layout() const { return _layout; }

private:
    std::array<platform::DisplayObjectPtr, 4> _icons;
    std::string _layout;
};

} // namespace rinkmash
