#pragma once

#include "veske/display/AdvancedImage.hpp"

namespace veske {

// An image that shows one horizontal band of its texture at the band's own height: for a ratio r
// below 1 the top r of the texture, from 1 to 2 the bottom 2 - r of it. Texture coordinates are
// the texture's own (an atlas region's, for a region).
class ClippedImage : public AdvancedImage {
public:
    explicit ClippedImage(platform::TexturePtr texture);

    // Ratios outside 0..2 are held to it.
    void setVerticalPosition(double ratio);
    double currentRatio() const { return _currentRatio; }
    double scaledHeight() const { return _scaledHeight; }

private:
    double _scaledHeight = 0;
    double _currentRatio = 0;
};

} // namespace veske
