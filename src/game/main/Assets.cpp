/*
 * Queues one atlas folder, the fonts and the game's sounds on the asset manager, and reports what
 * the package turned out to lack. The names come from AssetList's tables and from the SoundAssets
 * lists handed to the base class. Of the two checks, checkPackage asks the manager for textures,
 * so it means something only once the pages are loaded, while missingFiles looks for files in the
 * package itself.
 */
#include "game/main/Assets.hpp"

#include "game/assets/AssetList.hpp"
#include "game/assets/SoundAssets.hpp"
#include "platform/app/PackageFiles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace rinkmash {

Assets::Assets() : AAssets(std::make_shared<SoundAssets>()) {}

// Scale 1.5 is tried with one digit, which gives "2" and does not read back as 1.5, then with two,
// which gives "1.5", so the folder is textureAtlas/1.5x. Scale 1 has its own branch because %g
// would print it as a bare "1".
std::string Assets::atlasFolder(double scaleFactor) {
    if (scaleFactor == 1.0) {
        return "textureAtlas/1.0x";
    }
    // The shortest decimal text that reads back as the same number.
    char text[32];
    // Seventeen significant digits are enough to read back any finite double, so the loop needs no
    // failure case.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, scaleFactor);
        if (std::strtod(text, nullptr) == scaleFactor) {
            break;
        }
    }
    return std::string("textureAtlas/") + text + "x";
}

void Assets::enqueueAssets(double scaleFactor) {
    const std::string own = atlasFolder(scaleFactor);
    const auto* shipped = AssetList::shippedScaleFor(scaleFactor);
    // The scale's own folder is also queued when no substitute is known, and testing shipped for
    // null first keeps the reads of its factor valid.
    if (platform::PackageFiles::exists(own) || shipped == nullptr || shipped->factor == scaleFactor) {
        assetManager()->enqueueFolder(own);
    } else {
        // A scale the package leaves out: the next larger one's pages, made smaller on loading.
        assetManager()->enqueueFolder(atlasFolder(shipped->factor), shipped->factor);
    }
    assetManager()->enqueueFolder("fonts");
}

namespace {

// The names of `names` whose files carry `extension` (compressed or not).
std::vector<std::string> withExtension(const std::vector<std::string>& names, std::string_view extension) {
    // The result keeps the order of names, and a name that the sound table does not have is
    // dropped without notice.
    std::vector<std::string> out;
    for (const auto& name : names) {
        for (const auto& sound : AssetList::sounds()) {
            if (sound.id == name) {
                if (AssetList::extensionOf(sound) == extension) {
                    out.push_back(name);
                }
                break;
            }
        }
    }
    return out;
}

constexpr std::string_view kSoundExtensions[] = {AssetList::soundExtension, AssetList::compressedSoundExtension};

} // namespace

void Assets::enqueueEmbeddedAssets(double) {
    // The sounds come with the package; each listed id stands for sounds/<id>.ogg (or .wav for one
    // that ships uncompressed). The one id the lists mark as not shipped is left out.
    const auto& lists = soundAssets();
    // Music is kept out of the effects because the loop below queues it apart, with the extra true
    // argument.
    std::vector<std::string> effects;
    for (const auto& sound : AssetList::sounds()) {
        if (sound.shipped && sound.group != AssetList::SoundGroup::BGM) {
            effects.emplace_back(sound.id);
        }
    }
    for (std::string_view extension : kSoundExtensions) {
        const std::string ext(extension);
        enqueueSoundAssets(lists->path, withExtension(effects, extension), ext);
        enqueueSoundAssets(lists->path, withExtension(lists->musicNames, extension), ext, true);
    }
}

void Assets::enqueueExternalAssets(double) {
    const auto& lists = soundAssets();
    for (std::string_view extension : kSoundExtensions) {
        const std::string ext(extension);
        for (const auto* names : {&lists->soundNames, &lists->uiSoundNames, &lists->musicNames}) {
            auto matching = withExtension(*names, extension);
            if (!matching.empty()) {
                // The list's address, not its contents, tells whether this pass is the music.
                safeEnqueueExternalAssets(lists->path, matching, ext, names == &lists->musicNames);
            }
        }
    }
}

std::vector<std::string> Assets::checkPackage() const {
    std::vector<std::string> missing;
    auto check = [&](const std::string& name) {
        if (!assetManager()->getTexture(name)) {
            missing.push_back(name);
        }
    };
    for (const auto& list : {AssetList::textures(), AssetList::rosterTextures()}) {
        for (const auto& name : list) {
            check(std::string(name));
        }
    }
    for (const auto& animation : AssetList::animations()) {
        // Frames count from 0, so an animation of 3 frames checks the indices 0, 1 and 2.
        for (int i = 0; i < animation.frames; ++i) {
            check(AssetList::frameName(animation.prefix, i));
        }
    }
    return missing;
}

std::vector<std::string> Assets::missingFiles() const {
    std::vector<std::string> lines;
    std::vector<std::string_view> seen;
    for (const auto& font : AssetList::fonts()) {
        // Several table entries can name one file; it is looked up and reported once.
        if (std::find(seen.begin(), seen.end(), font.file) != seen.end()) {
            continue;
        }
        seen.push_back(font.file);
        const std::string path = "fonts/" + std::string(font.file);
        if (!platform::PackageFiles::exists(path)) {
            lines.push_back(path + ": no such file; its text falls back to the default face");
        }
    }
    return lines;
}

std::vector<std::string> Assets::fontAliases(const std::string& fileName) const {
    std::vector<std::string> names;
    for (const auto& font : AssetList::fonts()) {
        // stem() drops the last extension, so a table file Name.ttf matches the fileName "Name",
        // and entries that share the file each add their game name.
        if (std::filesystem::path(std::string(font.file)).stem().string() == fileName) {
            names.emplace_back(font.gameName);
        }
    }
    return names;
}

} // namespace rinkmash
