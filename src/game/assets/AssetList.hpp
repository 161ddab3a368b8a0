#pragma once

#include <span>
#include <string>
#include <string_view>

namespace rinkmash {

// Every name the game asks the package for: textures, frame animations, sounds, fonts and the
// locale keys. The asset registry, the art generator's own check and the package tests all read
// these tables, so a name the code uses cannot go missing from the package unnoticed.
class AssetList {
public:
    enum class SoundGroup { SFX, UI, BGM };
    enum class FontKind { TrueType, Bitmap };

    struct Animation {
        std::string_view prefix;
        int frames;
        int fps;
        bool loop;
    };

    struct Sound {
        std::string_view id;
        SoundGroup group;
        // Volume the play site sets; puck contacts scale theirs with the speed (volumeBySpeed).
        float volume;
        bool volumeBySpeed;
        // Extra plays after the first; -1 loops without end.
        int loops;
        // False for the one id that is never registered and needs no file.
        bool shipped;
        // Every sound ships as Ogg Vorbis (a tenth of the WAV's size); false would ship a WAV.
        bool compressed = true;
    };

    struct Font {
        std::string_view gameName;
        FontKind kind;
        std::string_view file; // file name under fonts/ in the package
    };

    // Folder names below textureAtlas/ and the scale each stands for. The package carries only the
    // shipped scales; a smaller one is made on loading from the next larger shipped one.
    struct Scale {
        std::string_view folder;
        double factor;
        bool shipped = true;
    };

    static std::span<const Scale> scales();
    // The shipped scale a screen of `factor` loads: that scale itself, or the smallest shipped one
    // above it; none above the largest shipped scale.
    static const Scale* shippedScaleFor(double factor);

    // Textures of the rink, the screens, the icons and the effects.
    static std::span<const std::string_view> textures();
    // The roster's textures (heads, bodies, hands) and the flags of the teams and languages; the
    // package holds these at every scale too.
    static std::span<const std::string_view> rosterTextures();
    // Frame animations of the atlas "atlas"; frame i (0-based) is frameName(prefix, i).
    static std::span<const Animation> animations();
    static std::string frameName(std::string_view prefix, int index);
    // Name (without extension) of the page that holds the frame animations.
    static constexpr std::string_view animationAtlas = "atlas";

    static std::span<const Sound> sounds();
    static constexpr std::string_view soundExtension = ".wav";
    static constexpr std::string_view compressedSoundExtension = ".ogg";
    // The file extension of one sound of the list.
    static constexpr std::string_view extensionOf(const Sound& sound) {
        return sound.compressed ? compressedSoundExtension : soundExtension;
    }

    static std::span<const Font> fonts();
    // Face the text engine uses for characters a game face lacks.
    static constexpr std::string_view fallbackFontFile = "DejaVuSans.ttf";
    static const Font* findFont(std::string_view gameName);

    // Keys the code looks up with getString / getLocaleString.
    static std::span<const std::string_view> localeKeys();
    // Keys the language files carry that no code reads (kept for the translators).
    static std::span<const std::string_view> unreadLocaleKeys();
    // Languages the package ships (folder names under locale/).
    static std::span<const std::string_view> languages();
};

} // namespace rinkmash
