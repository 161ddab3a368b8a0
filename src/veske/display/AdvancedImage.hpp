#pragma once

#include "platform/display/Image.hpp"

#include <memory>
#include <string>

namespace veske {

// An image made from a texture or a texture name, with shortcuts for its pivot. Pivots are taken
// of the image's present shown size.
class AdvancedImage : public platform::Image {
public:
    explicit AdvancedImage(platform::TexturePtr texture);
    // ArgumentError when the registry has no such texture (it answers none before the load ends).
    explicit AdvancedImage(const std::string& textureName);

    void pivotTopLeft() { pivotCustom(0, 0); }
    void pivotTopCenter() { pivotCustom(0.5, 0); }
    void pivotTopRight() { pivotCustom(1, 0); }
    void pivotLeftCenter() { pivotCustom(0, 0.5); }
    void pivotCenter() { pivotCustom(0.5, 0.5); }
    void pivotRightCenter() { pivotCustom(1, 0.5); }
    void pivotBottomLeft() { pivotCustom(0, 1); }
    void pivotBottomCenter() { pivotCustom(0.5, 1); }
    void pivotBottomRight() { pivotCustom(1, 1); }
    void pivotCustom(double regX, double regY);
};

} // namespace veske
