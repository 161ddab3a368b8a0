/*
 * Compares the built data package with what AssetList declares: atlas regions, sounds, language
 * files and fonts. Small readers turn the files into maps, pixel data and sample arrays, and the
 * tests hold these against the lists. The atlas tests take a scale as their parameter: the scales
 * flagged as shipped are read from their folders, and the others are made by the asset manager
 * from a larger one. Tests share no loaded data, but one of them sets the global package root and
 * has to clear it again.
 */
#include "game/assets/AssetList.hpp"
#include "platform/app/PackageFiles.hpp"
#include "veske/assets/CustomAssetManager.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using rinkmash::AssetList;

namespace {

// The path comes from a macro that has to be defined by the build; the readers and tests below
// work on files under it.
const fs::path kData = RINKMASH_BUILD_DATA;

// One picture inside an atlas page, in pixels of that page. The region may be trimmed: frameW and
// frameH give the full size, and frameX and frameY are zero or negative. A region 40 wide with
// frameX -5 and frameW 50 has 5 empty pixels on its left and 5 on its right.
struct Region {
    std::string page, image;
    int x, y, w, h;
    int frameW, frameH; // the untrimmed size
    int frameX = 0, frameY = 0;
};

// A file that cannot be opened gives an empty vector and no error, so callers check the size
// before they index into it.
std::vector<unsigned char> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins four bytes with the most significant first, as PNG stores its numbers: 00 00 08 00 gives
// 2048. There is no bounds check, so the caller makes sure that at + 3 is inside the data.
std::uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
    return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
// The opposite byte order, used by WAV files: 44 AC 00 00 gives 0xAC44, which is 44100. The caller
// has to check the bounds here too.
std::uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

// Every region of one scale folder, read the way the registry reads it.
std::map<std::string, Region> loadAtlas(const fs::path& dir) {
    // Names are collected over all the pages of the folder, so a name has to be unique within a
    // scale and not just within its page.
    std::map<std::string, Region> regions;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") {
            continue;
        }
        auto j = nlohmann::json::parse(std::ifstream(e.path()));
        std::string image = j.at("image");
        auto png = readBytes(dir / image);
        // A PNG has an 8-byte signature, then the header chunk's length and type, so the width is
        // at byte 16 and the height ends at byte 24. ASSERT cannot be used in a function that
        // returns a value, hence the check and the skip below, which keeps be32 inside the data.
        EXPECT_GE(png.size(), 24u) << image;
        if (png.size() < 24) {
            continue;
        }
        int pw = static_cast<int>(be32(png, 16)), ph = static_cast<int>(be32(png, 20));
        EXPECT_LE(pw, 2048);
        EXPECT_LE(ph, 2048);
        for (const auto& r : j.at("regions")) {
            // The two zeros stand in for the frame size, which is filled in next; frameX and
            // frameY keep their default of 0.
            Region g{e.path().stem().string(), image, r.at("x"), r.at("y"), r.at("width"),
                     r.at("height"),           0,     0};
            // A region without a frame size was not trimmed, so its own size is its frame.
            g.frameW = r.value("frameWidth", g.w);
            g.frameH = r.value("frameHeight", g.h);
            std::string name = r.at("name");
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= pw && g.y + g.h <= ph)
                << name << " lies outside " << image;
            // at() throws when frameY is missing, so the two offsets have to come as a pair. The
            // region begins at -frameX inside its frame: with frameX -5 and a width of 40, the
            // frame must be at least 45 wide.
            if (r.contains("frameX")) {
                g.frameX = r.at("frameX"), g.frameY = r.at("frameY");
                EXPECT_TRUE(g.frameX <= 0 && g.frameY <= 0 && -g.frameX + g.w <= g.frameW &&
                            -g.frameY + g.h <= g.frameH)
                    << name << " has a frame that does not hold its region";
            }
            // emplace keeps the first region and reports false for a second one of the same name.
            EXPECT_TRUE(regions.emplace(name, g).second) << name << " appears twice in " << dir;
        }
    }
    return regions;
}

// Carries nothing but the scale parameter. It is instantiated further down with the scales flagged
// as shipped.
class AtlasScale : public ::testing::TestWithParam<AssetList::Scale> {};

TEST_P(AtlasScale, HoldsEveryTextureAndFrameTheGameAsksFor) {
    const auto scale = GetParam();
    auto regions = loadAtlas(kData / "textureAtlas" / std::string(scale.folder));
    // Stops here when the folder holds no regions, instead of reporting each texture as missing.
    ASSERT_FALSE(regions.empty()) << "no atlas in " << scale.folder;
    for (auto name : AssetList::textures()) {
        EXPECT_TRUE(regions.count(std::string(name))) << name << " missing at " << scale.folder;
    }
    for (auto name : AssetList::rosterTextures()) {
        EXPECT_TRUE(regions.count(std::string(name))) << name << " missing at " << scale.folder;
    }
    for (const auto& anim : AssetList::animations()) {
        for (int i = 0; i < anim.frames; ++i) {
            // Frames are numbered from 0 to frames - 1, and frameName builds the name to look up.
            // The iterator is asserted before it is dereferenced.
            auto it = regions.find(AssetList::frameName(anim.prefix, i));
            ASSERT_NE(it, regions.end()) << AssetList::frameName(anim.prefix, i) << " at " << scale.folder;
            EXPECT_EQ(it->second.page, AssetList::animationAtlas) << "animations are read from one atlas";
        }
    }
}

