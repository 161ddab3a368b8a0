/*
 * Pictures named for another scale are resampled while they load and are known by their plain
 * name. scaleOfName is the one parser: getName, transformBitmap and transformsBitmap all pass it
 * the file's stem, so a name it refuses keeps its prefix and its pixels. The resampling ratio is
 * the manager's scale over the parsed one.
 */
#include "veske/assets/CustomAssetManager.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace veske {

namespace {
constexpr const char* kPrefix = "FSR_";

bool hasPrefix(const std::string& name) {
    return name.rfind(kPrefix, 0) == 0;
}
} // namespace

CustomAssetManager::CustomAssetManager(double scaleFactor, bool useMipMaps)
    : AssetManager(scaleFactor, useMipMaps) {}

std::optional<double> CustomAssetManager::scaleOfName(const std::string& baseName) {
    if (!hasPrefix(baseName)) {
        return std::nullopt;
    }
    // The scale text starts at index 4, just after the prefix. In "FSR_1p5_big_button" the next
    // underscore is at 7, so the text is "1p5". No second underscore, or an empty text, means no
    // scale.
    auto end = baseName.find('_', 4);
    if (end == std::string::npos || end == 4) {
        return std::nullopt;
    }
    std::string text = baseName.substr(4, end - 4);
    if (auto p = text.find('p'); p != std::string::npos) {
        text[p] = '.';
    }
    char* rest = nullptr;
    double scale = std::strtod(text.c_str(), &rest);
    // The whole text must be a number: a second "p" stays in it and stops strtod early. "inf" and
    // "nan" parse, so isfinite turns them away.
    if (rest == text.c_str() || *rest != '\0' || !std::isfinite(scale) || scale <= 0.0) {
        return std::nullopt;
    }
    return scale;
}

std::string CustomAssetManager::stripScalePrefix(const std::string& baseName) {
    if (!scaleOfName(baseName)) {
        return baseName;
    }
    // Safe to search again without a check, since scaleOfName has found this underscore.
    return baseName.substr(baseName.find('_', 4) + 1);
}

std::string CustomAssetManager::getName(const std::string& packagePath) const {
    std::string base = std::filesystem::path(packagePath).stem().string();
    if (hasPrefix(base) && !scaleOfName(base) && log) {
        // Loaded unscaled under its own name rather than guessed at.
        log("asset name without a usable scale: " + packagePath);
    }
    return stripScalePrefix(base);
}

platform::Bitmap CustomAssetManager::transformBitmap(const std::string& packagePath,
                                                     platform::Bitmap bitmap) {
    auto from = scaleOfName(std::filesystem::path(packagePath).stem().string());
    if (!from) {
        return bitmap;
    }
    return getResampledBitmapData(std::move(bitmap), *from, scaleFactor());
}

// Must agree with transformBitmap: equal scales hand the source back untouched, so they count as
// no transform.
bool CustomAssetManager::transformsBitmap(const std::string& packagePath) const {
    const auto from = scaleOfName(std::filesystem::path(packagePath).stem().string());
    return from.has_value() && *from != scaleFactor();
}

platform::Bitmap CustomAssetManager::getResampledBitmapData(platform::Bitmap source, double fromScale,
                                                            double toScale) {
    if (fromScale == toScale || fromScale <= 0.0 || toScale <= 0.0 || source.empty()) {
        return source;
    }
    double ratio = toScale / fromScale;
    // A width of 101 taken from scale 2 to 1 gives 50.5, cut to 50; the floor of 1 keeps tiny
    // pictures from vanishing.
    int w = std::max(1, static_cast<int>(source.width() * ratio));
    int h = std::max(1, static_cast<int>(source.height() * ratio));
    platform::Bitmap out(w, h, 0x00000000);
    out.draw(source, platform::Matrix::scaling(ratio, ratio), true);
    source.dispose();
    return out;
}

} // namespace veske
