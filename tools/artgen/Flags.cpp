// Flags of the sixteen teams, of the languages and the neutral one: one parameterised drawing of
// a rounded flag, its stripes or cross and at most one simple emblem that needs no lettering.

#include "Catalog.hpp"
#include "Nations.hpp"
#include "Style.hpp"

#include <cmath>
#include <iterator>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace artgen {

namespace {

// NordicBordered needs two colours from FlagDesign, crossBorder and crossColour. Nordic and
// Centred read crossColour alone.
enum class Cross { None, Nordic, NordicBordered, Centred };

// Each value selects one drawing in emblem(). Positions and colours are fixed there and in the
// helpers, not in the design, so some emblems depend on the bands they are paired with. The two
// cantons are sized to a certain number of stripes, and the crescent relies on a red cloth.
enum class Emblem {
    None,
    MapleLeaf,
    HoistTriangle,
    StarsCanton,
    CrossCanton,
    CrescentStar,
    DiamondDisc,
    DoubleCrossShield,
    MountainShield,
    HoistOrnament,
    Star,
};

// Plain data for one flag, painted by flag() in the order bands, cross, emblem. The designs below
// use designated initialisers, which must follow the declaration order of these fields, so moving
// a field means reordering the table too.
struct FlagDesign {
    std::string_view name;
    std::vector<Rgb> bands{};      // top to bottom, or left to right when vertical
    // When given, this needs an entry for every band, because bands() indexes it by band number.
    // Only the ratios matter: {2, 1} and {4, 2} give the same flag.
    std::vector<double> weights{}; // relative band sizes; empty means equal
    bool vertical = false;
    Cross cross = Cross::None;
    Rgb crossColour{};
    // Read for NordicBordered alone, as the wider cross laid under crossColour.
    Rgb crossBorder{};
    Emblem emblem = Emblem::None;
};

// Size of the whole picture. The cloth ends at x = 67 and y = 43, and its shadow, moved by 1.5 and
// 2.5, ends at 68.5 and 45.5, so both stay inside the 72 x 48 frame.
constexpr double kW = 72, kH = 48;
// The cloth inside the frame; the rest holds the outline and the cast shadow.
constexpr double kX = 3, kY = 3, kCW = 64, kCH = 40, kRadius = 6.5;

// Adds the rounded outline to the current path without starting a new one or painting. The clip,
// the light and the ink outline all take their shape from here, so they stay aligned when the
// constants change.
void cloth(cairo_t* cr) {
    roundRect(cr, kX, kY, kCW, kCH, kRadius);
}

// Painting consumes the path, so a caller that still needs the shape has to build it again.
void fill(cairo_t* cr, Rgb c) {
    setColor(cr, c);
    cairo_fill(cr);
}

// Turns the weights into fractions of the cloth. For {1, 2, 1} the total is 4, so the middle band
// runs from 0.25 to 0.75, which on a vertical flag is x = 19 to 51 before the overlap. The square
// corners and the overlap at the rim are cut off by the clip set in flag().
void bands(cairo_t* cr, const FlagDesign& f) {
    std::vector<double> w = f.weights;
    if (w.empty()) {
        w.assign(f.bands.size(), 1.0);
    }
    double total = std::accumulate(w.begin(), w.end(), 0.0), at = 0;
    for (size_t i = 0; i < f.bands.size(); ++i) {
        double a = at / total, b = (at + w[i]) / total;
        at += w[i];
        cairo_new_path(cr);
        if (f.vertical) {
            // Overlap by a hair so no seam of the background shows between bands.
            cairo_rectangle(cr, kX + kCW * a - 0.2, kY, kCW * (b - a) + 0.4, kCH);
        } else {
            cairo_rectangle(cr, kX, kY + kCH * a - 0.2, kCW, kCH * (b - a) + 0.4);
        }
        fill(cr, f.bands[i]);
    }
}

// Only appends to the path; the caller starts it and fills it. `arm` is measured from the centre
// to the tip, so the cross spans twice that. The two rectangles run in the same direction, so
// cairo's default winding rule keeps their overlap filled.
void plus(cairo_t* cr, double cx, double cy, double arm, double thick) {
    cairo_rectangle(cr, cx - thick / 2, cy - arm, thick, 2 * arm);
    cairo_rectangle(cr, cx - arm, cy - thick / 2, 2 * arm, thick);
}

// The upright sits at 37% of the width, x = 26.68, nearer the hoist. Both bars run one unit past
// the cloth so that no gap shows at the rim; the clip in flag() trims them.
void nordic(cairo_t* cr, double thick, Rgb c) {
    double cx = kX + kCW * 0.37, cy = kY + kCH / 2;
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - thick / 2, kY - 1, thick, kCH + 2);
    cairo_rectangle(cr, kX - 1, cy - thick / 2, kCW + 2, thick);
    fill(cr, c);
}