TEST_P(AtlasScale, DigitStylesShareOneCellAndSizesFollowTheScale) {
    const auto scale = GetParam();
    auto regions = loadAtlas(kData / "textureAtlas" / std::string(scale.folder));
    // The 1.0x folder is the reference for sizes. When the parameter is 1.0x itself, the folder is
    // compared with its own regions.
    auto base = loadAtlas(kData / "textureAtlas" / "1.0x");
    // The number display sizes every cell from "0" (and "0b"), so every glyph of a style must match.
    for (std::string suffix : {"", "b"}) {
        // at() throws if a style has no zero, which ends this test as a failure. The suffix goes
        // after the glyph's name, so the second style's minus sign is "minusb".
        const Region& zero = regions.at("0" + suffix);
        for (std::string g : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "minus"}) {
            const Region& r = regions.at(g + suffix);
            EXPECT_EQ(r.frameW, zero.frameW) << g + suffix;
            EXPECT_EQ(r.frameH, zero.frameH) << g + suffix;
        }
    }
    for (const auto& [name, r] : base) {
        auto it = regions.find(name);
        ASSERT_NE(it, regions.end()) << name;
        // One pixel of tolerance allows for rounding to whole pixels: a frame 33 wide at a factor
        // of 1.5 would be 49.5, so both 49 and 50 pass.
        EXPECT_NEAR(it->second.frameW, r.frameW * scale.factor, 1.0) << name << " at " << scale.folder;
        EXPECT_NEAR(it->second.frameH, r.frameH * scale.factor, 1.0) << name << " at " << scale.folder;
    }
}

// The shipped flag splits the scales between the two parametrised suites. A scale is in this list
// or in the next one, never in both, so a change of its flag moves it to the other set of tests.
std::vector<AssetList::Scale> shippedScales() {
    std::vector<AssetList::Scale> out;
    for (const auto& s : AssetList::scales()) {
        if (s.shipped) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<AssetList::Scale> scalesMadeOnLoading() {
    std::vector<AssetList::Scale> out;
    for (const auto& s : AssetList::scales()) {
        if (!s.shipped) {
            out.push_back(s);
        }
    }
    return out;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so the dot has to
// go: "1.0x" becomes "s1_0x".
std::string testName(const ::testing::TestParamInfo<AssetList::Scale>& p) {
    std::string n(p.param.folder);
    for (char& ch : n) {
        if (ch == '.') {
            ch = '_';
        }
    }
    return "s" + n;
}

// The ground and ice tiles are drawn edge to edge; a GPU smoothing at a fractional position samples a
// pixel beyond each tile, which must be the tile's own edge rather than the transparent gap.
TEST_P(AtlasScale, RepeatedTilesCarryTheirEdgesIntoThePadding) {
    const fs::path dir = kData / "textureAtlas" / std::string(GetParam().folder);
    auto regions = loadAtlas(dir);
    for (const char* name : {"texture512_ground", "texture512x128_ice"}) {
        ASSERT_TRUE(regions.count(name)) << name;
        const Region& r = regions.at(name);
        cairo_surface_t* page = cairo_image_surface_create_from_png((dir / r.image).c_str());
        // When loading fails, cairo hands back a surface in an error state and not a null pointer,
        // so the status is checked before the size and pixels are read.
        ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS) << r.image;
        const int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
        // Rows are stepped by the stride, which may be longer than the width times 4.
        const int stride = cairo_image_surface_get_stride(page);
        const unsigned char* data = cairo_image_surface_get_data(page);
        // Reads a pixel as one 32-bit value, so a single comparison takes in all its channels.
        auto px = [&](int x, int y) {
            return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        };
        // Counts the pixels just outside the tile that differ from the edge pixel beside them. For
        // a tile at x 4 and 512 wide, column 3 is compared with column 4, and column 516 with
        // column 515. The diagonal corner pixels are not compared.
        int differing = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            // A tile lying on the border of the page has no padding on that side, and reading
            // there would leave the image.
            if (r.x > 0) {
                differing += px(r.x - 1, y) != px(r.x, y);
            }
            if (r.x + r.w < pw) {
                differing += px(r.x + r.w, y) != px(r.x + r.w - 1, y);
            }
        }
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (r.y > 0) {
                differing += px(x, r.y - 1) != px(x, r.y);
            }
            if (r.y + r.h < ph) {
                differing += px(x, r.y + r.h) != px(x, r.y + r.h - 1);
            }
        }
        // EXPECT lets the test go on, so the surface is freed even when the pixels differ.
        EXPECT_EQ(differing, 0) << name << " at " << GetParam().folder;
        cairo_surface_destroy(page);
    }
}

INSTANTIATE_TEST_SUITE_P(Package, AtlasScale, ::testing::ValuesIn(shippedScales()), testName);

TEST(Atlas, ScalesMadeOnLoadingComeFromTheNextLargerShippedScale) {
    for (const auto& scale : AssetList::scales()) {
        // A shipped scale has to be its own source, and another scale needs one that is strictly
        // larger, because textures are only ever reduced.
        const auto* source = AssetList::shippedScaleFor(scale.factor);
        ASSERT_NE(source, nullptr) << scale.folder;
        EXPECT_TRUE(source->shipped);
        EXPECT_GE(source->factor, scale.factor);
        // Both sides are booleans: the factors are equal exactly when the scale is shipped. A
        // scale that is not shipped but finds a source of its own factor fails, and so does a
        // shipped one sent to a larger source.
        EXPECT_EQ(source->factor == scale.factor, scale.shipped) << scale.folder;
        // A leftover folder of a scale that is made on loading fails just like a missing folder of
        // a shipped one.
        EXPECT_EQ(fs::exists(kData / "textureAtlas" / std::string(scale.folder)), scale.shipped)
            << scale.folder;
    }
    // back() is taken as the largest factor, so the list has to end with the largest scale. Twice
    // that factor has nothing to be reduced from and must give null.
    const double largest = AssetList::scales().back().factor;
    EXPECT_EQ(AssetList::shippedScaleFor(largest * 2), nullptr) << "nothing is made larger than it was drawn";
}

