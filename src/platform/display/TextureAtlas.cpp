/*
 * Keeps named pieces of one or more page pictures and hands them out as sub-textures. A JSON
 * description is checked region by region in page pixels, converted to points by the page's scale,
 * and stored with a ready-made texture under its name. A page has to be added before its regions,
 * since they refer to it by index. Lookups share the stored textures, and disposing the atlas
 * disposes the pages beneath them.
 */
#include "platform/display/TextureAtlas.hpp"
#include "platform/file/BoundedFile.hpp"

#include "platform/error/Error.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

TextureAtlas TextureAtlas::fromJsonFile(const std::string& path, double scale) {
    TextureAtlas a;
    a.loadPage(path, scale);
    return a;
}

// Stricter than addPage: one faulty region makes the load throw, with the first fault as the
// message. The page and its usable regions have been added by then and stay in the atlas if the
// caller catches the error.
void TextureAtlas::loadPage(const std::string& jsonPath, double scale) {
    BoundedFile::Result read = BoundedFile::read(jsonPath, BoundedFile::DESCRIPTION_CAP);
    if (!read.ok()) {
        throw IOError("Cannot read atlas description " + read.error, 2032);
    }
    nlohmann::json j;
    try {
        // Parser errors are rethrown as ArgumentError, so callers needn't know the JSON library.
        j = nlohmann::json::parse(read.bytes);
    } catch (const nlohmann::json::exception& e) {
        throw ArgumentError("Malformed atlas description " + jsonPath + ": " + e.what(), 1132);
    }
    if (!j.is_object() || !j.contains("image") || !j["image"].is_string()) {
        throw ArgumentError("Atlas description without an image: " + jsonPath, 1132);
    }
    // The image name is relative to the folder of the description: "ui/a.json" naming "a.png"
    // loads "ui/a.png".
    auto image = std::filesystem::path(jsonPath).parent_path() / j["image"].get<std::string>();
    auto page = Texture::fromPngFile(image.string(), scale);
    auto faults = addPage(page, read.bytes);
    if (!faults.empty()) {
        throw ArgumentError("Atlas description " + jsonPath + ": " + faults.front(), 1132);
    }
}

namespace {

// A stream prints 12 as "12", where std::to_string would give "12.000000".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Why the region can't be used, or "" when it can. Sizes are pixels of the page.
std::string regionFault(const nlohmann::json& r, std::size_t index, double pageWidth, double pageHeight,
                        std::string& name) {
    // Checks run from shape to name to numbers, since each later message or test relies on the
    // earlier ones. Until the name is known, faults identify the region by its index.
    if (!r.is_object()) {
        return "region " + std::to_string(index) + " is not an object";
    }
    if (!r.contains("name") || !r["name"].is_string() || r["name"].get<std::string>().empty()) {
        return "region " + std::to_string(index) + " has no name";
    }
    // Also handed back to the caller, which stores the region under it.
    name = r["name"].get<std::string>();
    const std::string who = "region \"" + name + "\"";
    // The type is tested before get, which would throw on a string.
    auto finite = [&](const char* key) {
        return r.contains(key) && r[key].is_number() && std::isfinite(r[key].get<double>());
    };
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!finite(key)) {
            return who + ": \"" + key + "\" is missing or not a number";
        }
    }
    const double x = r["x"].get<double>(), y = r["y"].get<double>();
    const double w = r["width"].get<double>(), h = r["height"].get<double>();
    if (w <= 0 || h <= 0) {
        return who + ": its size " + number(w) + " x " + number(h) + " is not positive";
    }
    // A rounding error of the page's scale is no fault.
    constexpr double slack = 1e-6;
    // Slack applies to the far edges only. On a page 256 wide, x = 200 with width 56 just fits,
    // and width 57 is refused.
    if (x < 0 || y < 0 || x + w > pageWidth + slack || y + h > pageHeight + slack) {
        return who + " (" + number(w) + " x " + number(h) + " at " + number(x) + ", " + number(y) +
               ") reaches outside its " + number(pageWidth) + " x " + number(pageHeight) + " page";
    }
    // Either size key marks the region as framed, and then both must be there and positive. The
    // offsets may be left out; addPage takes them as 0.
    const bool framed = r.contains("frameWidth") || r.contains("frameHeight");
    if (framed) {
        for (const char* key : {"frameWidth", "frameHeight"}) {
            if (!finite(key) || r[key].get<double>() <= 0) {
                return who + ": \"" + key + "\" is missing or not a positive number";
            }
        }
        for (const char* key : {"frameX", "frameY"}) {
            if (r.contains(key) && !finite(key)) {
                return who + ": \"" + key + "\" is not a number";
            }
        }
    }
    return {};
}

} // namespace