void crossOf(cairo_t* cr, const FlagDesign& f) {
    switch (f.cross) {
    case Cross::None:
        break;
    case Cross::Nordic:
        nordic(cr, kCH * 0.22, f.crossColour);
        break;
    case Cross::NordicBordered:
        // The border comes from painting order: a bar 12 units wide first, then one of 6 in the
        // middle of it, which leaves 3 units of crossBorder on either side.
        nordic(cr, kCH * 0.3, f.crossBorder);
        nordic(cr, kCH * 0.15, f.crossColour);
        break;
    case Cross::Centred:
        cairo_new_path(cr);
        plus(cr, kX + kCW / 2, kY + kCH / 2, kCH * 0.31, kCH * 0.19);
        fill(cr, f.crossColour);
        break;
    }
}

// Emblem parts keep a fine ink line so they read at a third of the size.
void inked(cairo_t* cr, Rgb c, double width = kFine) {
    setColor(cr, c);
    // Filling must preserve the path, as the stroke below still needs it. The stroke is centred on
    // the edge, so half of its width falls outside the filled shape. Afterwards the path is gone.
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink, 0.85);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void mapleLeaf(cairo_t* cr, double cx, double cy, double s) {
    // Pairs of x and y in units of `s` around the centre, with y pointing down, going clockwise
    // from the top tip. With the s of 14.4 that emblem() passes, the tip lies 14.4 above the
    // centre and the stem ends about 9.5 below it.
    static const double pts[] = {0,     -1.0,  0.16,  -0.70, 0.30,  -0.80, 0.26,  -0.36, 0.50,  -0.58,
                                 0.56,  -0.44, 0.82,  -0.50, 0.72,  -0.26, 0.88,  -0.18, 0.50,  0.12,
                                 0.56,  0.30,  0.10,  0.24,  0.07,  0.66,  -0.07, 0.66,  -0.10, 0.24,
                                 -0.56, 0.30,  -0.50, 0.12,  -0.88, -0.18, -0.72, -0.26, -0.82, -0.50,
                                 -0.56, -0.44, -0.50, -0.58, -0.26, -0.36, -0.30, -0.80, -0.16, -0.70};
    cairo_new_path(cr);
    for (size_t i = 0; i < std::size(pts); i += 2) {
        double x = cx + pts[i] * s, y = cy + pts[i + 1] * s;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    inked(cr, nat::red);
}

// A heater shield centred at (cx, cy): w wide, h high.
void shieldPath(cairo_t* cr, double cx, double cy, double w, double h) {
    // The sides are straight down to half the height, then two mirrored curves meet in the point
    // at the bottom. Any path begun earlier is dropped, and the new one is left for the caller to
    // fill, ink or clip.
    double top = cy - h / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, top);
    cairo_line_to(cr, cx + w / 2, top);
    cairo_line_to(cr, cx + w / 2, top + h * 0.5);
    cairo_curve_to(cr, cx + w / 2, top + h * 0.82, cx + w * 0.15, top + h * 0.92, cx, top + h);
    cairo_curve_to(cr, cx - w * 0.15, top + h * 0.92, cx - w / 2, top + h * 0.82, cx - w / 2, top + h * 0.5);
    cairo_close_path(cr);
}