// The registry makes a left-out scale from its source: every texture there, at its size in points
// (to within a pixel of the new scale: regions are cut on whole pixels), its pixels at the scale.
class AtlasMadeOnLoading : public ::testing::TestWithParam<AssetList::Scale> {};

// The manager is given the source folder but told to work at the missing scale. Its textures are
// then compared with the source's regions, which loadAtlas reads separately from the same folder.
TEST_P(AtlasMadeOnLoading, HoldsEveryTextureAtTheSourcesSizeInPoints) {
    const auto scale = GetParam();
    const auto* source = AssetList::shippedScaleFor(scale.factor);
    ASSERT_NE(source, nullptr);
    const std::string folder = "textureAtlas/" + std::string(source->folder);
    const auto drawn = loadAtlas(kData / folder);
    // The package root is global to the process. It is cleared again before the next assertion, so
    // an ASSERT that leaves the test early cannot pass this folder on to later tests.
    platform::PackageFiles::setRoot(kData);
    veske::CustomAssetManager manager(scale.factor);
    manager.enqueueFolder(folder, source->factor);
    manager.loadQueue({});
    // The queue is finished on the spot, before the failures and the textures are looked at.
    manager.finishNow();
    platform::PackageFiles::setRoot({});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(manager.failures().empty()) << manager.failures().front();
    std::vector<std::string> names;
    for (const auto& list : {AssetList::textures(), AssetList::rosterTextures()}) {
        names.insert(names.end(), list.begin(), list.end());
    }
    for (const auto& anim : AssetList::animations()) {
        for (int i = 0; i < anim.frames; ++i) {
            names.push_back(AssetList::frameName(anim.prefix, i));
        }
    }
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto texture = manager.getTexture(name);
        ASSERT_NE(texture, nullptr) << "missing at " << scale.folder;
        const Region& r = drawn.at(name);
        // One pixel of the new scale expressed in points, with a little slack for rounding: 2.01
        // points at a factor of 0.5, and 0.51 at a factor of 2.
        const double pixel = 1.0 / scale.factor + 0.01;
        // Dividing by the source's factor turns its pixels into points: a frame 300 pixels wide
        // drawn at factor 3 must come out 100 points wide, whatever scale was made from it.
        EXPECT_NEAR(texture->width(), r.frameW / source->factor, pixel);
        EXPECT_NEAR(texture->height(), r.frameH / source->factor, pixel);
        // The texture has to hold pixels of the requested scale, within one percent. A source
        // texture passed on unreduced would have the right size in points but fail here.
        EXPECT_NEAR(texture->scale(), scale.factor, 0.01 * scale.factor);
    }
}

INSTANTIATE_TEST_SUITE_P(Package, AtlasMadeOnLoading, ::testing::ValuesIn(scalesMadeOnLoading()), testName);

TEST(Atlas, LayoutSizesAtScaleOne) {
    auto r = loadAtlas(kData / "textureAtlas" / "1.0x");
    // Touch zones of layout 1 are four (Wt + 50) wide and 2 Ht + 180 high on a 720 x 480 stage.
    const Region& btn = r.at("btn_maly_bg1");
    // Solved for the picture, the two limits are a width of at most 130, as 4 * (130 + 50) is 720,
    // and a height of at most 150, as 2 * 150 + 180 is 480.
    EXPECT_LE(4 * (btn.frameW + 50), 720);
    EXPECT_LE(2 * btn.frameH + 180, 480);
    // The normal puck is drawn 26 wide; "smaller puck" shows the picture itself, so it must be narrower.
    EXPECT_LT(r.at("puck").frameW, 26);
    // The nine-slice sources must be larger than their stretchable centres.
    EXPECT_GT(r.at("scale9_2").frameW, 26);
    // The limits are strict: a source exactly as wide as its centre would leave no pixels for the
    // borders.
    EXPECT_GT(r.at("scale9_3").frameW, 21);
    EXPECT_GT(r.at("scale9_4").frameW, 26);
    EXPECT_GT(r.at("scale9_5").frameW, 21);
    // Five crowd pictures span one stand segment.
    for (int k = 1; k <= 20; ++k) {
        // The fit is exact, with no tolerance: a segment 1000 wide needs pictures of 200. All
        // twenty pictures must therefore have the same width.
        EXPECT_EQ(5 * r.at("bg_tribuna_people" + std::to_string(k)).frameW,
                  r.at("bg_tribuna_mid_empty").frameW);
    }
    // The title at 0.7 fits the stage with a margin.
    EXPECT_LT(r.at("title").frameW * 0.7, 720 - 100);
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal and does
// not throw.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

TEST(Roster, EveryHeadCoversTheHeaderCircleAroundItsPivot) {
    // The game pivots a head at its frame's centre and heads the puck with a circle of radius 27
    // there; a head drawn off centre would float beside its own collision circle.
    auto regions = loadAtlas(kData / "textureAtlas" / "1.0x");
    // Counted so that the test cannot pass by finding no heads at all.
    int heads = 0;
    for (auto n : AssetList::rosterTextures()) {
        if (!startsWith(n, "head_")) {
            continue;
        }
        ++heads;
        const Region& p = regions.at(std::string(n));
        double cx = p.frameW / 2.0, cy = p.frameH / 2.0;
        // The drawn part's place inside its frame. In an 80 x 80 frame the centre is at 40, so the
        // region has to span 14 to 66 both ways; one with frameX -10 and a width of 60 runs from
        // 10 to 70 and passes across. The margin of 26 is one pixel less than the radius. This
        // looks at the region's box and not at which of its pixels are transparent.
        double left = -p.frameX, top = -p.frameY, right = left + p.w, bottom = top + p.h;
        EXPECT_TRUE(left <= cx - 26 && right >= cx + 26 && top <= cy - 26 && bottom >= cy + 26)
            << n << " does not cover the header circle: drawn " << left << ".." << right << " x " << top
            << ".." << bottom << " in a " << p.frameW << " x " << p.frameH << " frame";
    }
    EXPECT_GT(heads, 0);
}

// A coarse picture of a region: the mean premultiplied colour of each cell of an 8 x 8 grid over
// its frame, to tell pictures apart.
std::vector<double> signature(const Region& p, const fs::path& dir,
                              std::map<std::string, cairo_surface_t*>& pages) {
    // The reference is to the map's own slot, which is null for a page not seen before, so a page
    // is decoded once however many regions lie on it. The caller owns the surfaces and destroys
    // them.
    auto& page = pages[p.image];
    if (!page) {
        page = cairo_image_surface_create_from_png((dir / p.image).c_str());
    }
    constexpr int n = 8;
    std::vector<double> sum(n * n * 4, 0.0);
    const unsigned char* data = cairo_image_surface_get_data(page);
    int stride = cairo_image_surface_get_stride(page);
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            // Shifts the pixel from the region into its frame and scales it to a cell. With a
            // frame 80 wide and frameX -10, x 0 falls in column 1 and x 59 in column 6. The index
            // stays within 0 to 7 as long as the region lies inside its frame.
            int cx = (x - p.frameX) * n / p.frameW, cy = (y - p.frameY) * n / p.frameH;
            const unsigned char* px = data + (p.y + y) * stride + (p.x + x) * 4;
            for (int c = 0; c < 4; ++c) {
                sum[(cy * n + cx) * 4 + c] += px[c] / 255.0;
            }
        }
    }
    // The number of frame pixels in a cell, 100 for an 80 x 80 frame. Trimmed pixels add nothing
    // to the sum but are counted here, so they weigh in as transparent, and pictures trimmed
    // differently remain comparable.
    double cell = double(p.frameW) * p.frameH / (n * n);
    for (auto& v : sum) {
        v /= cell;
    }
    return sum;
}

