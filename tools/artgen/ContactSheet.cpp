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

// One picture on an atlas page. The page pointer is borrowed: the list of pages filled during
// loading owns the surfaces, so they must outlive all drawing from regions.
struct Region {
    std::string name;
    cairo_surface_t* page;
    // x, y, w, h is the rectangle on the page in pixels. fw and fh are the size of the full frame,
    // and the rectangle belongs at (-fx, -fy) inside it: fx = -3 means that 3 empty columns were
    // cut at the left.
    int x, y, w, h, fx, fy, fw, fh;
};

} // namespace

// Writes a copy of `src` scaled by `factor` (the check that pictures read at a third of their size).
int reduce(const char* src, double factor, const char* dst) {
    cairo_surface_t* in = cairo_image_surface_create_from_png(src);
    // Cairo reports a failed load through the status of the returned surface, not through a null
    // pointer.
    if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "contact_sheet: cannot read " << src << "\n";
        return 1;
    }
    // The size is truncated, and the lower bound of 1 keeps a small factor from producing an empty
    // image: 2 pixels at 0.33 would otherwise become 0.
    int w = std::max(1, int(cairo_image_surface_get_width(in) * factor));
    int h = std::max(1, int(cairo_image_surface_get_height(in) * factor));
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    // The scale has to be set before the source, because a source pattern is fixed to the
    // transformation in force when it is set. The filter belongs to that pattern and therefore
    // comes after it.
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

