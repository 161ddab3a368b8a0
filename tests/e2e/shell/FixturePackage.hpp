#pragma once

// A small app package written by the test itself into a temporary folder: one atlas page per scale
// with the pictures the shell asks for, a few sounds, and two languages.

#include "e2e/support/TempDir.hpp"
#include "game/assets/AssetList.hpp"
#include "platform/display/Bitmap.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace shelltest {

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A mono 16-bit PCM WAV of `ms` milliseconds of a quiet tone.
inline void writeWav(const std::filesystem::path& path, int ms = 60) {
    const int rate = 22050;
    const int samples = rate * ms / 1000;
    std::vector<std::uint8_t> out;
    out.reserve(44 + std::size_t(samples) * 2);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(t[i]));
    };
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        u16(std::uint16_t(std::int16_t((i % 50) < 25 ? 800 : -800)));
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

struct FixtureRegion {
    std::string name;
    int w, h;
    std::uint32_t argb;
};

inline const std::vector<FixtureRegion>& fixtureRegions() {
    static const std::vector<FixtureRegion> regions{
        {"title", 200, 60, 0xFFE8413C},
        {"bg_sky", 64, 64, 0xFF3A9CF0},
        {"scale9_2", 51, 51, 0xFF2F6FE4},
        {"scale9_3", 40, 40, 0xFF3DBE5A},
        {"scale9_4", 51, 51, 0xFFFFD23F},
        {"scale9_5", 40, 40, 0xFFFF9B2E},
        {"achiev_bg1", 32, 32, 0xFFFFC02E},
        {"texture512x128_ice", 64, 16, 0xFFC9E6F7},
        {"btn_maly_bg1", 40, 40, 0xFF3DBE5A},
        // What the results screen's group table and bracket are built from at start-up.
        {"A", 24, 24, 0xFFFFC02E},
        {"flag_default", 24, 16, 0xFFCCCCCC},
        {"colonb", 8, 24, 0xFF202020},
        {"minusb", 12, 24, 0xFF202020},
        {"podklad_ko_group1", 60, 30, 0xFFF0F0F0},
        {"podklad_ko_stage1", 60, 30, 0xFFF0F0F0},
        {"pohar_gold", 30, 30, 0xFFFFC02E},
        {"pohar_bronze", 30, 30, 0xFFC07A2E},
        // With the digits in the package the coin and diamond counters are built too.
        {"podklad_coins2", 60, 30, 0xFFF0F0F0},
        {"ico_coin", 24, 24, 0xFFFFC02E},
        {"ico_diamant", 24, 24, 0xFF3A9CF0},
    };
    static const std::vector<FixtureRegion> withDigits = [] {
        auto all = regions;
        for (char d = '0'; d <= '9'; ++d) {
            all.push_back({std::string(1, d) + "b", 16, 24, 0xFF202020});
        }
        return all;
    }();
    return withDigits;
}

// The atlas folder of one scale: "atlas.json" + "atlas.png", regions placed in one row.
inline void writeAtlas(const std::filesystem::path& folder, double scale) {
    int x = 0;
    int height = 0;
    nlohmann::ordered_json regions = nlohmann::ordered_json::array();
    std::vector<std::pair<int, FixtureRegion>> placed;
    for (const auto& r : fixtureRegions()) {
        int w = std::max(1, int(r.w * scale));
        int h = std::max(1, int(r.h * scale));
        regions.push_back({{"name", r.name}, {"x", x}, {"y", 0}, {"width", w}, {"height", h}});
        placed.push_back({x, {r.name, w, h, r.argb}});
        x += w + 2;
        height = std::max(height, h);
    }
    platform::Bitmap page(x, height, 0);
    for (const auto& [px, r] : placed) {
        page.fillRect(px, 0, r.w, r.h, r.argb);
    }
    std::filesystem::create_directories(folder);
    page.savePng((folder / "atlas.png").string());
    nlohmann::ordered_json desc;
    desc["image"] = "atlas.png";
    desc["regions"] = regions;
    writeText(folder / "atlas.json", desc.dump(1));
}

// Writes the whole package below `root` and returns it.
inline std::filesystem::path writeFixturePackage(const std::filesystem::path& root) {
    for (const char* scale : {"0.44", "0.66", "1.0", "1.5"}) {
        writeAtlas(root / "textureAtlas" / (std::string(scale) + "x"), std::stod(scale));
    }
    for (const auto& sound : rinkmash::AssetList::sounds()) {
        if (sound.shipped) {
            std::string id(sound.id);
            const std::string file = id + std::string(rinkmash::AssetList::extensionOf(sound));
            // A sound must be what its name says: an Ogg one is the built package's own, a WAV one
            // a short tone made here.
            if (sound.compressed) {
                std::filesystem::create_directories(root / "sounds");
                std::filesystem::copy_file(std::filesystem::path(RINKMASH_BUILD_DATA) / "sounds" / file,
                                           root / "sounds" / file,
                                           std::filesystem::copy_options::overwrite_existing);
            } else {
                writeWav(root / "sounds" / file, id == "Music" ? 400 : 40);
            }
        }
    }
    writeText(root / "locale/en-US/locale.txt", "BTN_PLAY = Play\nBTN_BACK = Back\n");
    writeText(root / "locale/cs-CZ/locale.txt", "BTN_PLAY = Hrát\nBTN_BACK = Zpět\n");
    std::filesystem::create_directories(root / "fonts");
    return root;
}

// A fresh temporary folder that goes away with the object.
using TempDir = e2e::TempDir;

} // namespace shelltest
