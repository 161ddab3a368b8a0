#include "platform/display/TextureAtlas.hpp"

#include "platform/error/Error.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

TextureAtlas TextureAtlas::fromJsonFile(const std::string& path, double scale) {
    TextureAtlas a;
    a.loadPage(path, scale);
    return a;
}

void TextureAtlas::loadPage(const std::string& jsonPath, double scale) {
    std::ifstream in(jsonPath);
    if (!in) {
        throw IOError("Cannot read atlas description " + jsonPath, 2032);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::exception& e) {
        throw ArgumentError("Malformed atlas description " + jsonPath + ": " + e.what(), 1132);
    }
    if (!j.is_object() || !j.contains("image") || !j["image"].is_string()) {
        throw ArgumentError("Atlas description without an image: " + jsonPath, 1132);
    }
    auto image = std::filesystem::path(jsonPath).parent_path() / j["image"].get<std::string>();
    auto page = Texture::fromPngFile(image.string(), scale);
    addPage(page, ss.str());
}

int TextureAtlas::addPage(TexturePtr page) {
    if (!page) {
        throw ArgumentError("Atlas page must not be null", 2007);
    }
    _pages.push_back(std::move(page));
    return int(_pages.size()) - 1;
}

void TextureAtlas::addPage(TexturePtr page, const std::string& json) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw ArgumentError(std::string("Malformed atlas description: ") + e.what(), 1132);
    }
    const auto& regions = j.contains("regions") ? j["regions"] : nlohmann::json::array();
    if (!regions.is_array()) {
        throw ArgumentError("Atlas description: \"regions\" must be a list", 1132);
    }
    double s = page->scale();
    int index = addPage(std::move(page));
    for (const auto& r : regions) {
        try {
            std::string name = r.at("name").get<std::string>();
            Rectangle rect{r.at("x").get<double>() / s, r.at("y").get<double>() / s, r.at("width").get<double>() / s,
                           r.at("height").get<double>() / s};
            std::optional<Rectangle> frame;
            if (r.contains("frameWidth") && r.contains("frameHeight")) {
                frame = Rectangle{r.value("frameX", 0.0) / s, r.value("frameY", 0.0) / s,
                                  r.at("frameWidth").get<double>() / s, r.at("frameHeight").get<double>() / s};
            }
            addRegion(name, rect, frame, index);
        } catch (const nlohmann::json::exception& e) {
            throw ArgumentError(std::string("Atlas description: bad region: ") + e.what(), 1132);
        }
    }
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             int page) {
    if (page < 0 || page >= numPages()) {
        throw RangeError("Atlas page " + std::to_string(page) + " does not exist", 2006);
    }
    Entry e{region, frame, page, Texture::fromTexture(_pages[std::size_t(page)], region, frame)};
    _regions[name] = std::move(e);
}

void TextureAtlas::removeRegion(const std::string& name) { _regions.erase(name); }

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : it->second.texture;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        out.push_back(it->second.texture);
    }
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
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
    return it->second.region;
}

std::optional<Rectangle> TextureAtlas::getFrame(const std::string& name) const {
    auto it = _regions.find(name);
    if (it == _regions.end()) {
        return std::nullopt;
    }
    return it->second.frame;
}

void TextureAtlas::dispose() {
    for (auto& p : _pages) {
        p->dispose();
    }
}

} // namespace platform