TEST(Roster, NoTwoPicturesOfAFamilyLookAlike) {
    // Copies, or two table rows drawn from the same parameters, come out (nearly) identical even
    // at 8 x 8; every character must look like a different person.
    const fs::path dir = kData / "textureAtlas" / "1.0x";
    auto regions = loadAtlas(dir);
    // Shared by all the signature calls of this test and released after the loops.
    std::map<std::string, cairo_surface_t*> pages;
    for (std::string_view family : {"head_", "body_", "hand_", "flag_"}) {
        // Signatures are compared within one family; a head is not held against a flag.
        std::vector<std::pair<std::string, std::vector<double>>> sigs;
        for (auto n : AssetList::rosterTextures()) {
            if (startsWith(n, family)) {
                sigs.emplace_back(std::string(n), signature(regions.at(std::string(n)), dir, pages));
            }
        }
        for (size_t i = 0; i < sigs.size(); ++i) {
            // Starting at i + 1 takes each pair once and leaves out a picture against itself.
            for (size_t j = i + 1; j < sigs.size(); ++j) {
                double d = 0;
                for (size_t k = 0; k < sigs[i].second.size(); ++k) {
                    d += std::abs(sigs[i].second[k] - sigs[j].second[k]);
                }
                // The mean over 8 * 8 * 4 = 256 values between 0 and about 1. A limit of 0.005
                // asks for a total difference of more than 1.28 over the whole grid.
                d /= sigs[i].second.size();
                EXPECT_GT(d, 0.005) << sigs[i].first << " and " << sigs[j].first << " look alike";
            }
        }
    }
    // The comparisons above use EXPECT, so a failed pair still lets the test reach this cleanup.
    for (auto& [name, page] : pages) {
        cairo_surface_destroy(page);
    }
}

// Decoded sound, with the samples of all channels interleaved. A rate of 0 marks a file that could
// not be read, for which seconds() gives 0. Otherwise 88200 samples in two channels at 44100 last
// one second.
struct Wav {
    int rate = 0, bits = 0, channels = 0;
    std::vector<int16_t> samples;
    double seconds() const { return rate ? double(samples.size()) / channels / rate : 0; }
};

Wav readWav(const fs::path& p) {
    auto b = readBytes(p);
    Wav w;
    // The smallest header is 44 bytes: 12 for the RIFF part, 24 for the format chunk and 8 for the
    // start of the data chunk. Anything shorter or differently marked returns an empty Wav.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return w;
    }
    size_t at = 12;
    // Walks the chunks by id and length, so additional chunks between the format and the data are
    // stepped over.
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        std::uint32_t len = le32(b, at + 4);
        if (id == "fmt ") {
            // The offsets count from the start of the chunk: after 8 bytes of id and length comes
            // a 2-byte format tag, then the channels at 10, the rate at 12 and the bits per sample
            // at 22.
            w.channels = le16(b, at + 10);
            w.rate = static_cast<int>(le32(b, at + 12));
            w.bits = le16(b, at + 22);
        } else if (id == "data") {
            // Bounded by the chunk and by the file, so a length that promises too much does not
            // read past the end. Samples are taken as 16-bit whatever the header says; the test
            // checks the bits separately.
            for (size_t i = at + 8; i + 1 < at + 8 + len && i + 1 < b.size(); i += 2) {
                w.samples.push_back(static_cast<int16_t>(le16(b, i)));
            }
        }
        // Chunks are padded to an even length that their length field leaves out: one of 7 bytes
        // moves on by 8 + 7 + 1 = 16.
        at += 8 + len + (len & 1);
    }
    return w;
}

