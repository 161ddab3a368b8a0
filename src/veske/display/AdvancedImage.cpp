#include "veske/display/AdvancedImage.hpp"

#include "veske/display/button/BonusLine.hpp"

namespace veske {

AdvancedImage::AdvancedImage(platform::TexturePtr texture) : platform::Image(std::move(texture)) {}

AdvancedImage::AdvancedImage(const std::string& textureName) : platform::Image(requireTexture(textureName)) {}

void AdvancedImage::pivotCustom(double regX, double regY) {
    // The shown size in local units: the quad's own size, before scale.
    setPivot(quadWidth() * regX, quadHeight() * regY);
}

} // namespace veske
