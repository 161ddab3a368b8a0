// Lays out every region of one scale's atlas pages on a single PNG for people to look at:
// contact_sheet <atlas dir> <out.png>. It reads the pages exactly as the game's registry would.

#include "game/assets/AssetList.hpp"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rinkmash::AssetList;

namespace {

struct Region {
    std::string name;
    cairo_surface_t* page;
    int x, y, w, h, fx, fy, fw, fh;
};

} // namespace

// Writes a copy of `src` scaled by `factor` (the check that pictures read at a third of their size).
int reduce(const char* src, double factor, const char* dst) {
    cairo_surface_t* in = cairo_image_surface_create_from_png(src);
    if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "contact_sheet: cannot read " << src << "\n";
        return 1;
    }
    int w = std::max(1, int(cairo_image_surface_get_width(in) * factor));
    int h = std::max(1, int(cairo_image_surface_get_height(in) * factor));
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, in, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(out, dst);
    cairo_surface_destroy(out);
    cairo_surface_destroy(in);
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

bool loadAtlas(const fs::path& dir, std::map<std::string, Region>& regions,
               std::vector<cairo_surface_t*>& pages) {
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") {
            continue;
        }
        nlohmann::json j = nlohmann::json::parse(std::ifstream(e.path()));
        fs::path png = dir / j["image"].get<std::string>();
        cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
        if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "contact_sheet: cannot read " << png << "\n";
            return false;
        }
        pages.push_back(page);
        for (const auto& r : j["regions"]) {
            Region g{r["name"], page, r["x"], r["y"], r["width"], r["height"], 0, 0, r["width"], r["height"]};
            if (r.contains("frameX")) {
                g.fx = r["frameX"], g.fy = r["frameY"], g.fw = r["frameWidth"], g.fh = r["frameHeight"];
            }
            regions[g.name] = g;
        }
    }
    return true;
}