// Decodes an Ogg Vorbis file into the same form, 16-bit samples.
Wav readOgg(const fs::path& p) {
    Wav w;
    OggVorbis_File file;
    // On failure the rate stays 0, which the caller's check on the rate turns into a test failure.
    if (ov_fopen(p.string().c_str(), &file) != 0) {
        return w;
    }
    const vorbis_info* info = ov_info(&file, -1);
    w.rate = static_cast<int>(info->rate);
    w.channels = info->channels;
    // Not read from the file: Vorbis has no fixed sample size, and 16 is what ov_read is asked for
    // below.
    w.bits = 16;
    char buffer[8192];
    int section = 0;
    for (;;) {
        // The arguments 0, 2 and 1 ask for little-endian, two-byte, signed samples. A call may
        // fill just part of the buffer and returns the number of bytes. Zero is the end and a
        // negative value an error; both end the loop, and what was decoded until then is kept.
        const long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n <= 0) {
            break;
        }
        for (long i = 0; i + 1 < n; i += 2) {
            // The bytes go through an unsigned type because plain char may be signed, and a low
            // byte of 0x80 or more would then spread its sign over the high byte.
            w.samples.push_back(static_cast<int16_t>(static_cast<std::uint8_t>(buffer[i]) |
                                                     (static_cast<std::uint8_t>(buffer[i + 1]) << 8)));
        }
    }
    // This also closes the file that ov_fopen opened.
    ov_clear(&file);
    return w;
}

fs::path soundFile(const AssetList::Sound& s) {
    return kData / "sounds" / (std::string(s.id) + std::string(AssetList::extensionOf(s)));
}

// Both formats arrive as the same Wav, so the checks below need not know which one an id ships in.
Wav readSound(const AssetList::Sound& s) {
    return s.compressed ? readOgg(soundFile(s)) : readWav(soundFile(s));
}

TEST(Sounds, EveryShippedIdHasAPlayableFile) {
    for (const auto& s : AssetList::sounds()) {
        fs::path file = soundFile(s);
        if (!s.shipped) {
            EXPECT_FALSE(fs::exists(file)) << s.id << " is never registered and must not ship";
            continue;
        }
        // One file per id: no copy in the other format ships beside it.
        const auto other = s.compressed ? AssetList::soundExtension : AssetList::compressedSoundExtension;
        EXPECT_FALSE(fs::exists(kData / "sounds" / (std::string(s.id) + std::string(other)))) << s.id;
        Wav w = readSound(s);
        // A missing or unreadable file has a rate of 0 and stops here, before its empty samples
        // are judged. The ids after it are then not checked in this run.
        ASSERT_EQ(w.rate, 44100) << s.id;
        EXPECT_EQ(w.bits, 16) << s.id;
        EXPECT_EQ(w.channels, 1) << s.id;
        // A negative loop count exempts a sound from the length limits, which are meant for short
        // effects.
        if (s.loops >= 0) {
            EXPECT_GT(w.seconds(), 0.03) << s.id;
            EXPECT_LT(w.seconds(), 1.5) << s.id << " is an effect and must stay short";
        }
        int peak = 0;
        for (auto v : w.samples) {
            // The sample is widened to int first, so that -32768 has a positive counterpart. The
            // limit of 3000 is about 9 percent of full scale.
            peak = std::max(peak, std::abs(int(v)));
        }
        EXPECT_GT(peak, 3000) << s.id << " is silent";
    }
}

TEST(Sounds, MusicIsLongAndLoopsWithoutAClick) {
    for (std::string id : {"Music", "Cheer"}) {
        const auto sound = std::find_if(AssetList::sounds().begin(), AssetList::sounds().end(),
                                        [&](const AssetList::Sound& s) { return s.id == id; });
        // Asserted because the iterator is dereferenced from here on.
        ASSERT_NE(sound, AssetList::sounds().end()) << id;
        EXPECT_TRUE(sound->compressed) << id << " is long and ships compressed";
        Wav w = readSound(*sound);
        ASSERT_FALSE(w.samples.empty()) << id;
        if (id == "Music") {
            EXPECT_GE(w.seconds(), 60.0);
        }
        // Across the seam the wave moves no more than it does between neighbouring samples inside.
        int maxStep = 0;
        for (size_t i = 1; i < w.samples.size(); ++i) {
            // The largest jump between neighbours within the sound is the measure of how fast its
            // wave moves by itself.
            maxStep = std::max(maxStep, std::abs(w.samples[i] - w.samples[i - 1]));
        }
        int seam = std::abs(w.samples.front() - w.samples.back());
        // When the sound loops, the last sample is followed by the first. The step allowed is half
        // the largest inner one, but at least 400 so that a quiet sound is not held to almost
        // nothing: a largest step of 3000 allows 1500, and one of 500 allows 400.
        EXPECT_LE(seam, std::max(maxStep / 2, 400)) << id << " clicks where it loops";
    }
}

// Reads "key=value" lines and splits them at the first '='. Lines without one are ignored, a
// repeated key keeps its last value, and a file that cannot be opened gives an empty map. Lines
// with a second '=' are collected when the caller asks for them.
std::map<std::string, std::string> readLocale(const fs::path& p,
                                              std::vector<std::string>* badLines = nullptr) {
    std::ifstream in(p);
    std::map<std::string, std::string> keys;
    std::string line;
    auto trim = [](std::string s) {
        const char* ws = " \t\r\n\f";
        // For a text of nothing but blanks the search gives npos, and erase then removes
        // everything; the next line works on the empty string.
        s.erase(0, s.find_first_not_of(ws));
        s.erase(s.find_last_not_of(ws) + 1);
        return s;
    };
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        // The line is reported but still stored whole: "A=b=c" gives the key A the value "b=c".
        if (badLines && line.find('=', eq + 1) != std::string::npos) {
            badLines->push_back(line);
        }
        std::string value = line.substr(eq + 1);
        // The file writes a line break as a backslash and an n, which become one real newline.
        // This happens before the trimming, so a break at either end of a value is removed as
        // well.
        for (size_t at; (at = value.find("\\n")) != std::string::npos;) {
            value.replace(at, 2, "\n");
        }
        keys[trim(line.substr(0, eq))] = trim(value);
    }
    return keys;
}

