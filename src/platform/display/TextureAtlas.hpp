#pragma once

#include "platform/display/Texture.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Named regions of one or several page textures.
//
// Pages come from the asset pipeline's description, one JSON file per page:
//   {"image": "atlas0.png", "regions": [{"name", "x", "y", "width", "height",
//                                        optional "frameX", "frameY", "frameWidth", "frameHeight"}]}
// Region coordinates are pixels of the page image; at a page scale s they become points / s.
class TextureAtlas {
public:
    TextureAtlas() = default;
    explicit TextureAtlas(TexturePtr page) { addPage(std::move(page)); }

    // Loads one page description and its image (relative to the description's folder).
    // IOError when a file can't be read, ArgumentError when the description is malformed or any
    // region is unusable.
    static TextureAtlas fromJsonFile(const std::string& path, double scale = 1.0);
    void loadPage(const std::string& jsonPath, double scale = 1.0);
    // Adds a page from an already loaded texture and the description's text. A region without a
    // name, with a coordinate or size that is missing or not a finite number, with a size that is
    // not positive, or reaching outside the page is left out; the answer says why, one line each
    // (empty when every region was taken). ArgumentError when the text is not JSON or its
    // "regions" is not a list.
    std::vector<std::string> addPage(TexturePtr page, const std::string& json);
    // Returns the page index.
    int addPage(TexturePtr page);

    // A region in the page's points; replaces a region of the same name.
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = {},
                   int page = 0);
    void removeRegion(const std::string& name);

    // nullptr when there is no such region. The same texture object is returned each time.
    TexturePtr getTexture(const std::string& name) const;
    // Every region whose name starts with `prefix`, sorted by name.
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    std::optional<Rectangle> getRegion(const std::string& name) const;
    std::optional<Rectangle> getFrame(const std::string& name) const;

    int numPages() const { return int(_pages.size()); }
    const TexturePtr& page(int i) const { return _pages.at(std::size_t(i)); }
    // Disposes the pages.
    void dispose();

private:
    struct Entry {
        Rectangle region;
        std::optional<Rectangle> frame;
        int page = 0;
        TexturePtr texture;
    };
    std::vector<TexturePtr> _pages;
    std::map<std::string, Entry> _regions; // ordered: prefix queries come out sorted
};

} // namespace platform