// A match as the level lays it out (720 x 480 points at the atlas's scale), for judging the look.
int scene(const fs::path& dir, double s, const char* dst) {
    std::map<std::string, Region> regions;
    std::vector<cairo_surface_t*> pages;
    if (!loadAtlas(dir, regions, pages)) {
        return 1;
    }
    const double W = 720, H = 480, F = H - 90, C = 360;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(W * s), int(H * s));
    cairo_t* cr = cairo_create(out);
    // Draws a region with its frame's top-left at (x, y) points, scaled by (sx, sy) around that corner.
    auto put = [&](const std::string& name, double x, double y, double sx = 1, double sy = 1,
                   double rot = 0) {
        const Region& r = regions.at(name);
        cairo_save(cr);
        cairo_translate(cr, x * s, y * s);
        cairo_rotate(cr, rot);
        cairo_scale(cr, sx, sy);
        cairo_set_source_surface(cr, r.page, -r.fx - r.x, -r.fy - r.y);
        cairo_rectangle(cr, -r.fx, -r.fy, r.w, r.h);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    auto pw = [&](const std::string& n) { return regions.at(n).fw / s; };
    auto ph = [&](const std::string& n) { return regions.at(n).fh / s; };
    auto centred = [&](const std::string& n, double cx, double cy, double k = 1, double rot = 0) {
        cairo_save(cr);
        cairo_translate(cr, cx * s, cy * s);
        cairo_rotate(cr, rot);
        cairo_translate(cr, -pw(n) * k / 2 * s, -ph(n) * k / 2 * s);
        const Region& r = regions.at(n);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, r.page, -r.fx - r.x, -r.fy - r.y);
        cairo_rectangle(cr, -r.fx, -r.fy, r.w, r.h);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    put("bg_sky", 0, 0, W / pw("bg_sky"), 1);
    double sw = pw("bg_tribuna_mid_empty"), sh = ph("bg_tribuna_mid_empty");
    int k = 1;
    for (double x = 0; x < W + sw; x += sw) {
        put("bg_tribuna_mid_empty", x, F - sh);
    }
    for (double x = 0; x < W + sw; x += sw) {
        for (int j = 0; j < 5; ++j) {
            std::string n = "bg_tribuna_people" + std::to_string(k);
            put(n, x + j * pw(n), F - ph(n));
            k = k % 20 + 1;
        }
    }
    // The title and the floor art share layer 1, in front of the stands.
    put("title", C - pw("title") * 0.35, 110 - ph("title") * 0.35, 0.7, 0.7);
    for (double x = 0; x < W; x += pw("texture512_ground")) {
        put("texture512_ground", x, F - 5);
    }
    for (double x = 0; x < W; x += pw("texture512x128_ice")) {
        put("texture512x128_ice", x, F - 15);
    }
    double gw = pw("goal"), gh = ph("goal");
    put("goal", C - 385 + gw, F - gh + 5, -1, 1);
    put("goal", C + 385 - gw, F - gh + 5);
    centred("shadow", C - 120, F + 2, 0.5);
    centred("shadow", C + 120, F + 2, 0.5);
    centred("player_silhouette", C - 120, F - 46, 1.0);
    centred("player_silhouette", C + 120, F - 46, 1.0);
    centred("stick", C - 95, F - 28, 0.8);
    centred("stick2", C + 145, F - 28, 0.8);
    centred("shadow", C, F, 26.0 * 2.5 / pw("shadow") / 1.0);
    centred("puck", C, F - 60, 26.0 / pw("puck"));
    centred("effect_podklad_green", 200, 300);
    centred("effect_ico_ice", 200, 300 - 2);
    centred("effect_podklad_green", 520, 290);
    centred("effect_ico_speed", 520, 290 - 2);
    // Clock and its plate.
    double dw = pw("0b"), dh = ph("0b");
    put("podklad_ko_stage1", C - (2 * dw + 20) / 2, 10, (2 * dw + 20) / pw("podklad_ko_stage1"),
        (dh + 20) / ph("podklad_ko_stage1"));
    put("4b", C - dw, 20);
    put("5b", C, 20);
    put("btn_maly_bg1", 15, 15);
    centred("btn_ico_options", 15 + pw("btn_maly_bg1") / 2, 15 + pw("btn_maly_bg1") / 2 - 11);
    put("podklad_coins", W - pw("podklad_coins") - 5, 5);
    centred("ico_coin", W - pw("podklad_coins") + 16, 5 + 19);
    // Touch layout 1.
    double bw = pw("btn_maly_bg1"), bh = ph("btn_maly_bg1");
    const double xs[] = {25, bw + 75, W - 2 * bw - 75, W - bw - 25};
    const char* icons[] = {"btn_ico_arrow", "btn_ico_arrow", "btn_ico_arrow", "btn_ico_kick"};
    const double rots[] = {M_PI, 0, -M_PI / 2, 0};
    for (int i = 0; i < 4; ++i) {
        put("btn_maly_bg1", xs[i], H - 10 - bh);
        centred(icons[i], xs[i] + bw / 2, H - 10 - bh + bw / 2 - 11, 1, rots[i]);
    }
    // Score display of the panel.
    put("2", C - 10 - pw("2"), F + 20);
    put("colon", C - pw("colon") / 2, F + 20);
    put("1", C + 10, F + 20);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(out, dst);
    cairo_surface_destroy(out);
    for (auto* p : pages) {
        cairo_surface_destroy(p);
    }
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

int crop(const char* src, int x, int y, int w, int h, double k, const char* dst) {
    cairo_surface_t* in = cairo_image_surface_create_from_png(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w * k), int(h * k));
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, in, -x, -y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(out, dst);
    cairo_surface_destroy(out);
    cairo_surface_destroy(in);
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 9 && std::string(argv[1]) == "--crop") {
        return crop(argv[2], std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6]),
                    std::stod(argv[7]), argv[8]);
    }
    if (argc == 5 && std::string(argv[1]) == "--reduce") {
        return reduce(argv[2], std::stod(argv[3]), argv[4]);
    }
    if (argc == 5 && std::string(argv[1]) == "--scene") {
        return scene(argv[2], std::stod(argv[3]), argv[4]);
    }
    if (argc != 3) {
        std::cerr << "usage: contact_sheet <atlas dir> <out.png> | contact_sheet --reduce <in.png> <factor> "
                     "<out.png>\n";
        return 2;
    }
    fs::path dir = argv[1];
    std::map<std::string, Region> regions;
    std::vector<cairo_surface_t*> pages;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") {
            continue;
        }
        nlohmann::json j = nlohmann::json::parse(std::ifstream(e.path()));
        fs::path png = dir / j["image"].get<std::string>();
        cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
        if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "contact_sheet: cannot read " << png << "\n";
            return 1;
        }
        pages.push_back(page);
        for (const auto& r : j["regions"]) {
            Region g{r["name"], page, r["x"], r["y"], r["width"], r["height"], 0, 0, r["width"], r["height"]};
            if (r.contains("frameX")) {
                g.fx = r["frameX"], g.fy = r["frameY"], g.fw = r["frameWidth"], g.fh = r["frameHeight"];
            }
            regions[g.name] = g;
        }
    }
    std::vector<std::string> order;
    for (auto n : AssetList::textures()) {
        order.emplace_back(n);
    }
    for (const auto& a : AssetList::animations()) {
        for (int i = 0; i < a.frames; ++i) {
            order.push_back(AssetList::frameName(a.prefix, i));
        }
    }
    for (const auto& [name, r] : regions) {
        if (std::find(order.begin(), order.end(), name) == order.end()) {
            order.push_back(name);
        }
    }

    const int sheetW = 1600, gap = 10, label = 14;
    // First pass: positions.
    struct Cell {
        const Region* r;
        int x, y;
    };
    std::vector<Cell> cells;
    int x = gap, y = gap, rowH = 0;
    for (const auto& n : order) {
        auto it = regions.find(n);
        if (it == regions.end()) {
            continue;
        }
        const Region& r = it->second;
        int cw = std::max(r.fw, 60), ch = r.fh + label;
        if (x + cw + gap > sheetW) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        cells.push_back({&r, x, y});
        x += cw + gap;
        rowH = std::max(rowH, ch);
    }
    int sheetH = y + rowH + gap;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.86, 0.88, 0.92);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    for (const auto& c : cells) {
        const Region& r = *c.r;
        // Frame box in a checker so transparency shows.
        for (int cy = 0; cy < r.fh; cy += 8) {
            for (int cx = 0; cx < r.fw; cx += 8) {
                bool dark = ((cx + cy) / 8) % 2;
                cairo_rectangle(cr, c.x + cx, c.y + cy, std::min(8, r.fw - cx), std::min(8, r.fh - cy));
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.94, dark ? 0.8 : 0.95, dark ? 0.84 : 0.97);
                cairo_fill(cr);
            }
        }
        int dx = c.x - r.fx, dy = c.y - r.fy;
        cairo_set_source_surface(cr, r.page, dx - r.x, dy - r.y);
        cairo_rectangle(cr, dx, dy, r.w, r.h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.12, 0.13, 0.25);
        cairo_move_to(cr, c.x, c.y + r.fh + 10);
        cairo_show_text(cr, r.name.c_str());
    }
    cairo_destroy(cr);
    fs::create_directories(fs::path(argv[2]).parent_path());
    cairo_status_t st = cairo_surface_write_to_png(sheet, argv[2]);
    cairo_surface_destroy(sheet);
    for (auto* p : pages) {
        cairo_surface_destroy(p);
    }
    if (st != CAIRO_STATUS_SUCCESS) {
        std::cerr << "contact_sheet: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << "contact_sheet: " << cells.size() << " regions -> " << argv[2] << "\n";
    return 0;
}