TEST(Locale, EnglishHasEveryKeyTheCodeReads) {
    std::vector<std::string> bad;
    auto en = readLocale(kData / "locale" / "en-US" / "locale.txt", &bad);
    // Only the first bad line is quoted, and the conditional keeps front() away from an empty
    // list.
    EXPECT_TRUE(bad.empty()) << "a second '=' would cut the value: " << (bad.empty() ? "" : bad.front());
    for (auto key : AssetList::localeKeys()) {
        auto it = en.find(std::string(key));
        ASSERT_NE(it, en.end()) << key;
        EXPECT_FALSE(it->second.empty()) << key;
    }
}

std::map<std::string, std::string> readLanguage(std::string_view id,
                                                std::vector<std::string>* badLines = nullptr) {
    return readLocale(kData / "locale" / std::string(id) / "locale.txt", badLines);
}

TEST(Locale, ThePackageShipsExactlyTheTenLanguages) {
    std::set<std::string> folders, listed;
    for (const auto& e : fs::directory_iterator(kData / "locale")) {
        // A folder counts as a language only if it holds a locale.txt.
        if (fs::exists(e.path() / "locale.txt")) {
            folders.insert(e.path().filename().string());
        }
    }
    for (auto id : AssetList::languages()) {
        listed.insert(std::string(id));
    }
    // Comparing the sets works both ways: a listed language without a file fails, and so does a
    // folder that is not listed.
    EXPECT_EQ(folders, listed);
}

TEST(Locale, EveryLanguageHasExactlyTheEnglishKeys) {
    auto en = readLanguage("en-US");
    for (auto id : AssetList::languages()) {
        std::vector<std::string> bad;
        auto lang = readLanguage(id, &bad);
        EXPECT_TRUE(bad.empty()) << id << ": a second '=' would cut the value: "
                                 << (bad.empty() ? "" : bad.front());
        // English is walked first to find what a language lacks, and the loop after it finds the
        // keys that a language has in addition.
        for (const auto& [key, text] : en) {
            auto it = lang.find(key);
            ASSERT_NE(it, lang.end()) << id << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << id << " leaves " << key << " empty";
        }
        for (const auto& [key, text] : lang) {
            EXPECT_TRUE(en.count(key)) << id << " has " << key << ", which English does not";
        }
    }
}

TEST(Locale, EachLanguageNamesItselfAndItsFlag) {
    // The language window shows each language's flag and own name, read from its own file.
    const std::tuple<const char*, const char*, const char*> table[] = {
        {"cs-CZ", "flag_czech", "Česky"},
        {"el-GR", "flag_greece", "Ελληνικά"},
        {"en-US", "flag_usa", "English"},
        {"fr-FR", "flag_france", "Français"},
        {"it-IT", "flag_italy", "Italiano"},
        {"pl-PL", "flag_poland", "Polski"},
        {"pt-PT", "flag_brazil", "Portugues Brasileiro"},
        {"ru-RU", "flag_russia", "Русский"},
        {"sk-SK", "flag_slovakia", "Slovensky"},
        {"tr-TR", "flag_turkey", "Türkçe"},
    };
    std::set<std::string> roster;
    for (auto n : AssetList::rosterTextures()) {
        roster.insert(std::string(n));
    }
    // The expected values are written out here instead of taken from AssetList, so a flag or name
    // changed in a file has to be changed in this table too.
    for (const auto& [id, flag, name] : table) {
        auto lang = readLanguage(id);
        // For a key that is missing, operator[] gives an empty string, which fails the comparison
        // and does not throw.
        EXPECT_EQ(lang["__LANG_TEXTURE"], flag) << id;
        EXPECT_EQ(lang["__LANG_NAME"], name) << id;
        EXPECT_TRUE(roster.count(flag)) << id << "'s flag would fall back to flag_default";
    }
}