void doubleCrossShield(cairo_t* cr) {
    double cx = kX + kCW * 0.33, cy = kY + kCH * 0.5, w = kCH * 0.46, h = kCH * 0.6;
    // The rim is a second shield 2.4 units larger in both directions, painted first, so 1.2 units
    // of it stay visible at the sides once the red one covers its middle.
    shieldPath(cr, cx, cy, w + 2.4, h + 2.4);
    inked(cr, nat::white, kFine);
    shieldPath(cr, cx, cy, w, h);
    setColor(cr, nat::red);
    cairo_fill(cr);
    cairo_save(cr);
    // The fill used up the path, so the shield is built again for the clip. The clip keeps the
    // hills, whose circles reach below the shield's edge, inside it, and the save and restore
    // around it bring back the cloth's clip for the parts that follow.
    shieldPath(cr, cx, cy, w, h);
    cairo_clip(cr);
    // Three blue hills under the cross.
    cairo_new_path(cr);
    double base = cy + h / 2;
    circle(cr, cx, base - h * 0.08, w * 0.26);
    circle(cr, cx - w * 0.34, base - h * 0.02, w * 0.24);
    circle(cr, cx + w * 0.34, base - h * 0.02, w * 0.24);
    fill(cr, nat::blue);
    cairo_restore(cr);
    cairo_new_path(cr);
    // All three bars share the thickness `t`. The upper crossbar is 0.54 of the shield's width and
    // the lower one 0.72, and both are placed from the top of the upright, so changing `top` moves
    // the cross as a whole.
    double t = w * 0.13, top = cy - h * 0.36;
    cairo_rectangle(cr, cx - t / 2, top, t, h * 0.62);
    cairo_rectangle(cr, cx - w * 0.27, top + h * 0.13, w * 0.54, t);
    cairo_rectangle(cr, cx - w * 0.36, top + h * 0.3, w * 0.72, t);
    fill(cr, nat::white);
}

void mountainShield(cairo_t* cr) {
    double cx = kX + kCW * 0.3, cy = kY + kCH * 0.4, w = kCH * 0.36, h = kCH * 0.46;
    shieldPath(cr, cx, cy, w + 2.4, h + 2.4);
    inked(cr, nat::red, kFine);
    shieldPath(cr, cx, cy, w, h);
    setColor(cr, nat::blue);
    cairo_fill(cr);
    cairo_save(cr);
    shieldPath(cr, cx, cy, w, h);
    cairo_clip(cr);
    double top = cy - h / 2;
    cairo_new_path(cr);
    // The outer corners lie at 0.55 of the width from the centre, just beyond the shield's half
    // width, so the white reaches the sides and the clip trims it. The middle peak is the highest,
    // at 0.28 of the height against 0.45 for its neighbours.
    polygon(cr, {cx - w * 0.55, top + h * 0.78, cx - w * 0.2, top + h * 0.45, cx - w * 0.08, top + h * 0.55,
                 cx, top + h * 0.28, cx + w * 0.08, top + h * 0.55, cx + w * 0.2, top + h * 0.45,
                 cx + w * 0.55, top + h * 0.78});
    fill(cr, nat::white);
    cairo_new_path(cr);
    // A blue wavy line across the foot of the white mountain. It must be stroked after the white
    // fill, or the fill would cover most of it.
    cairo_move_to(cr, cx - w * 0.4, top + h * 0.74);
    cairo_curve_to(cr, cx - w * 0.2, top + h * 0.66, cx - w * 0.1, top + h * 0.82, cx + w * 0.05,
                   top + h * 0.74);
    cairo_curve_to(cr, cx + w * 0.2, top + h * 0.66, cx + w * 0.3, top + h * 0.82, cx + w * 0.42,
                   top + h * 0.74);
    setColor(cr, nat::blue);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    for (double dx : {-0.22, 0.0, 0.22}) {
        // The offsets are literals, so the exact comparison with 0 picks out the middle star,
        // which sits higher: about 2.2 units below the top edge against 3.7 for the outer two.
        star(cr, cx + w * dx, top + h * (dx == 0 ? 0.12 : 0.2), 1.5, 0.7, 6);
    }
    fill(cr, nat::yellow);
}