// Reads each .json page description in the directory and the PNG it names, and adds to both
// containers. The caller destroys the pages, after its last use of the regions. A page image that
// cannot be read ends the loading with false; malformed JSON throws. If a name occurs twice, the
// one read last wins, and directory order is unspecified.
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
            // An untrimmed region is its own frame: no offset, and a frame as large as the
            // rectangle.
            Region g{r["name"], page, r["x"], r["y"], r["width"], r["height"], 0, 0, r["width"], r["height"]};
            // frameX alone marks a trimmed region, so the other three frame keys must be there
            // whenever it is.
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
    // F is the height of the ice, 390 points from the top, and C the vertical centre line; most
    // positions below are given relative to these two.
    const double W = 720, H = 480, F = H - 90, C = 360;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(W * s), int(H * s));
    cairo_t* cr = cairo_create(out);
    // Draws a region with its frame's top-left at (x, y) points, scaled by (sx, sy) around that corner.
    auto put = [&](const std::string& name, double x, double y, double sx = 1, double sy = 1,
                   double rot = 0) {
        // An unknown name makes at() throw, so this view needs the complete set of textures it
        // mentions.
        const Region& r = regions.at(name);
        cairo_save(cr);
        // Only positions are multiplied by s. The page pixels already are at the atlas's scale, so
        // the pictures themselves are not enlarged again.
        cairo_translate(cr, x * s, y * s);
        cairo_rotate(cr, rot);
        cairo_scale(cr, sx, sy);
        // Moves the page so that the region's corner lands on its place in the frame. With x = 100
        // and fx = -3 the page starts at -97, which puts column 100 at 3. The rectangle then
        // limits the fill to this region and keeps its neighbours on the page out.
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
        // This shift comes before the scaling, so half the frame has to be multiplied by k here: a
        // frame 40 points wide at k = 0.5 moves by 10. Being inside the rotation, it makes the
        // picture turn about its centre.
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
    // A second pass, so that a stand drawn later cannot cover spectators drawn earlier. Five go
    // into each stand, and k runs on from stand to stand, returning to 1 after 20.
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
    // Drawn after the ground and starting 10 points higher, so the ice covers the ground's upper
    // edge.
    for (double x = 0; x < W; x += pw("texture512x128_ice")) {
        put("texture512x128_ice", x, F - 15);
    }
    double gw = pw("goal"), gh = ph("goal");
    // A negative sx makes the picture extend to the left of x, hence the added width. The goals
    // end up as mirror images, each reaching 25 points past its edge of the 720 point scene.
    put("goal", C - 385 + gw, F - gh + 5, -1, 1);
    put("goal", C + 385 - gw, F - gh + 5);
    centred("shadow", C - 120, F + 2, 0.5);
    centred("shadow", C + 120, F + 2, 0.5);
    // The two characters as the match builds them at scale 0.8: the head's centre 37.6 above the
    // ice (the torso's bottom), the body's centre 21.6 plus half its height below it, the arms 5
    // beside the centre line and 24 below, the stick at the holder 20 out on the second hand.
    // The left one faces right: its whole figure mirrored.
    auto player = [&](const char* head, const char* body, const char* hand, const char* stick, double x,
                      bool facingRight) {
        const double z = 0.8, y = F - 37.6, m = facingRight ? -1 : 1;
        // Both hands are painted before the body and the head, which therefore cover them where
        // they overlap.
        centred(hand, x - m * 5, y + 24, z, 0);
        cairo_save(cr);
        // Move to the hand's centre, flip, move back: the second hand is mirrored in place,
        // without changing its position.
        cairo_translate(cr, (x + m * 5) * s, (y + 24) * s);
        cairo_scale(cr, -1, 1);
        cairo_translate(cr, -(x + m * 5) * s, -(y + 24) * s);
        centred(hand, x + m * 5, y + 24, z, 0);
        cairo_restore(cr);
        double bodyH = std::floor(ph(body) / 2);
        cairo_save(cr);
        if (facingRight) {
            // Maps each p to 2 * x - p, a mirror about the figure's centre line. For x = 240 the
            // stick's centre at 257.6 lands on 222.4, and its tilt is mirrored along with it.
            cairo_translate(cr, 2 * x * s, 0);
            cairo_scale(cr, -1, 1);
        }
        centred(body, x, y + bodyH + 21.6, z);
        centred(head, x, y, z);
        centred(stick, x + 22 * z, y + 26 * z + 2, z, -20 * M_PI / 180);
        cairo_restore(cr);
    };
    player("head_canada01", "body_canada", "hand_canada", "stick", C - 120, true);
    player("head_sweden04", "body_sweden", "hand_sweden", "stick", C + 120, false);
    // The factor is the wanted width divided by the real one: the shadow becomes 65 points wide,
    // and the puck below 26, whatever size the textures have.
    centred("shadow", C, F, 26.0 * 2.5 / pw("shadow") / 1.0);
    centred("puck", C, F - 60, 26.0 / pw("puck"));
    centred("effect_podklad_green", 200, 300);
    centred("effect_ico_ice", 200, 300 - 2);
    centred("effect_podklad_green", 520, 290);
    centred("effect_ico_speed", 520, 290 - 2);
    // Clock and its plate.
    double dw = pw("0b"), dh = ph("0b");
    // The plate is stretched to leave 10 points around two digit cells. It starts at 10 and the
    // digits at 20, meeting at the centre line; the cell of "0b" stands for both digits.
    put("podklad_ko_stage1", C - (2 * dw + 20) / 2, 10, (2 * dw + 20) / pw("podklad_ko_stage1"),
        (dh + 20) / ph("podklad_ko_stage1"));
    put("4b", C - dw, 20);
    put("5b", C, 20);
    put("btn_maly_bg1", 15, 15);
    // The vertical offset is taken from the button's width, not its height: for the 80 by 62
    // button, 40 - 11 = 29 is slightly above the middle at 31.
    centred("btn_ico_options", 15 + pw("btn_maly_bg1") / 2, 15 + pw("btn_maly_bg1") / 2 - 11);
    put("podklad_coins", W - pw("podklad_coins") - 5, 5);
    centred("ico_coin", W - pw("podklad_coins") + 16, 5 + 19);
    // Touch layout 1.
    double bw = pw("btn_maly_bg1"), bh = ph("btn_maly_bg1");
    // With buttons 80 wide this gives 25, 155, 485 and 615: two pairs, 25 points from the edges
    // and 50 between the buttons of a pair.
    const double xs[] = {25, bw + 75, W - 2 * bw - 75, W - bw - 25};
    const char* icons[] = {"btn_ico_arrow", "btn_ico_arrow", "btn_ico_arrow", "btn_ico_kick"};
    // One arrow picture serves three buttons: turned by half a turn, left as it is, and turned a
    // quarter counter-clockwise, as y points down.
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
    // The pages go last, since the regions used up to here point into them.
    for (auto* p : pages) {
        cairo_surface_destroy(p);
    }
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// Every character of the roster as the pick screen composes it (arms 7 beside the centre line and
// 30 below the head's centre, the second mirrored; the body's top 27 below; the head over both; the
// stick at the holder), one team to a row behind its flag, and then every flag.
struct TeamRow {
    const char* flag;
    const char* body;
    const char* hand;
    std::vector<const char*> heads;
};

// The table is built on the first call and shared afterwards. The names are written out because
// they cannot be derived from one team word: "flag_normay" goes with "body_norway", and
// "body_finlandia" with "hand_finland". Lookups compare the exact spelling, so it has to match the
// atlas.
const std::vector<TeamRow>& rosterRows() {
    static const std::vector<TeamRow> rows = {
        {"flag_default", "body_default", "hand_default", {"head_default"}},
        {"flag_canada",
         "body_canada",
         "hand_canada",
         {"head_canada01", "head_canada02", "head_canada03", "head_canada04", "head_gold05", "head_panda"}},
        {"flag_sweden",
         "body_sweden",
         "hand_sweden",
         {"head_sweden01", "head_sweden02", "head_sweden03", "head_sweden04", "head_gold01", "head_giraffe"}},
        {"flag_czech",
         "body_czech",
         "hand_czech",
         {"head_czech01", "head_czech02", "head_czech03", "head_czech04", "head_gold06", "head_czech05"}},
        {"flag_france",
         "body_france",
         "hand_france",
         {"head_france01", "head_france02", "head_france03", "head_france04", "head_gold02",
          "head_france05"}},
        {"flag_slovakia",
         "body_slovakia",
         "hand_slovakia",
         {"head_slovakia01", "head_slovakia02", "head_slovakia03", "head_slovakia04", "head_gold07",
          "head_fox"}},
        {"flag_normay",
         "body_norway",
         "hand_norway",
         {"head_norway01", "head_norway02", "head_norway03", "head_norway04", "head_gold03", "head_norway05",
          "head_squirrel"}},
        {"flag_denmark",
         "body_denmark",
         "hand_denmark",
         {"head_denmark01", "head_denmark02", "head_denmark03", "head_denmark04", "head_gold08",
          "head_panther"}},
        {"flag_austria",
         "body_austria",
         "hand_austria",
         {"head_austria01", "head_austria02", "head_austria03", "head_austria04", "head_gold04",
          "head_crocodile"}},
        {"flag_russia",
         "body_russia",
         "hand_russia",
         {"head_russia01", "head_russia02", "head_russia03", "head_russia04", "head_gold05",
          "head_russia05"}},
        {"flag_usa",
         "body_usa",
         "hand_usa",
         {"head_usa01", "head_usa02", "head_usa03", "head_usa04", "head_usa05", "head_gold01", "head_usa06"}},
        {"flag_belarus",
         "body_belarus",
         "hand_belarus",
         {"head_belarus01", "head_belarus02", "head_belarus03", "head_belarus04", "head_gold06",
          "head_zebra"}},
        {"flag_finland",
         "body_finlandia",
         "hand_finland",
         {"head_finland01", "head_finland02", "head_finland03", "head_finland04", "head_gold02",
          "head_chameleon"}},
        {"flag_switzerland",
         "body_switzerland",
         "hand_switzerland",
         {"head_switzerland01", "head_switzerland02", "head_switzerland03", "head_switzerland04",
          "head_gold07", "head_rabbit"}},
        {"flag_latvia",
         "body_latvia",
         "hand_latvia",
         {"head_latvia01", "head_latvia02", "head_latvia03", "head_latvia04", "head_gold03", "head_beaver"}},
        {"flag_germany",
         "body_germany",
         "hand_germany",
         {"head_germany01", "head_germany02", "head_germany03", "head_germany04", "head_gold08",
          "head_tiger"}},
        {"flag_slovenia",
         "body_slovenia",
         "hand_slovenia",
         {"head_slovenia01", "head_slovenia02", "head_slovenia03", "head_slovenia04", "head_gold04",
          "head_skunk"}},
    };
    return rows;
}

int rosterSheet(const fs::path& dir, double s, const char* dst) {
    std::map<std::string, Region> regions;
    std::vector<cairo_surface_t*> pages;
    if (!loadAtlas(dir, regions, pages)) {
        return 1;
    }
    const double cellW = 80, cellH = 132, flagW = 90, margin = 10;
    // The sheet is sized for 17 teams of up to 7 heads, which is what rosterRows holds; a further
    // row or a longer one needs these numbers raised. The last 110 points are for the flags.
    const double W = margin * 2 + flagW + 7 * cellW, H = margin * 2 + 17 * cellH + 110;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(W * s), int(H * s));
    cairo_t* cr = cairo_create(out);
    // The context is not scaled here, so the gradient is given in pixels, like the drawing below,
    // which multiplies points by s itself.
    cairo_pattern_t* ice = cairo_pattern_create_linear(0, 0, 0, H * s);
    cairo_pattern_add_color_stop_rgb(ice, 0, 0.79, 0.9, 0.97);
    cairo_pattern_add_color_stop_rgb(ice, 1, 0.95, 0.98, 1);
    cairo_set_source(cr, ice);
    cairo_paint(cr);
    cairo_pattern_destroy(ice);
    // A missing region is reported and left out while the rest of the sheet is still drawn and
    // written. The flag only turns the exit code into 1 at the end, so one run lists all the names
    // that were looked up in vain.
    bool ok = true;
    // Draws a region centred at (cx, cy) points, scaled by (kx, ky) and turned by rot about its centre.
    auto centred = [&](const std::string& n, double cx, double cy, double kx = 1, double ky = 1,
                       double rot = 0) {
        auto it = regions.find(n);
        if (it == regions.end()) {
            std::cerr << "contact_sheet: no region " << n << "\n";
            ok = false;
            return;
        }
        const Region& r = it->second;
        cairo_save(cr);
        cairo_translate(cr, cx * s, cy * s);
        cairo_rotate(cr, rot);
        cairo_scale(cr, kx, ky);
        // Shifting by half the frame after the scaling puts the frame's centre on the origin of
        // the flip, so kx = -1 mirrors a hand in place.
        cairo_translate(cr, -r.fw / 2.0, -r.fh / 2.0);
        cairo_set_source_surface(cr, r.page, -r.fx - r.x, -r.fy - r.y);
        cairo_rectangle(cr, -r.fx, -r.fy, r.w, r.h);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    auto frameH = [&](const std::string& n) {
        auto it = regions.find(n);
        // Zero is enough for a missing body, because centred reports the name itself.
        return it == regions.end() ? 0.0 : it->second.fh / s;
    };
    double y = margin + 50;
    for (const auto& row : rosterRows()) {
        centred(row.flag, margin + flagW / 2 - 5, y + 10, 0.8, 0.8);
        for (size_t i = 0; i < row.heads.size(); ++i) {
            // The middle of column i: 10 + 90 + 40 = 140 for the first head.
            double x = margin + flagW + cellW * (i + 0.5);
            // The order of the calls is the stacking: shadow, hands, body, head, and the stick on
            // top.
            centred("shadow", x, y + 48, 0.7, 0.7);
            centred(row.hand, x - 7, y + 30);
            centred(row.hand, x + 7, y + 30, -1, 1);
            centred(row.body, x, y + 27 + frameH(row.body) / 2);
            centred(row.heads[i], x, y);
            // The fourth character of a row holds the other stick, so both designs can be seen in
            // use.
            centred(i == 3 ? "stick2" : "stick", x + 22, y + 32, 1, 1, -20 * M_PI / 180);
        }
        y += cellH;
    }
    double x = margin;
    for (auto n : AssetList::rosterTextures()) {
        std::string name(n);
        // Searching backwards from position 0 can only match at the start, so this is a test for
        // the prefix.
        if (name.rfind("flag_", 0) == 0) {
            centred(name, x + 24, y, 0.64, 0.64);
            x += 50;
            // The sheet is 670 wide, so a line takes 13 flags, from x = 10 to 610; the next step
            // to 660 exceeds 620 and wraps.
            if (x > W - 50) {
                x = margin;
                y += 36;
            }
        }
    }
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(out, dst);
    cairo_surface_destroy(out);
    for (auto* p : pages) {
        cairo_surface_destroy(p);
    }
    return ok && st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// Every region whose name starts with `prefix`, in name order, on the ice: a close look at one
// family (contact_sheet --family <atlas dir> head_ <out.png>).
int family(const fs::path& dir, const std::string& prefix, const char* dst) {
    std::map<std::string, Region> regions;
    std::vector<cairo_surface_t*> pages;
    if (!loadAtlas(dir, regions, pages)) {
        return 1;
    }
    std::vector<const Region*> pick;
    int cw = 0, ch = 0;
    // The map iterates in name order, which gives the order of the pictures. The stored pointers
    // stay valid because the map is not changed after loading. The largest frame sets one cell
    // size for the whole family.
    for (const auto& [name, r] : regions) {
        if (name.rfind(prefix, 0) == 0) {
            pick.push_back(&r);
            cw = std::max(cw, r.fw);
            ch = std::max(ch, r.fh);
        }
    }
    if (pick.empty()) {
        std::cerr << "contact_sheet: no region starts with " << prefix << "\n";
        return 1;
    }
    const int cols = 10, gap = 6;
    // Division rounded up, so a partly filled last row counts: 23 pictures give 32 / 10 = 3 rows.
    int rows = int((pick.size() + cols - 1) / cols);
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * (cw + gap) + gap, rows * (ch + gap) + gap);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.84, 0.92, 0.98);
    cairo_paint(cr);
    for (size_t i = 0; i < pick.size(); ++i) {
        const Region& r = *pick[i];
        // Picture 12 goes to column 2 of row 1. A smaller frame is centred in its cell: 60 in a
        // cell of 80 moves by 10. Everything is in pixels here, so no atlas scale is needed.
        double x = gap + (i % cols) * (cw + gap) + (cw - r.fw) / 2.0,
               y = gap + (i / cols) * (ch + gap) + (ch - r.fh) / 2.0;
        cairo_set_source_surface(cr, r.page, x - r.fx - r.x, y - r.fy - r.y);
        cairo_rectangle(cr, x - r.fx, y - r.fy, r.w, r.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(out, dst);
    cairo_surface_destroy(out);
    for (auto* p : pages) {
        cairo_surface_destroy(p);
    }
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// Cuts the w by h rectangle at (x, y) out of a picture and enlarges it k times: 20 pixels at k = 4
// become 80. Nearest-neighbour filtering keeps each source pixel a hard-edged block instead of
// blurring it.
int crop(const char* src, int x, int y, int w, int h, double k, const char* dst) {
    cairo_surface_t* in = cairo_image_surface_create_from_png(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w * k), int(h * k));
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, k, k);
    // The offset is in source pixels, because the scale is already in force; pixel (x, y) lands in
    // the corner, and what lies beyond the rectangle falls outside the output.
    cairo_set_source_surface(cr, in, -x, -y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(out, dst);
    cairo_surface_destroy(out);
    cairo_surface_destroy(in);
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

// Picks the mode by the exact argument count and the flag, then builds the full sheet if neither
// matches and two arguments remain. The count includes the program name, so --crop with its seven
// values makes 9. Numbers that do not parse throw. The exit code is 2 for wrong usage and 1 for a
// failed run.
int main(int argc, char** argv) {
    if (argc == 9 && std::string(argv[1]) == "--crop") {
        return crop(argv[2], std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6]),
                    std::stod(argv[7]), argv[8]);
    }
    if (argc == 5 && std::string(argv[1]) == "--reduce") {
        return reduce(argv[2], std::stod(argv[3]), argv[4]);
    }
    if (argc == 5 && std::string(argv[1]) == "--family") {
        return family(argv[2], argv[3], argv[4]);
    }
    if (argc == 5 && std::string(argv[1]) == "--roster") {
        return rosterSheet(argv[2], std::stod(argv[3]), argv[4]);
    }
    if (argc == 5 && std::string(argv[1]) == "--scene") {
        return scene(argv[2], std::stod(argv[3]), argv[4]);
    }
    if (argc != 3) {
        std::cerr << "usage: contact_sheet <atlas dir> <out.png> | contact_sheet --reduce <in.png> <factor> "
                     "<out.png> | contact_sheet --scene|--roster <atlas dir> <scale> <out.png> | "
                     "contact_sheet --family <atlas dir> <prefix> "
                     "<out.png>\n";
        return 2;
    }
    fs::path dir = argv[1];
    std::map<std::string, Region> regions;
    std::vector<cairo_surface_t*> pages;
    // The same reading steps as in loadAtlas; a change to the page format has to be made in both
    // places.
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
    // The sheet follows the order of the asset lists: textures, roster, then animation frames.
    std::vector<std::string> order;
    for (auto n : AssetList::textures()) {
        order.emplace_back(n);
    }
    for (auto n : AssetList::rosterTextures()) {
        order.emplace_back(n);
    }
    for (const auto& a : AssetList::animations()) {
        for (int i = 0; i < a.frames; ++i) {
            order.push_back(AssetList::frameName(a.prefix, i));
        }
    }
    // Regions that no list mentions are appended in name order, so they still show up on the
    // sheet.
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
        // A listed name that is not on the pages gets no cell.
        if (it == regions.end()) {
            continue;
        }
        const Region& r = it->second;
        // At least 60 wide, to give the label some room under a narrow picture; 14 pixels of the
        // height are for the label.
        int cw = std::max(r.fw, 60), ch = r.fh + label;
        // Cells fill a row until the next one would pass the right gap: at x = 1400 a cell of 200
        // needs 1610 and moves down. The new row starts below the tallest cell of the one before.
        if (x + cw + gap > sheetW) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        cells.push_back({&r, x, y});
        x += cw + gap;
        rowH = std::max(rowH, ch);
    }
    // The last row has not been added to y yet. The height must be known before the surface is
    // created, which is why positions are worked out before drawing.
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
                // Neighbouring squares differ by one step in cx + cy, so they alternate: (8, 0) is
                // dark and (8, 8) light.
                bool dark = ((cx + cy) / 8) % 2;
                // Squares at the right and bottom edges are cut to the frame: a width of 20 gives
                // 8, 8 and 4.
                cairo_rectangle(cr, c.x + cx, c.y + cy, std::min(8, r.fw - cx), std::min(8, r.fh - cy));
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.94, dark ? 0.8 : 0.95, dark ? 0.84 : 0.97);
                cairo_fill(cr);
            }
        }
        // Places the trimmed pixels where they sit in the full frame, so the checker around them
        // shows how much was cut.
        int dx = c.x - r.fx, dy = c.y - r.fy;
        cairo_set_source_surface(cr, r.page, dx - r.x, dy - r.y);
        cairo_rectangle(cr, dx, dy, r.w, r.h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.12, 0.13, 0.25);
        // This is the text's baseline, 10 below the frame and so inside the 14 pixel label strip.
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
    // Counts the cells drawn, so listed names without a region are not included.
    std::cout << "contact_sheet: " << cells.size() << " regions -> " << argv[2] << "\n";
    return 0;
}
