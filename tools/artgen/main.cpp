// Draws every texture of the game at one asset scale and packs them into atlas pages with their
// JSON descriptions: artgen --scale 1.0 --out <dir>.

#include "Catalog.hpp"
#include "Packer.hpp"
#include "game/assets/AssetList.hpp"

#include <cairo.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rinkmash::AssetList;

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// One drawn picture on its way from render to its atlas page. art points at the catalog entry, so
// the entries must stay put while these are in use. Unless trimming pays, the kept part is the
// whole frame; at is filled in last, once the pictures are in packing order.
struct Rendered {
    const artgen::Art* art;
    Surface surface;
    int frameW, frameH;
    int trimX, trimY, w, h; // the kept part of the frame
    artgen::Packer::Placement at{};
};

// libpng reports its errors by longjmp, so nothing here may live across the jump.
bool encodePng(png_structp png, png_infop info, std::FILE* file, int w, int h, const unsigned char* rgba) {
    // The first pass returns 0 and goes on to encode; an error in a png call below jumps back here
    // with a non-zero value. The structs, the file and the buffer belong to writePng, which cleans
    // them up either way.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, rgba + std::size_t(y) * w * 4);
    }
    png_write_end(png, info);
    return true;
}

// Writes a page as straight-alpha RGBA with zlib's strongest level and no row filters: on these
// flat, outlined drawings unfiltered rows compress better than filtered ones, and they decode in
// half the time. The same pixels always give the same bytes.
bool writePng(cairo_surface_t* page, const fs::path& path) {
    cairo_surface_flush(page);
    const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
    const int stride = cairo_image_surface_get_stride(page);
    const unsigned char* data = cairo_image_surface_get_data(page);
    std::vector<unsigned char> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        unsigned char* out = rgba.data() + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            // Cairo keeps premultiplied native-endian ARGB; undo the premultiplication as cairo's
            // own PNG writer does.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // Nothing can be recovered without alpha, and the divisions below would be by zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Adding a / 2 rounds to the nearest: alpha 128 with a stored red of 64 gives (64 *
            // 255 + 64) / 128 = 128. A premultiplied channel is at most a, so the result stays
            // within 255.
            out[0] = static_cast<unsigned char>((((p >> 16) & 0xFF) * 255 + a / 2) / a);
            out[1] = static_cast<unsigned char>((((p >> 8) & 0xFF) * 255 + a / 2) / a);
            out[2] = static_cast<unsigned char>(((p & 0xFF) * 255 + a / 2) / a);
            out[3] = static_cast<unsigned char>(a);
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && encodePng(png, info, file, w, h, rgba.data());
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed even after a failed encode; its result counts
    // because buffered bytes may fail to reach the disk only here.
    return std::fclose(file) == 0 && ok;
}

// The drawing code works in unscaled units on a transparent surface, and the scale set beforehand
// turns them into pixels, so one drawing serves every asset scale.
Surface render(const artgen::Art& art, double scale, int w, int h) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, scale, scale);
    art.draw(cr);
    // A cairo context keeps its first error, so one check after the whole picture covers every
    // call in it.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "artgen: drawing " << art.name << " failed: " << cairo_status_to_string(cairo_status(cr))
                  << "\n";
        std::exit(1);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

// Bounding box of the pixels that are not fully transparent.
void opaqueBounds(cairo_surface_t* s, int& x0, int& y0, int& x1, int& y1) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The box starts inside out, so the first visible pixel sets all four sides. The bounds are
    // inclusive, and an empty picture leaves x1 at -1, which main tests.
    x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        auto row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
}

