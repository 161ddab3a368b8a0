// Atlas page descriptions from anywhere: the package's loader must load the page or leave out what it
// can't use with one report, never crash or hang, and every region it keeps must lie inside its page
// with a usable size.
#include "FuzzTempFolder.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/error/Error.hpp"
#include "veske/assets/AssetManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The package's picture: 32 x 32 pixels, as the description's "image" names it.
constexpr int kPicture = 32;

fuzz::TempFolder& package() {
    static fuzz::TempFolder folder("atlas");
    return folder;
}

bool finite(const platform::Rectangle& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// What every kept region promises: a positive size inside the page, a frame of positive size.
void checkAtlas(const platform::TextureAtlas& atlas, double pageWidth, double pageHeight) {
    const auto names = atlas.getNames();
    fuzz::require(names.size() == atlas.getTextures().size());
    for (const auto& name : names) {
        fuzz::require(!name.empty());
        const auto region = atlas.getRegion(name);
        fuzz::require(region.has_value() && finite(*region));
        fuzz::require(region->width > 0 && region->height > 0 && region->x >= 0 && region->y >= 0);
        constexpr double slack = 1e-6;
        fuzz::require(region->x + region->width <= pageWidth + slack);
        fuzz::require(region->y + region->height <= pageHeight + slack);
        if (const auto frame = atlas.getFrame(name)) {
            fuzz::require(finite(*frame) && frame->width > 0 && frame->height > 0);
        }
        const auto texture = atlas.getTexture(name);
        fuzz::require(texture != nullptr);
        double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        texture->uv(u0, v0, u1, v1);
        fuzz::require(u0 >= 0 && v0 >= 0 && u1 <= 1 + slack && v1 <= 1 + slack && u0 < u1 && v0 < v1);
    }
}

// The description on its own over pages of a few sizes and scales, as a page of any scale meets it.
void addToPages(const std::string& text) {
    struct Page {
        double width, height, scale;
    };
    for (const Page& p : {Page{32, 32, 1}, Page{100, 40, 2}, Page{3, 5, 0.5}}) {
        platform::TextureAtlas atlas;
        // The page's size in points, as its whole pixels give it.
        const auto page = platform::Texture::empty(p.width, p.height, p.scale);
        const double width = page->width();
        const double height = page->height();
        try {
            const auto faults = atlas.addPage(page, text);
            for (const auto& fault : faults) {
                fuzz::require(!fault.empty());
            }
        } catch (const platform::ArgumentError&) {
            // Not JSON, or "regions" not a list: the page is refused whole.
            fuzz::require(atlas.getNames().empty());
        }
        checkAtlas(atlas, width, height);
    }
}

// The description as the package loader meets it: the file atlas/atlas.json beside its picture.
void loadFromPackage(const std::string& text) {
    const fs::path folder = package().path() / "atlas";
    {
        std::ofstream out(folder / "atlas.json", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    {
        veske::AssetManager manager(1.0, false);
        manager.enqueueFolder("atlas");
        manager.loadQueue({});
        manager.finishNow();
        // Every damaged file is told once, in one line.
        fuzz::require(manager.failures().size() <= 2);
        // A description naming a picture the package lacks gets a page of placeholders as large as
        // its regions need, within the loader's limit; each region's texture coordinates still keep
        // it inside its own page.
        if (const auto atlas = manager.getTextureAtlas("atlas")) {
            constexpr double limit =
                std::max(double(kPicture), veske::AssetManager::LARGEST_PLACEHOLDER_PAGE);
            checkAtlas(*atlas, limit, limit);
        }
    }
    // The loader's own turns of the main loop, posted for a manager that is gone now.
    platform::MainQueue::drain();
    fuzz::require(platform::MainQueue::pending() == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path folder = package().path() / "atlas";
    fs::create_directories(folder);
    platform::Bitmap(kPicture, kPicture, 0xFF336699u).savePng((folder / "atlas.png").string());
    platform::PackageFiles::setRoot(package().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    addToPages(text);
    loadFromPackage(text);
    return 0;
}