// Every text the game's description quotes that the language files carry, under its key and in its
// language, exactly as written (misspellings included).
TEST(Locale, EveryQuotedTextIsTheLanguageFilesText) {
    struct Quoted {
        const char* language;
        const char* key;
        const char* text;
    };
    // A \n in these texts is a real line break. readLocale turns the file's two characters into
    // the same, so "Restart\nmatch" compares equal.
    const Quoted quoted[] = {
        {"cs-CZ", "__LANG_TEXTURE", "flag_czech"},
        {"cs-CZ", "__LANG_NAME", "Česky"},
        {"el-GR", "__LANG_TEXTURE", "flag_greece"},
        {"el-GR", "__LANG_NAME", "Ελληνικά"},
        {"en-US", "__LANG_TEXTURE", "flag_usa"},
        {"en-US", "__LANG_NAME", "English"},
        {"fr-FR", "__LANG_TEXTURE", "flag_france"},
        {"fr-FR", "__LANG_NAME", "Français"},
        {"it-IT", "__LANG_TEXTURE", "flag_italy"},
        {"it-IT", "__LANG_NAME", "Italiano"},
        {"pl-PL", "__LANG_TEXTURE", "flag_poland"},
        {"pl-PL", "__LANG_NAME", "Polski"},
        {"pt-PT", "__LANG_TEXTURE", "flag_brazil"},
        {"pt-PT", "__LANG_NAME", "Portugues Brasileiro"},
        {"ru-RU", "__LANG_TEXTURE", "flag_russia"},
        {"ru-RU", "__LANG_NAME", "Русский"},
        {"sk-SK", "__LANG_TEXTURE", "flag_slovakia"},
        {"sk-SK", "__LANG_NAME", "Slovensky"},
        {"tr-TR", "__LANG_TEXTURE", "flag_turkey"},
        {"tr-TR", "__LANG_NAME", "Türkçe"},
        {"en-US", "CHOOSE_LANGUAGE", "Choose language"},
        {"en-US", "CHOOSE_CONTROLS", "Choose controls"},
        {"en-US", "ACHIEVEMENTS", "Achievements"},
        {"en-US", "CONTINUE", "Continue"},
        {"en-US", "RESTART_MATCH", "Restart\nmatch"},
        {"en-US", "RESET_CUP",
         "Are you sure you want to change the team?\n\nThis will reset your current tournament progress!"},
        {"en-US", "SURRENDER", "Surrender?"},
        {"en-US", "FREE", "Free"},
        {"en-US", "DIAMONDS", "diamonds"},
        {"en-US", "S1_TEXT", "Free diamonds (10) - Try Frostwright"},
        {"en-US", "S1_BTN", "Try now"},
        {"en-US", "S2_TEXT", "Connecting to server"},
        {"en-US", "S2_BTN", "..."},
        {"en-US", "S4_TEXT", "Frostwright - Registration not finished"},
        {"en-US", "S4_BTN", "Check"},
        {"en-US", "S5_TEXT", "Not available"},
        {"en-US", "S5_BTN", "-"},
        {"en-US", "S6_TEXT", "Get Reward from Frostwright"},
        {"en-US", "S6_BTN", "Get"},
        {"en-US", "ROOKIE_T", "Rookie"},
        {"en-US", "ROOKIE_D", "Win one match"},
        {"en-US", "GOLDCUP_T", "Gold Cup"},
        {"en-US", "GOLDCUP_D", "Win Gold Cup"},
        {"en-US", "SILVERCUP_T", "Silver Cup"},
        {"en-US", "SILVERCUP_D", "Win Silver Cup"},
        {"en-US", "BRONZECUP_T", "Bronze Cup"},
        {"en-US", "BRONZECUP_D", "Win Bronze Cup"},
        {"en-US", "POTATOCUP_T", "Potato Cup"},
        {"en-US", "POTATOCUP_D", "Win Potato Cup"},
        {"en-US", "SHOOTER_T", "Shooter"},
        {"en-US", "SHOOTER_D", "Score 100 times"},
        {"en-US", "DOMINATION_T", "Domination"},
        {"en-US", "DOMINATION_D", "Win all matches with 3+ goal difference in one tournament"},
        {"en-US", "BULLETPROOF_T", "Bulletproof"},
        {"en-US", "BULLETPROOF_D", "Win tournament without recieving goal"},
        {"en-US", "SHOOTING_STAR_T", "Shooting Star"},
        {"en-US", "SHOOTING_STAR_D", "Win with 10+ goal difference"},
        {"en-US", "BUBBLEGUM_T", "Bubblegum"},
        {"en-US", "BUBBLEGUM_D", "Score in bublegum 100 times"},
        {"en-US", "ICEICEBABY_T", "Ice Ice Baby"},
        {"en-US", "ICEICEBABY_D", "Score when frozen"},
        {"en-US", "CLEAN_SHEET_T", "Clean Sheet"},
        {"en-US", "CLEAN_SHEET_D", "Win without recieving goal 10 times"},
        {"en-US", "FROSTY_T", "Frosty"},
        {"en-US", "FROSTY_D", "Freeze opponent 100 times"},
        {"en-US", "SLIME_WARS_T", "Slime Wars"},
        {"en-US", "SLIME_WARS_D", "Put enemy to slime 100 times"},
        {"en-US", "STICKY_SITUATION_T", "Sticky Situation"},
        {"en-US", "STICKY_SITUATION_D", "Put opponent in bubblegum 100 times"},
        {"en-US", "BIG_BALLS_T", "Big Balls"},
        {"en-US", "BIG_BALLS_D", "Collect big ball power up 100 times"},
        {"en-US", "SMALL_BALLS_T", "Small Balls"},
        {"en-US", "SMALL_BALLS_D", "Collect small ball power up 100 times"},
        {"en-US", "COIN_COLLECTOR_T", "Coin Collector"},
        {"en-US", "COIN_COLLECTOR_D", "Collect cash bonus 100 times"},
        {"en-US", "PAYCHECK_T", "Paycheck"},
        {"en-US", "PAYCHECK_D", "Earn 10000 coins"},
        {"en-US", "SHOPPING_FEVER_T", "Shopping Fever"},
        {"en-US", "SHOPPING_FEVER_D", "Spent 10000 coins"},
        {"en-US", "MULTIPLAYER_MASTER_T", "Multiplayer Master"},
        {"en-US", "MULTIPLAYER_MASTER_D", "Play 100 multiplayer matches"},
        {"en-US", "CUP_COLLECTOR_T", "Cup Collector"},
        {"en-US", "CUP_COLLECTOR_D", "Win total 100 Cups"},
        {"en-US", "FACEBOOK_FAN_T", "Facebook Fan"},
        {"en-US", "FACEBOOK_FAN_D", "Become fan of VESKGAMES on Facebook"},
        {"en-US", "VESKGAMES_T", "VESKGAMES"},
        {"en-US", "VESKGAMES_D", "Click on VESKGAMES logo"},
        {"en-US", "SHARED_VICTORY_T", "Shared Victory"},
        {"en-US", "SHARED_VICTORY_D", "Share your victory in tournament"},
        {"en-US", "TABLE_T", "Table"},
        {"en-US", "TABLE_D", "Win one group table"},
        {"en-US", "FOUR_TABLES_T", "Four tables"},
        {"en-US", "FOUR_TABLES_D", "Win four different group tables"},
        {"en-US", "ALL_TABLES_T", "All Tables"},
        {"en-US", "ALL_TABLES_D", "Win all group tables (A-H)"},
        {"en-US", "SPONSORED_T", "Sponsored"},
        {"en-US", "SPONSORED_D", "Click on sponsor logo"},
        {"fr-FR", "CHOOSE_LANGUAGE", "Choisir la langue"},
    };
    // Keeps each language's parsed file for the rest of the loop, so the long run of en-US rows
    // reads its file once.
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const auto& q : quoted) {
        if (!files.count(q.language)) {
            files[q.language] = readLanguage(q.language);
        }
        const auto& file = files[q.language];
        const auto it = file.find(q.key);
        ASSERT_NE(it, file.end()) << q.language << " lacks " << q.key;
        EXPECT_EQ(it->second, q.text) << q.language << " " << q.key;
    }
}