void starsCanton(cairo_t* cr) {
    // Four sevenths of the height is four of the seven equal stripes of flag_usa, so the canton's
    // lower edge, at about y = 25.9, falls on a stripe boundary. A different number of stripes
    // needs a different fraction here.
    double cw = kCW * 0.44, ch = kCH * 4.0 / 7.0;
    cairo_new_path(cr);
    cairo_rectangle(cr, kX - 1, kY - 1, cw + 1, ch + 1);
    fill(cr, nat::navy);
    cairo_new_path(cr);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The middle row is shifted by a tenth of the canton's width, about 2.8 units, to
            // stagger the stars.
            double x = kX + cw * (0.15 + col * 0.24) + (row % 2) * cw * 0.1;
            double y = kY + ch * (0.2 + row * 0.3);
            star(cr, x, y, 2.1, 0.9, 5);
        }
    }
    fill(cr, nat::white);
}

void crossCanton(cairo_t* cr) {
    // Sized for nine equal stripes: the side is five stripes, about 22.2 units, and the bars of
    // the cross are one stripe thick, about 4.4. The canton's lower edge therefore meets a stripe
    // boundary.
    double side = kCH * 5.0 / 9.0;
    cairo_new_path(cr);
    cairo_rectangle(cr, kX - 1, kY - 1, side + 1, side + 1);
    fill(cr, nat::skyBlue);
    cairo_new_path(cr);
    plus(cr, kX + side / 2, kY + side / 2, side / 2 + 1, kCH / 9.0);
    fill(cr, nat::white);
}

void crescentStar(cairo_t* cr) {
    double cx = kX + kCW * 0.4, cy = kY + kCH / 2, r = kCH * 0.27;
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    fill(cr, nat::white);
    cairo_new_path(cr);
    // The crescent is made by painting over the white disc, not by cutting it, so this red has to
    // match the band beneath. The smaller disc reaches 1.06 r to the right, past the white edge,
    // which opens the crescent there and leaves it 0.46 r thick on the left.
    circle(cr, cx + r * 0.26, cy, r * 0.8);
    fill(cr, nat::red);
    cairo_new_path(cr);
    // Comes after the red disc, because the star's inner points overlap it and would be painted
    // over.
    star(cr, cx + r * 1.05, cy, r * 0.44, r * 0.18, 5, -M_PI / 2);
    fill(cr, nat::white);
}