// Compares the drawings with the asset list in both directions. It prints every mismatch before it
// returns, so one run shows them all.
bool checkNames(const artgen::Catalog& catalog) {
    std::set<std::string> drawn;
    bool ok = true;
    for (const auto& a : catalog.all()) {
        if (!drawn.insert(a.name).second) {
            std::cerr << "artgen: " << a.name << " is drawn twice\n";
            ok = false;
        }
    }
    std::set<std::string> wanted;
    for (auto n : AssetList::textures()) {
        wanted.insert(std::string(n));
    }
    for (auto n : AssetList::rosterTextures()) {
        wanted.insert(std::string(n));
    }
    for (const auto& anim : AssetList::animations()) {
        for (int i = 0; i < anim.frames; ++i) {
            wanted.insert(AssetList::frameName(anim.prefix, i));
        }
    }
    for (const auto& n : wanted) {
        if (!drawn.count(n)) {
            std::cerr << "artgen: no drawing for " << n << "\n";
            ok = false;
        }
    }
    for (const auto& n : drawn) {
        if (!wanted.count(n)) {
            std::cerr << "artgen: " << n << " is drawn but not in the game's asset list\n";
            ok = false;
        }
    }
    return ok;
}

int usage() {
    std::cerr << "usage: artgen --scale <factor> --out <dir> | artgen --check\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double scale = 0;
    fs::path out;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc) {
            scale = std::stod(argv[++i]);
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--check") {
            checkOnly = true;
        } else {
            return usage();
        }
    }

    artgen::Catalog catalog;
    artgen::addButtons(catalog);
    artgen::addIcons(catalog);
    artgen::addDigits(catalog);
    artgen::addRink(catalog);
    artgen::addEffects(catalog);
    artgen::addAnimations(catalog);
    artgen::addTrophies(catalog);
    artgen::addShop(catalog);
    artgen::addRoster(catalog);
    artgen::addFlags(catalog);
    if (!checkNames(catalog)) {
        return 1;
    }
    if (checkOnly) {
        return 0;
    }
    // Both start out unset, as 0 and empty, so a missing option is caught here too.
    if (scale <= 0 || out.empty()) {
        return usage();
    }

    std::vector<Rendered> items;
    items.reserve(catalog.all().size());
    for (const auto& art : catalog.all()) {
        // Frames are whole pixels: 25 units at scale 0.5 are 12.5 and become 13. The floor of 1
        // keeps a tiny picture from vanishing at a small scale.
        int fw = std::max(1, static_cast<int>(std::lround(art.width * scale)));
        int fh = std::max(1, static_cast<int>(std::lround(art.height * scale)));
        Rendered r{&art, render(art, scale, fw, fh), fw, fh, 0, 0, fw, fh};
        if (art.trim) {
            int x0, y0, x1, y1;
            opaqueBounds(r.surface.get(), x0, y0, x1, y1);
            if (x1 < 0) {
                x0 = y0 = 0, x1 = y1 = 0; // empty picture: keep one pixel
            }
            int tw = x1 - x0 + 1, th = y1 - y0 + 1;
            // Trim only where it pays; an untrimmed region is simpler for every reader.
            if (static_cast<double>(tw) * th < 0.85 * fw * fh) {
                // Reached in a 100 by 100 frame with a part of 90 by 94 (8460 pixels, under the
                // limit of 8500), but not with one of 90 by 95 (8550).
                r.trimX = x0, r.trimY = y0, r.w = tw, r.h = th;
            }
        }
        items.push_back(std::move(r));
    }

    // Animation frames first, so they land on the first page ("atlas"); then tallest first.
    std::vector<Rendered*> order;
    // These pointers lead into items, which must not grow from here on.
    for (auto& r : items) {
        order.push_back(&r);
    }
    // checkNames has made the names unique, so the last comparison settles every tie and the
    // packing does not depend on the order in which the catalog was filled.
    std::stable_sort(order.begin(), order.end(), [](const Rendered* a, const Rendered* b) {
        if (a->art->animationFrame != b->art->animationFrame) {
            return a->art->animationFrame;
        }
        if (a->h != b->h) {
            return a->h > b->h;
        }
        return a->art->name < b->art->name;
    });
    artgen::Packer packer(2048, 2);
    for (auto* r : order) {
        r->at = packer.place(r->w, r->h);
        // Page 0 is the one saved below under AssetList::animationAtlas, so a frame on a later
        // page would be missing from it. Nothing has been written or deleted yet at this point.
        if (r->art->animationFrame && r->at.page != 0) {
            std::cerr << "artgen: animation frames do not fit the first page\n";
            return 1;
        }
    }

    fs::create_directories(out);
    for (const auto& e : fs::directory_iterator(out)) {
        auto name = e.path().filename().string();
        // Removes the pages of an earlier run: had it reached atlas3 while this one ends at
        // atlas1, the surplus would stay. rfind at position 0 tests for the prefix, and files of
        // other names or types are kept.
        if (name.rfind("atlas", 0) == 0 &&
            (e.path().extension() == ".png" || e.path().extension() == ".json")) {
            fs::remove(e.path());
        }
    }
    for (int p = 0; p < packer.pages(); ++p) {
        std::string base = p == 0 ? std::string(AssetList::animationAtlas) : "atlas" + std::to_string(p);
        // Rounds each side up to a multiple of 4: 1021 becomes 1024, and 1024 stays.
        int pw = (packer.usedWidth(p) + 3) / 4 * 4, ph = (packer.usedHeight(p) + 3) / 4 * 4;
        Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
        cairo_t* cr = cairo_create(page.get());
        // SOURCE replaces the page's pixels, alpha included, so soft edges are copied as they are
        // and not blended.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        nlohmann::ordered_json regions = nlohmann::ordered_json::array();
        std::vector<const Rendered*> onPage;
        for (const auto& r : items) {
            if (r.at.page == p) {
                onPage.push_back(&r);
            }
        }
        std::sort(onPage.begin(), onPage.end(),
                  [](const Rendered* a, const Rendered* b) { return a->art->name < b->art->name; });
        for (const auto* r : onPage) {
            // Shifts the frame so that its kept part lands on the placed spot: with trimX 3 and
            // at.x 100 the frame begins at 97 and its column 3 falls on 100.
            cairo_set_source_surface(cr, r->surface.get(), r->at.x - r->trimX, r->at.y - r->trimY);
            if (r->art->trim) {
                cairo_rectangle(cr, r->at.x, r->at.y, r->w, r->h);
            } else {
                // Boxes drawn edge to edge (tiles, nine-slice parts) carry their border pixels one
                // pixel out into the padding: a GPU smoothing at a fractional position then blends
                // with the picture's own edge, not with the transparent gap, and shows no seam.
                cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                // The packer has to leave a free pixel on every side for this, or the border would
                // overwrite a neighbour. The JSON still gives the inner box.
                cairo_rectangle(cr, r->at.x - 1, r->at.y - 1, r->w + 2, r->h + 2);
            }
            cairo_fill(cr);
            nlohmann::ordered_json j;
            j["name"] = r->art->name;
            j["x"] = r->at.x;
            j["y"] = r->at.y;
            j["width"] = r->w;
            j["height"] = r->h;
            // Only a trimmed picture gets the frame keys, so a region without them is its whole
            // frame.
            if (r->w != r->frameW || r->h != r->frameH) {
                // As in the usual atlas convention: where the frame's corner lies relative to the
                // kept part (zero or negative).
                j["frameX"] = -r->trimX;
                j["frameY"] = -r->trimY;
                j["frameWidth"] = r->frameW;
                j["frameHeight"] = r->frameH;
            }
            regions.push_back(j);
        }
        cairo_destroy(cr);
        fs::path png = out / (base + ".png");
        if (!writePng(page.get(), png)) {
            std::cerr << "artgen: cannot write " << png << "\n";
            return 1;
        }
        nlohmann::ordered_json desc;
        desc["image"] = base + ".png";
        desc["regions"] = regions;
        // Compact: the package carries it, nobody edits it.
        std::ofstream(out / (base + ".json")) << desc.dump() << "\n";
    }
    std::cout << "artgen: " << items.size() << " pictures at " << scale << "x on " << packer.pages()
              << " page(s) in " << out.string() << "\n";
    return 0;
}
