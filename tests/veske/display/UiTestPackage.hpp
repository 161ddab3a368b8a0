/*
 * Builds a small picture package on disk, loads it into the asset registry and gives widget tests
 * a silent engine and a clock moved by hand. The region table is the single source of the sizes:
 * writePackage() paints and describes one atlas from it, and expected positions can be worked out
 * from the same numbers. ensureAssets() must run before tex(), because textures come from the
 * registry it fills. The registry and the package root are shared by the whole process, while each
 * call of makeEngine() gives the caller an engine of its own.
 */
#pragma once

#include "platform/app/PackageFiles.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/UIContext.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace uitest {

// The pictures of the test package, at sizes the tables below can count with.
struct Region {
    std::string name;
    int width;
    int height;
};

inline const std::vector<Region>& regions() {
    static const std::vector<Region> r = [] {
        std::vector<Region> v;
        // Two sets of digits: "7" is the large 20 x 30 picture, "7b" the small 12 x 16 one.
        for (int d = 0; d <= 9; ++d) {
            v.push_back({std::to_string(d), 20, 30});
            v.push_back({std::to_string(d) + "b", 12, 16});
        }
        v.push_back({"minus", 20, 30});
        v.push_back({"minusb", 12, 16});
        v.push_back({"plusb", 10, 16});
        v.push_back({"ico_coin", 24, 24});
        v.push_back({"ico_diamant", 24, 22});
        v.push_back({"btn_round_bg", 40, 40});
        v.push_back({"btn_ico_okay", 20, 20});
        v.push_back({"btn_ico_cancel", 20, 20});
        v.push_back({"btn_ico_plus", 20, 20});
        v.push_back({"podklad_coins2", 150, 40});
        v.push_back({"podklad_coins", 180, 40});
        v.push_back({"achiev_bg1", 40, 40});
        v.push_back({"achiev_bg2", 40, 40});
        v.push_back({"scale9_4", 51, 51});
        v.push_back({"up", 100, 40});
        v.push_back({"down", 100, 40});
        v.push_back({"over", 100, 40});
        v.push_back({"icon", 20, 20});
        return v;
    }();
    return r;
}

// Writes the test package (one atlas page) into a temporary folder.
inline std::filesystem::path writePackage() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/rinkmash-uikit-XXXXXX";
    // mkdtemp writes the final name over the six X characters, so it needs a writable buffer that
    // ends in a null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    std::filesystem::path root = ::mkdtemp(buffer.data());
    auto folder = root / "textureAtlas" / "1.0x";
    std::filesystem::create_directories(folder);
    const int pageWidth = 1024;
    platform::Bitmap page(pageWidth, 256, 0);
    std::string json = R"({"image": "atlas.png", "regions": [)";
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    std::uint32_t shade = 0xFF203040;
    bool first = true;
    for (const auto& r : regions()) {
        // Starts a new row when the region would cross the right edge. "up" is the first to wrap:
        // x is 1005 by then and 1005 + 100 exceeds 1024, so it goes to x 0, y 52, below the 51
        // high "scale9_4".
        if (x + r.width > pageWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        page.fillRect(x, y, r.width, r.height, shade);
        // Changes the fill from region to region, so a wrong picture does not look like the right
        // one.
        shade += 0x00050709;
        json += std::string(first ? "" : ",") + R"({"name": ")" + r.name + R"(", "x": )" + std::to_string(x) +
                R"(, "y": )" + std::to_string(y) + R"(, "width": )" + std::to_string(r.width) +
                R"(, "height": )" + std::to_string(r.height) + "}";
        first = false;
        // Leaves one pixel free between neighbours in a row, as y does between rows.
        x += r.width + 1;
        rowHeight = std::max(rowHeight, r.height);
    }
    json += "]}";
    page.savePng((folder / "atlas.png").string());
    // The temporary stream closes at the end of this statement, so the description is written out
    // before the folder is returned.
    std::ofstream(folder / "atlas.json") << json;
    return root;
}

class TestAssets : public veske::AAssets {
protected:
    void enqueueAssets(double) override { assetManager()->enqueueFolder("textureAtlas/1.0x"); }
};

// Loads the test package into the asset registry once per process and registers the skin "cash".
inline void ensureAssets() {
    static std::unique_ptr<TestAssets> assets;
    if (assets) {
        return;
    }
    // The order counts: the root must point at the package before loading starts, and finishNow()
    // must complete the load before "scale9_4" can be fetched for the skin.
    platform::PackageFiles::setRoot(writePackage());
    assets = std::make_unique<TestAssets>();
    assets->init(1.0, true);
    assets->assetManager()->finishNow();
    veske::AAssets::createScale9Image(veske::AAssets::getTexture("scale9_4"), "cash",
                                      platform::Rectangle{25, 25, 1, 1});
}

inline platform::TexturePtr tex(const std::string& name) {
    return veske::AAssets::getTexture(name);
}

// Advances the kit's animation clock in frames of 1/60 s (the manual clock of the tests).
inline void advance(double seconds) {
    auto& juggler = veske::UIContext::juggler();
    const double frame = 1.0 / 60.0;
    double done = 0;
    // The small tolerance stops a rounding remainder from adding one more tiny step. advance(0.05)
    // makes three full frames; advance(0.04) makes two and a shorter third, so the total matches
    // the request.
    while (done + 1e-9 < seconds) {
        double step = std::min(frame, seconds - done);
        juggler.advanceTime(step);
        done += step;
    }
}

// A silent engine for the widgets that follow its settings.
inline std::unique_ptr<veske::VeskEngine> makeEngine() {
    // The factory is static, so it stays in place for engines built later until something replaces
    // it.
    veske::VeskEngine::soundBackendFactory = [] { return std::make_unique<platform::NullSoundBackend>(); };
    return std::make_unique<veske::VeskEngine>();
}

} // namespace uitest