void diamondDisc(cairo_t* cr) {
    double cx = kX + kCW / 2, cy = kY + kCH / 2;
    cairo_new_path(cr);
    polygon(cr, {kX + 6, cy, cx, kY + 5, kX + kCW - 6, cy, cx, kY + kCH - 5});
    fill(cr, nat::yellow);
    double r = kCH * 0.24;
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    inked(cr, nat::navy, 0.8);
    cairo_save(cr);
    cairo_new_path(cr);
    // inked() consumed the first circle, so it is added again as a clip that holds the ends of the
    // white band within the disc.
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    // The band across the disc, left plain: no lettering on our flags.
    cairo_new_path(cr);
    // A piece of a large circle centred well below the disc. Its crest is at 2.1 r - 2.3 r, or 0.2
    // r above the disc's centre, slightly right of the middle, which gives the band its gentle
    // uneven bow.
    cairo_arc(cr, cx + r * 0.3, cy + r * 2.1, r * 2.3, -M_PI * 0.78, -M_PI * 0.28);
    setColor(cr, nat::white);
    cairo_set_line_width(cr, r * 0.3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (auto [dx, dy] : {std::pair{-0.3, 0.45}, {0.15, 0.55}, {0.45, 0.3}, {-0.05, 0.25}}) {
        circle(cr, cx + dx * r, cy + dy * r, 0.7);
    }
    fill(cr, nat::white);
    cairo_restore(cr);
}

void hoistOrnament(cairo_t* cr) {
    double w = kCW * 0.12;
    cairo_new_path(cr);
    cairo_rectangle(cr, kX - 1, kY - 1, w + 1, kCH + 2);
    fill(cr, nat::white);
    cairo_new_path(cr);
    double cx = kX + w / 2, step = kCH / 6;
    for (int i = 0; i < 6; ++i) {
        // With w = 7.68, d is about 2.76 and a diamond is 2.4 d = 6.64 high, just under the step
        // of 6.67, so the six form a chain without overlapping. Raising either factor makes them
        // run into each other.
        double cy = kY + step * (i + 0.5), d = w * 0.36;
        polygon(cr, {cx, cy - d * 1.2, cx + d, cy, cx, cy + d * 1.2, cx - d, cy});
    }
    fill(cr, nat::red);
}

// Expects the cloth's clip from flag(): the triangle, the cantons and the hoist strip start one
// unit outside the cloth so that they fill it right up to the rim.
void emblem(cairo_t* cr, Emblem e) {
    switch (e) {
    case Emblem::None:
        break;
    case Emblem::MapleLeaf:
        mapleLeaf(cr, kX + kCW / 2, kY + kCH * 0.52, kCH * 0.36);
        break;
    case Emblem::HoistTriangle:
        cairo_new_path(cr);
        polygon(cr, {kX - 1, kY - 1, kX + kCW * 0.46, kY + kCH / 2, kX - 1, kY + kCH + 1});
        fill(cr, nat::blue);
        break;
    case Emblem::StarsCanton:
        starsCanton(cr);
        break;
    case Emblem::CrossCanton:
        crossCanton(cr);
        break;
    case Emblem::CrescentStar:
        crescentStar(cr);
        break;
    case Emblem::DiamondDisc:
        diamondDisc(cr);
        break;
    case Emblem::DoubleCrossShield:
        doubleCrossShield(cr);
        break;
    case Emblem::MountainShield:
        mountainShield(cr);
        break;
    case Emblem::HoistOrnament:
        hoistOrnament(cr);
        break;
    case Emblem::Star:
        cairo_new_path(cr);
        star(cr, kX + kCW / 2, kY + kCH / 2 + 1, kCH * 0.3, kCH * 0.13, 5);
        inked(cr, nat::white, kInner);
        break;
    }
}

// Top light, a diagonal gloss band and the small highlight every glossy shape of the game has.
void light(cairo_t* cr) {
    // White fades out at 55% of the height, then a faint ink shade grows towards the bottom. Being
    // translucent and painted last inside the clip, it tints bands, cross and emblem alike.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kY, 0, kY + kCH);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.32);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, pal::ink.r, pal::ink.g, pal::ink.b, 0.1);
    cairo_new_path(cr);
    cloth(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the one obtained
    // at creation.
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    polygon(cr, {kX + kCW * 0.1, kY - 1, kX + kCW * 0.34, kY - 1, kX + kCW * 0.06, kY + kCH + 1, kX - 1,
                 kY + kCH + 1, kX - 1, kY + kCH * 0.7});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, kX + 9, kY + 7);
    cairo_rotate(cr, -0.5);
    // The unit circle becomes a tilted ellipse through the scaled matrix. Cairo transforms points
    // as they are added and does not save the path with the state, so the ellipse survives the
    // restore and is filled afterwards.
    cairo_scale(cr, 4.2, 1.9);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

void flag(cairo_t* cr, const FlagDesign& f) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The shadow lies partly outside the cloth, so it must be painted before the clip is set.
    roundRect(cr, kX + 1.5, kY + 2.5, kCW, kCH, kRadius);
    setColor(cr, pal::ink, 0.22);
    cairo_fill(cr);
    cairo_new_path(cr);
    cloth(cr);
    cairo_clip(cr);
    bands(cr, f);
    crossOf(cr, f);
    emblem(cr, f.emblem);
    light(cr);
    cairo_restore(cr);
    // The outline waits until the clip is lifted; inside it, the outer half of the stroke would be
    // cut away. It also covers the edge of the clipped painting.
    cairo_new_path(cr);
    cloth(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

const std::vector<FlagDesign>& designs() {
    using namespace nat;
    // Built on the first call and kept until the program ends. addFlags() hands out references to
    // the elements, so the list must stay static and must not change after that.
    static const std::vector<FlagDesign> all = {
        {.name = "flag_default", .bands = {greyBlue}, .emblem = Emblem::Star},
        {.name = "flag_canada",
         .bands = {red, white, red},
         .weights = {1, 2, 1},
         .vertical = true,
         .emblem = Emblem::MapleLeaf},
        {.name = "flag_sweden", .bands = {blue}, .cross = Cross::Nordic, .crossColour = yellow},
        {.name = "flag_czech", .bands = {white, red}, .emblem = Emblem::HoistTriangle},
        {.name = "flag_france", .bands = {navy, white, red}, .vertical = true},
        {.name = "flag_slovakia", .bands = {white, blue, red}, .emblem = Emblem::DoubleCrossShield},
        {.name = "flag_normay",
         .bands = {red},
         .cross = Cross::NordicBordered,
         .crossColour = navy,
         .crossBorder = white},
        {.name = "flag_denmark", .bands = {red}, .cross = Cross::Nordic, .crossColour = white},
        {.name = "flag_austria", .bands = {red, white, red}},
        {.name = "flag_russia", .bands = {white, blue, red}},
        {.name = "flag_usa",
         .bands = {red, white, red, white, red, white, red},
         .emblem = Emblem::StarsCanton},
        {.name = "flag_belarus", .bands = {red, green}, .weights = {2, 1}, .emblem = Emblem::HoistOrnament},
        {.name = "flag_finland", .bands = {white}, .cross = Cross::Nordic, .crossColour = navy},
        {.name = "flag_switzerland", .bands = {red}, .cross = Cross::Centred, .crossColour = white},
        {.name = "flag_latvia", .bands = {maroon, white, maroon}, .weights = {2, 1, 2}},
        {.name = "flag_germany", .bands = {charcoal, red, gold}},
        {.name = "flag_slovenia", .bands = {white, blue, red}, .emblem = Emblem::MountainShield},
        {.name = "flag_greece",
         .bands = {skyBlue, white, skyBlue, white, skyBlue, white, skyBlue, white, skyBlue},
         .emblem = Emblem::CrossCanton},
        {.name = "flag_italy", .bands = {green, white, red}, .vertical = true},
        {.name = "flag_poland", .bands = {white, red}},
        {.name = "flag_brazil", .bands = {green}, .emblem = Emblem::DiamondDisc},
        {.name = "flag_turkey", .bands = {red}, .emblem = Emblem::CrescentStar},
    };
    return all;
}

} // namespace

void addFlags(Catalog& c) {
    for (const auto& f : designs()) {
        // The drawing function captures the design by reference and may run after this loop, which
        // works because designs() returns the static list and the loop variable refers to its
        // elements, not to copies.
        c.add(std::string(f.name), kW, kH, [&f](cairo_t* cr) { flag(cr, f); });
    }
}

} // namespace artgen