int TextureAtlas::addPage(TexturePtr page) {
    if (!page) {
        throw ArgumentError("Atlas page must not be null", 2007);
    }
    // Pages are only ever appended here, so the index returned stays valid for addRegion.
    _pages.push_back(std::move(page));
    return int(_pages.size()) - 1;
}

// Throws when the description as a whole can't be used, before the page is added. A single bad
// region is skipped and reported in the result, and the others are still added.
std::vector<std::string> TextureAtlas::addPage(TexturePtr page, const std::string& json) {
    if (!page) {
        throw ArgumentError("Atlas page must not be null", 2007);
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw ArgumentError(std::string("Malformed atlas description: ") + e.what(), 1132);
    }
    // A missing list counts as an empty one, so a page without regions is accepted.
    const auto& regions = j.contains("regions") ? j["regions"] : nlohmann::json::array();
    if (!regions.is_array()) {
        throw ArgumentError("Atlas description: \"regions\" must be a list", 1132);
    }
    // Scale and size are read first because page is moved into the atlas below.
    double s = page->scale();
    const double pageWidth = page->nativeWidth();
    const double pageHeight = page->nativeHeight();
    int index = addPage(std::move(page));
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& r = regions[i];
        std::string name;
        if (std::string fault = regionFault(r, i, pageWidth, pageHeight, name); !fault.empty()) {
            faults.push_back(std::move(fault));
            continue;
        }
        try {
            // Pixels to points: at scale 2, a region 64 pixels wide becomes 32 points.
            Rectangle rect{r.at("x").get<double>() / s, r.at("y").get<double>() / s, r.at("width").get<double>() / s,
                           r.at("height").get<double>() / s};
            std::optional<Rectangle> frame;
            if (r.contains("frameWidth") && r.contains("frameHeight")) {
                frame = Rectangle{r.value("frameX", 0.0) / s, r.value("frameY", 0.0) / s,
                                  r.at("frameWidth").get<double>() / s, r.at("frameHeight").get<double>() / s};
            }
            addRegion(name, rect, frame, index);
        } catch (const nlohmann::json::exception& e) {
            faults.push_back("region \"" + name + "\": " + e.what());
        }
    }
    return faults;
}

// Builds the sub-texture once, so repeated lookups return the same object. Region and frame are in
// points here, unlike in the JSON.
void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             int page) {
    if (page < 0 || page >= numPages()) {
        throw RangeError("Atlas page " + std::to_string(page) + " does not exist", 2006);
    }
    Entry e{region, frame, page, Texture::fromTexture(_pages[std::size_t(page)], region, frame)};
    // A name already in use is replaced. Textures handed out for it earlier stay with their
    // holders and still show the old region.
    _regions[name] = std::move(e);
}

// An unknown name is ignored. The page stays, even when its last region goes.
void TextureAtlas::removeRegion(const std::string& name) { _regions.erase(name); }

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : it->second.texture;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    // Names are kept sorted, so those sharing a prefix lie together from lower_bound on, and the
    // first mismatch ends the walk. Order is by character: "run_10" comes before "run_2", so frame
    // numbers need leading zeros to play in sequence.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        out.push_back(it->second.texture);
    }
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // The same walk as in getTextures, so entries at equal positions of both lists belong together
    // while the atlas is unchanged.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        out.push_back(it->first);
    }
    return out;
}

std::optional<Rectangle> TextureAtlas::getRegion(const std::string& name) const {
    auto it = _regions.find(name);
    if (it == _regions.end()) {
        return std::nullopt;
    }
    // In points of the page, not the pixels of the description.
    return it->second.region;
}

std::optional<Rectangle> TextureAtlas::getFrame(const std::string& name) const {
    auto it = _regions.find(name);
    if (it == _regions.end()) {
        return std::nullopt;
    }
    // Empty for a region without a frame as well as for an unknown name, so it can't tell the two
    // apart.
    return it->second.frame;
}

// Entries stay in the atlas, so lookups still succeed afterwards. Where a page owns its pixels,
// the textures returned report themselves as disposed, because they share its root.
void TextureAtlas::dispose() {
    for (auto& p : _pages) {
        p->dispose();
    }
}

} // namespace platform