// Collects the runs of digits as text, in order: "Win with 10+ goal difference" gives "10", and
// "10000" stays one number. They remain strings, as they are searched for as text.
std::vector<std::string> numbers(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        // The letters of most of these languages are bytes above 127, which are negative where
        // char is signed, and isdigit does not accept negative values.
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
                ++j;
            }
            out.push_back(s.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

TEST(Locale, TranslationsKeepBreaksAndNumbersAndLeaveNothingInEnglish) {
    auto en = readLanguage("en-US");
    // Names, signs and words a language spells as English does.
    const std::set<std::string> anyLanguage = {"OK_UC", "VESKGAMES_T", "S2_BTN", "S5_BTN"};
    // Words that rightly equal the English one, listed by language. An unlisted key that reads the
    // same counts as untranslated, so a new one of this kind has to be added here.
    const std::map<std::string, std::set<std::string>> spelledAlike = {
        {"cs-CZ", {"USA"}},
        {"sk-SK", {"USA"}},
        {"pl-PL", {"USA", "AUSTRIA"}},
        {"fr-FR", {"CANADA", "FRANCE"}},
        {"it-IT", {"CANADA", "AUSTRIA", "RUSSIA", "SLOVENIA"}},
        {"tr-TR", {"BELARUS"}},
    };
    for (auto id : AssetList::languages()) {
        if (id == "en-US") {
            continue;
        }
        auto lang = readLanguage(id);
        auto alike =
            spelledAlike.count(std::string(id)) ? spelledAlike.at(std::string(id)) : std::set<std::string>{};
        for (const auto& [key, english] : en) {
            // operator[] gives an empty text for a missing key, which may pass unnoticed here;
            // EveryLanguageHasExactlyTheEnglishKeys is the test that reports it.
            const std::string& text = lang[key];
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                      std::count(english.begin(), english.end(), '\n'))
                << id << " " << key << " breaks its lines differently";
            for (const auto& number : numbers(english)) {
                // The number may stand anywhere in the text, since word order differs between
                // languages.
                EXPECT_NE(text.find(number), std::string::npos) << id << " " << key << " lost " << number;
            }
            // Keys that begin with "__" describe the language itself and are checked by their own
            // test.
            if (!startsWith(key, "__") && !anyLanguage.count(key) && !alike.count(key)) {
                EXPECT_NE(text, english) << id << " leaves " << key << " in English";
            }
        }
    }
}

// Decodes UTF-8 into code points. It expects valid input; a sequence cut off at the end of the
// text is decoded from the bytes that are there.
std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The top bits of the first byte give the length: 0 is one byte, 110 two, 1110 three, and
        // the rest is taken as four.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // The mask keeps the payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
        // C4 8C that leaves 4, and the next byte makes it 4 * 64 + 12 = 268, which is U+010C.
        std::uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) {
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

TEST(Fonts, EveryGameFontMapsToAShippedFace) {
    for (const auto& f : AssetList::fonts()) {
        EXPECT_TRUE(fs::exists(kData / "fonts" / std::string(f.file))) << f.gameName << " -> " << f.file;
    }
    EXPECT_TRUE(fs::exists(kData / "fonts" / std::string(AssetList::fallbackFontFile)));
    // An unknown name has to give null and not the fallback face, so a caller can tell that the
    // font is not listed.
    EXPECT_EQ(AssetList::findFont("nothing"), nullptr);
}

TEST(Fonts, EveryCharacterOfEveryLanguageHasAGlyphInTheFaceThatDrawsIt) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // The language texts are drawn in the game's text styles: "Poetsen" and "poetsen_one".
    for (auto gameFont : {"Poetsen", "poetsen_one"}) {
        const auto* f = AssetList::findFont(gameFont);
        ASSERT_NE(f, nullptr);
        // The size does not affect which glyphs a face has, so one size is enough.
        TTF_Font* face = TTF_OpenFont((kData / "fonts" / std::string(f->file)).c_str(), 24);
        ASSERT_NE(face, nullptr) << TTF_GetError();
        for (auto id : AssetList::languages()) {
            for (const auto& [key, value] : readLanguage(id)) {
                for (auto cp : codePoints(value)) {
                    // A line break splits the text and is not drawn, so the face needs no glyph
                    // for it.
                    if (cp == '\n') {
                        continue;
                    }
                    EXPECT_TRUE(TTF_GlyphIsProvided32(face, cp))
                        << gameFont << " lacks U+" << std::hex << cp << " used by " << id << " " << key;
                }
            }
        }
        // Faces have to be closed before TTF_Quit shuts the library down.
        TTF_CloseFont(face);
    }
    TTF_Quit();
}

} // namespace
