#pragma once

#include "veske/assets/AAssets.hpp"

#include <string>

namespace rinkmash {

// The game's asset registry: the atlas folder of the device's scale, the fonts, and the sounds.
class Assets : public veske::AAssets {
public:
    Assets();

    // "textureAtlas/1.0x" at scale 1, else "textureAtlas/" + the scale's shortest decimal + "x".
    static std::string atlasFolder(double scaleFactor);

protected:
    void enqueueAssets(double scaleFactor) override;
    void enqueueEmbeddedAssets(double scaleFactor) override;
    void enqueueExternalAssets(double scaleFactor) override;
    std::vector<std::string> fontAliases(const std::string& fileName) const override;
    // The textures and animation frames of the game's asset table that no page of the package holds.
    std::vector<std::string> checkPackage() const override;
    // The font files of the game's table that the package's fonts folder lacks.
    std::vector<std::string> missingFiles() const override;
};

} // namespace rinkmash
