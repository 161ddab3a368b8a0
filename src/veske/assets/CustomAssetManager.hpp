#pragma once

#include "veske/assets/AssetManager.hpp"

#include <optional>
#include <string>

namespace veske {

// The asset manager of the registry: pictures drawn for another scale, named "FSR_" + scale text +
// "_" + name with "p" for the decimal point (FSR_1p5_button was drawn for scale 1.5), are known by
// their plain name and resampled to the manager's scale when they load.
class CustomAssetManager : public AssetManager {
public:
    explicit CustomAssetManager(double scaleFactor = 1.0, bool useMipMaps = false);

    // Equal scales give the source itself; otherwise a new bitmap of the source's size times
    // toScale / fromScale (truncated, at least one pixel) with the source drawn into it, smoothed.
    static platform::Bitmap getResampledBitmapData(platform::Bitmap source, double fromScale, double toScale);
    // The scale of an "FSR_" name, none for other names and for malformed ones.
    static std::optional<double> scaleOfName(const std::string& baseName);
    // "FSR_1p5_big_button" -> "big_button"; other names unchanged.
    static std::string stripScalePrefix(const std::string& baseName);

protected:
    std::string getName(const std::string& packagePath) const override;
    platform::Bitmap transformBitmap(const std::string& packagePath, platform::Bitmap bitmap) override;
    bool transformsBitmap(const std::string& packagePath) const override;
};

} // namespace veske
