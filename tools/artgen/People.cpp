// The roster's people: one parameterised head (skin, hair, headwear, beard, eyes, brows, nose,
// mouth and a few marks) and the table that makes every character a different person.

#include "Faces.hpp"
#include "Nations.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace artgen::faces {

namespace {

// A style can be painted in two passes: hairBehind draws what hangs behind the skull (Long,
// Ponytail) and hairTop what lies on it, so a new style needs a case in one or both. None and
// Horseshoe also make person() take the brow colour from the skin instead of the hair.
enum class Hair {
    None,
    Crop,
    Fringe,
    Quiff,
    Spiky,
    Afro,
    Curly,
    Long,
    Ponytail,
    Bun,
    Mohawk,
    Buzz,
    Horseshoe
};

// hatOver draws the hats that simply sit on the hair. Scarf and SpaceHelmet are painted by
// person() itself, and with them the top hair, the ear and the earring are skipped. HelmetVisor,
// StarHelmet and GoalieMask get a second part, the visor or the cage, once the face is finished.
enum class Hat {
    None,
    Helmet,
    HelmetVisor,
    Beanie,
    Cap,
    CapBack,
    Headband,
    Cowboy,
    Beret,
    Scarf,
    SpaceHelmet,
    VikingHelmet,
    Crown,
    Laurel,
    GoalieMask,
    WingedHelmet,
    PlumeHelmet,
    StarHelmet,
};

// Painted in two passes: beardUnder runs before the features and moustache after the mouth.
// Stubble, Short and Goatee appear only in the first, Moustache and Handlebar only in the second,
// and Full, Long and Braided in both.
enum class Beard { None, Stubble, Short, Full, Long, Goatee, Moustache, Handlebar, Braided };

// Bit flags joined with | in Person::extras, so one head can carry several: Cracks | Square is 128
// + 1024 = 1152. The enum is unscoped, so the joined value is a plain unsigned and needs no cast.
// Square differs from the others in that it changes the shape of the skull.
enum Extra : unsigned {
    Freckles = 1u << 0,
    Glasses = 1u << 1,
    Plaster = 1u << 2,
    Paint = 1u << 3,
    EyeBlack = 1u << 4,
    Earring = 1u << 5,
    Sparkles = 1u << 6,
    Cracks = 1u << 7,
    Tear = 1u << 8,
    Neckerchief = 1u << 9,
    Square = 1u << 10,
    StripedCollar = 1u << 11,
    RosyCheeks = 1u << 12,
};

// Kept an aggregate so that people() can use designated initialisers. Those must name the fields
// in the order declared here, so moving a field breaks the table, and a field left out keeps the
// default given here. A constructor would stop the table from compiling.
struct Person {
    Rgb skin;
    Hair hair = Hair::None;
    // Colours the beard and moustache as well as the hair, so a bald person with a beard still has
    // to set it. Under a headscarf it colours the parted hair that shows in the opening.
    Rgb hairColour{};
    Hat hat = Hat::None;
    // Main colour and accent. What the accent paints depends on the hat: the stripe of a helmet,
    // the bill of a cap, the flower of the scarf, the horns, the plume, or the outer stones of the
    // crown. Beret and Laurel read hat1 alone.
    Rgb hat1{}, hat2{};
    Beard beard = Beard::None;
    EyeLook eyes{};
    double browTilt = 0;
    double browWeight = 1;
    double nose = 1;
    Mouth mouth = Mouth::Open;
    unsigned extras = 0;
    double squash = 0; // > 0 wider, < 0 taller
    // The two stripes of the Paint extra. paint1 is also the cloth colour of the Neckerchief
    // extra, so a head with both would share it between them.
    Rgb paint1{}, paint2{};
};

// Skin tones from the lightest to the darkest of the game's range.
Rgb tone(double t) {
    // The table keeps t between 0 and 1. Skins that do not belong on this scale, such as stone,
    // white face paint or gold, are given there as a plain colour instead.
    return mix(hex(0xFFD3AE), hex(0xB8784B), t);
}

namespace hc {
constexpr Rgb black = hex(0x2E2A3A);
constexpr Rgb darkBrown = hex(0x4A3022);
constexpr Rgb brown = hex(0x7A4A2A);
constexpr Rgb chestnut = hex(0x8E4A26);
constexpr Rgb auburn = hex(0xA8452A);
constexpr Rgb ginger = hex(0xE0772F);
constexpr Rgb dirtyBlond = hex(0xC09550);
constexpr Rgb blond = hex(0xF0CC62);
constexpr Rgb platinum = hex(0xF6EBC4);
constexpr Rgb grey = hex(0xA8AEBF);
constexpr Rgb white = hex(0xEEF1F6);
} // namespace hc

namespace iris {
constexpr Rgb brown = hex(0x6A4028);
constexpr Rgb dark = hex(0x3E2C2A);
constexpr Rgb blue = hex(0x3C7FD8);
constexpr Rgb green = hex(0x3F9A5A);
constexpr Rgb hazel = hex(0x9A7030);
constexpr Rgb grey = hex(0x6F8098);
constexpr Rgb amber = hex(0xE8A020);
} // namespace iris

// Hat colours that belong to no nation. The gold also paints the clips on a braided beard and the
// hair of one mohawk, so changing it reaches further than the hats.
constexpr Rgb kGoldHat = hex(0xFFC02E);
constexpr Rgb kSteel = hex(0xB4BED0);
constexpr Rgb kHorn = hex(0xF4E6C4);

// Half-width and half-height of this person's skull, centred on the origin. Parts that hug the
// skull are measured from it, while the ear, the crown, the cowboy hat and others sit at fixed
// multiples of kR. The two stay aligned because the table keeps squash small, from -0.05 to 0.08.
struct Geo {
    double rx, ry;
};

// Strokes the current path and uses it up: cairo_stroke clears the path, so a caller that needs
// the shape again has to build it again. There is no save here, so the colour, width, cap and join
// stay set on the context afterwards.
void inkLine(cairo_t* cr, double width, double alpha = 1) {
    setColor(cr, pal::ink, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Like blob, an outline round the union of the parts, but matt: beards take no gloss.
void matt(cairo_t* cr, const Path& p, Rgb base) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    // The bounds of the path give the gradient its top and bottom, so the shading spans the whole
    // beard whatever its length.
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setColor(cr, pal::ink);
    // A stroke is centred on its path, so twice the width puts kOutline outside the shape. The
    // fill below then covers the inner half, together with the lines where the parts overlap,
    // which leaves one outline round the union. Filling first would leave those inner lines
    // visible.
    cairo_set_line_width(cr, kOutline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The stroke cleared the path, so it is built a second time for the fill.
    cairo_new_path(cr);
    p(cr);
    setVGradient(cr, base, y0, y1);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Arc of the ellipse rx, ry around the origin, from angle a0 to a1 (increasing, clockwise on screen).
void ellipseArc(cairo_t* cr, double rx, double ry, double a0, double a1) {
    // The restore undoes the scale but not the path, whose points were already transformed when
    // added. A later stroke therefore has the same width all round instead of being stretched with
    // the ellipse. If the path has a current point, cairo_arc first draws a line from it to the
    // start of the arc, so callers either begin a sub-path or arrive exactly at that start.
    cairo_save(cr);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
}

// The angle of the point on the front (left) side of an ellipse of height ry at height y.
double frontAngle(double y, double ry) {
    // asin gives the angle on the right side, and subtracting it from pi mirrors it to the left.
    // For y = -ry / 2 it is -30 degrees, so the result is 210 degrees: left and above the centre,
    // as y grows downwards. The clamp turns a y beyond the ellipse into its top or bottom point,
    // where asin would otherwise return NaN.
    return M_PI - std::asin(std::clamp(y / ry, -1.0, 1.0));
}

// The matching angle on the right side, the back of the head. The added 2 pi keeps it at or above
// any result of frontAngle, so an arc between the two runs over the crown: for y = -ry / 2 it goes
// from 210 through 270, the top, to 330 degrees.
double backAngle(double y, double ry) {
    return 2 * M_PI + std::asin(std::clamp(y / ry, -1.0, 1.0));
}

// Adds the skull's outline to the path without painting it. Skin and stubble both use it, so the
// stubble ends where the skin does. The rounded rectangle has the same extent as the ellipse, but
// hair, beards and helmets follow the ellipse whatever the Square flag says, so it suits a bare
// head.
void headPath(cairo_t* cr, const Person& p, const Geo& g, double grow = 0) {
    if (p.extras & Square) {
        roundRect(cr, -g.rx - grow, -g.ry - grow, 2 * (g.rx + grow), 2 * (g.ry + grow), kR * 0.5);
    } else {
        ellipse(cr, 0, 0, g.rx + grow, g.ry + grow);
    }
}

// From the temple back to the front of the forehead: scallops (round) or points (zigzag).
void fringe(cairo_t* cr, double x0, double y0, double x1, double y1, int n, double depth, bool pointed) {
    // Continues a path that already stands at (x0, y0). The line to (x1, y1) is cut into n equal
    // steps, each dipping by depth at its middle and coming back to the line at its end; with n =
    // 2 the dips lie at 1/4 and 3/4. The sine lifts the line by up to 2.5 in the middle and
    // vanishes at the end, so the last point lands on (x1, y1).
    for (int i = 1; i <= n; ++i) {
        double t0 = double(i - 1) / n, t1 = double(i) / n, tm = (t0 + t1) / 2;
        double ex = x0 + (x1 - x0) * t1, ey = y0 + (y1 - y0) * t1 - std::sin(t1 * M_PI) * 2.5;
        double mx = x0 + (x1 - x0) * tm, my = y0 + (y1 - y0) * tm - std::sin(tm * M_PI) * 2.5 + depth;
        if (pointed) {
            cairo_line_to(cr, mx, my);
            cairo_line_to(cr, ex, ey);
        } else {
            double sx, sy;
            // The previous step's end is the start of this scallop. Both control points lie at the
            // height of the dip, and a cubic curve only goes about three quarters of the way to
            // them, so scallops hang less deep than points of the same depth.
            cairo_get_current_point(cr, &sx, &sy);
            cairo_curve_to(cr, sx + (mx - sx) * 0.5, my, mx + (ex - mx) * 0.5, my, ex, ey);
        }
    }
}

// The hair over the skull: an arc of the head from the front of the forehead over the top to the
// nape, then the hairline back along the sideburn and the fringe.
void hairCap(cairo_t* cr, const Geo& g, double frontY, double templeY, int bumps, double depth, bool pointed,
             double grow = 1.4) {
    // A little larger than the skull, so the hair covers the outline of the head rather than
    // running alongside it.
    double rx = g.rx + grow, ry = g.ry + grow;
    // 0.95 radians is about 54 degrees below the horizontal at the back, which is the nape. Adding
    // 2 pi in the call below makes the end angle larger than the start, so the arc is drawn
    // clockwise over the crown.
    double af = frontAngle(frontY, ry), ab = 0.95;
    cairo_new_sub_path(cr);
    ellipseArc(cr, rx, ry, af, ab + 2 * M_PI);
    // From the nape forward below the ear, then up the sideburn to the temple. These points are
    // fixed multiples of kR because the ear is placed that way too; person() paints the ear later
    // over part of this edge.
    cairo_line_to(cr, 0.66 * kR, 0.26 * kR);
    cairo_line_to(cr, 0.37 * kR, 0.16 * kR);
    cairo_line_to(cr, 0.31 * kR, templeY + 0.06 * kR);
    cairo_curve_to(cr, 0.3 * kR, templeY - 0.02 * kR, 0.26 * kR, templeY - 0.04 * kR, 0.2 * kR, templeY);
    // Starts where the curve above ended and finishes where the arc began: ry * sin(af) equals
    // frontY as long as frontY lies within the ellipse. The closing line therefore has no length,
    // and no stray edge shows at the forehead.
    fringe(cr, 0.2 * kR, templeY, rx * std::cos(af), frontY, bumps, depth, pointed);
    cairo_close_path(cr);
}

// Runs before the skull is painted, so the skin covers the inner part and only what sticks out
// beyond the head remains visible. Styles with nothing at the back fall through to the default and
// draw nothing.
void hairBehind(cairo_t* cr, const Person& p, const Geo& g) {
    Rgb c = p.hairColour;
    switch (p.hair) {
    case Hair::Long:
        shape(
            cr,
            [&](cairo_t* k) {
                cairo_new_sub_path(k);
                // The outer edge is measured from g.rx, so the hair still stands out from a
                // widened head. The closing line from 0.25 kR back up to the crown runs under the
                // skull and is hidden by the skin.
                cairo_move_to(k, 0.1 * kR, -g.ry);
                cairo_curve_to(k, 0.9 * kR, -g.ry - 2, g.rx + 5, -0.4 * kR, g.rx + 4, 0.35 * kR);
                cairo_curve_to(k, g.rx + 3.5, 0.75 * kR, 0.95 * kR, 1.12 * kR, 0.62 * kR, 1.1 * kR);
                cairo_curve_to(k, 0.35 * kR, 1.08 * kR, 0.3 * kR, 0.8 * kR, 0.25 * kR, 0.5 * kR);
                cairo_close_path(k);
            },
            c);
        break;
    case Hair::Ponytail:
        shape(
            cr,
            [&](cairo_t* k) {
                cairo_new_sub_path(k);
                // The tail begins close to where hairTop later lays the tie, at 0.62 kR, -0.78 kR.
                // If one of them moves, the other has to follow.
                cairo_move_to(k, 0.62 * kR, -0.72 * kR);
                cairo_curve_to(k, 1.3 * kR, -0.8 * kR, 1.42 * kR, -0.05 * kR, 1.28 * kR, 0.45 * kR);
                cairo_curve_to(k, 1.2 * kR, 0.78 * kR, 1.0 * kR, 0.95 * kR, 0.98 * kR, 0.62 * kR);
                cairo_curve_to(k, 1.08 * kR, 0.2 * kR, 0.9 * kR, -0.2 * kR, 0.7 * kR, -0.35 * kR);
                cairo_close_path(k);
            },
            c);
        break;
    default:
        break;
    }
}

// Painted over the skull and the beard but before the ear and the hat, which cover parts of it.
// There is no default label, so a compiler that checks switches over enums can report a style that
// has no case.
void hairTop(cairo_t* cr, const Person& p, const Geo& g) {
    Rgb c = p.hairColour;
    // Returns a path function that remembers the numbers of a style. They are captured by value
    // because this call has ended by the time the path is drawn; g is a reference to the caller's
    // Geo, which outlives the drawing.
    auto cap = [&](double frontY, double templeY, int bumps, double depth, bool pointed) {
        return [=, &g](cairo_t* k) { hairCap(k, g, frontY, templeY, bumps, depth, pointed); };
    };
    switch (p.hair) {
    case Hair::None:
        break;
    // The hairline heights are negative because y grows downwards, so a value nearer zero means
    // hair further down the forehead: Fringe at -0.3 kR hangs lower than Crop at -0.42 kR, and
    // Quiff, Bun, Ponytail and Buzz leave the most forehead at -0.5 kR.
    case Hair::Crop:
        blob(cr, cap(-0.42 * kR, -0.34 * kR, 3, 1.6, false), c);
        break;
    case Hair::Fringe:
        blob(cr, cap(-0.3 * kR, -0.26 * kR, 5, 3.2, true), c);
        break;
    case Hair::Long:
        blob(cr, cap(-0.36 * kR, -0.3 * kR, 2, 3.5, false), c);
        break;
    case Hair::Quiff:
        blob(
            cr,
            [&](cairo_t* k) {
                // The tilted ellipse over the forehead goes into the same path as the cap, so both
                // are outlined as one mass. The save and restore keep its translation and rotation
                // from reaching whatever is drawn next.
                hairCap(k, g, -0.5 * kR, -0.38 * kR, 2, 1.2, false);
                cairo_save(k);
                cairo_translate(k, -0.5 * kR, -0.86 * kR);
                cairo_rotate(k, -0.4);
                ellipse(k, 0, 0, 0.5 * kR, 0.3 * kR);
                cairo_restore(k);
            },
            c);
        break;
    case Hair::Spiky:
        blob(
            cr,
            [&](cairo_t* k) {
                hairCap(k, g, -0.44 * kR, -0.34 * kR, 3, 1.5, true);
                for (int i = 0; i < 6; ++i) {
                    // Six spikes spread from 1.12 pi to 1.87 pi, about 202 to 337 degrees, which
                    // is front to back over the crown. The abs term makes the middle ones longest:
                    // the inner two reach 8.05 beyond g.ry and the outer two 6.25. The bases lie
                    // at 0.9 of the radius, under the edge of the cap, so no gap opens between
                    // spike and hair.
                    double a = M_PI * (1.12 + i * 0.15);
                    double r0 = g.ry * 0.9, r1 = g.ry + 8.5 - std::abs(i - 2.5) * 0.9;
                    cairo_new_sub_path(k);
                    cairo_move_to(k, r0 * std::cos(a - 0.17), r0 * std::sin(a - 0.17));
                    cairo_line_to(k, r1 * std::cos(a + 0.04), r1 * std::sin(a + 0.04));
                    cairo_line_to(k, r0 * std::cos(a + 0.17), r0 * std::sin(a + 0.17));
                    cairo_close_path(k);
                }
            },
            c);
        break;
    case Hair::Afro:
        blob(
            cr,
            [&](cairo_t* k) {
                hairCap(k, g, -0.46 * kR, -0.36 * kR, 2, 1, false, 2.5);
                for (int i = 0; i < 9; ++i) {
                    // Nine circles from about 194 degrees at the front to 389 at the back, which
                    // is 29 degrees below the horizontal, behind the ear. Neighbours are roughly
                    // 0.42 kR apart and each is 0.6 kR across, so they overlap and the outline
                    // becomes an unbroken row of bumps.
                    double a = M_PI * (1.08 + i * 0.135);
                    circle(k, (g.rx + 1) * std::cos(a), (g.ry + 1) * std::sin(a), 0.3 * kR);
                }
            },
            c);
        break;
    case Hair::Curly:
        blob(
            cr,
            [&](cairo_t* k) {
                hairCap(k, g, -0.42 * kR, -0.34 * kR, 4, 2.2, false);
                for (int i = 0; i < 8; ++i) {
                    // Smaller circles than those of the afro, centred 1 inside the edge of the
                    // skull. The cap fills the space between them, and their outer halves shape
                    // the outline.
                    double a = M_PI * (1.1 + i * 0.14);
                    circle(k, (g.rx - 1) * std::cos(a), (g.ry - 1) * std::sin(a), 0.21 * kR);
                }
            },
            c);
        break;
    case Hair::Ponytail:
    case Hair::Bun:
        blob(
            cr,
            [&](cairo_t* k) {
                // Both styles share a cap with a high, nearly smooth hairline. The bun belongs to
                // this path, so it merges with the cap into one outline.
                hairCap(k, g, -0.5 * kR, -0.4 * kR, 1, 0.5, false);
                if (p.hair == Hair::Bun) {
                    circle(k, 0.42 * kR, -1.0 * kR, 0.32 * kR);
                }
            },
            c);
        // The tie has its own colour, so it is laid on top of the finished cap instead of being
        // added to its path.
        if (p.hair == Hair::Ponytail) {
            flat(
                cr, [](cairo_t* k) { roundRect(k, 0.62 * kR, -0.78 * kR, 5, 7, 2); }, pal::pink, kInner);
        }
        break;
    case Hair::Mohawk:
        // Shaved sides in the hair's shade, then the crest.
        cairo_save(cr);
        cairo_new_path(cr);
        // A grow of 0 keeps the shaved area flat on the skull, and it is filled without an
        // outline, so it looks like a shade of the skin and not like a layer of hair.
        hairCap(cr, g, -0.46 * kR, -0.36 * kR, 1, 0, false, 0);
        setColor(cr, mix(c, p.skin, 0.62));
        cairo_fill(cr);
        cairo_restore(cr);
        blob(
            cr,
            [&](cairo_t* k) {
                cairo_new_sub_path(k);
                const int n = 6;
                for (int i = 0; i <= n; ++i) {
                    // The crest is one zigzag from 1.18 pi to 1.84 pi. A turn goes out to a tip
                    // and back to the base at a + 0.11 pi, which is the next turn's a, so
                    // neighbouring spikes share a base point. The tip sits at 0.09 pi, past the
                    // middle of the step, which makes the spikes lean backwards. The turn with i
                    // equal to n adds nothing.
                    double a = M_PI * (1.18 + i * 0.11);
                    double r0 = g.ry * 0.86;
                    if (i == 0) {
                        cairo_move_to(k, r0 * std::cos(a), r0 * std::sin(a));
                    }
                    if (i < n) {
                        // The middle spikes reach 10.3 beyond g.ry and the outermost 7.5, so the
                        // crest falls off towards the brow and the nape.
                        double am = a + M_PI * 0.09, r1 = g.ry + 11 - std::abs(i - 2.5) * 1.4;
                        cairo_line_to(k, r1 * std::cos(am), r1 * std::sin(am));
                        cairo_line_to(k, r0 * std::cos(a + M_PI * 0.11), r0 * std::sin(a + M_PI * 0.11));
                    }
                }
                cairo_close_path(k);
            },
            c);
        break;
    case Hair::Buzz:
        // The hair colour is mixed with the skin so that the scalp seems to show through. With one
        // bump of depth 0 the hairline is a single smooth, slightly arched curve.
        shape(cr, cap(-0.5 * kR, -0.4 * kR, 1, 0, false), mix(c, p.skin, 0.45), kInner, false);
        break;
    case Hair::Horseshoe:
        // A band round the back of the head at ear height; the crown stays bare.
        matt(
            cr,
            [&](cairo_t* k) {
                cairo_new_sub_path(k);
                double rx = g.rx + 1.4, ry = g.ry + 1.4;
                cairo_move_to(k, 0.3 * kR, -0.3 * kR);
                // The curve ends at the point of the ellipse for -0.5 radians, which is exactly
                // where the arc begins, so the two join without an extra line. The arc then runs
                // from about 29 degrees above the horizontal to 54 below it, down the back of the
                // head.
                cairo_curve_to(k, 0.5 * kR, -0.5 * kR, 0.8 * kR, -0.56 * kR, rx * std::cos(-0.5),
                               ry * std::sin(-0.5));
                ellipseArc(k, rx, ry, -0.5, 0.95);
                cairo_curve_to(k, 0.72 * kR, 0.4 * kR, 0.76 * kR, 0.0, 0.66 * kR, -0.2 * kR);
                cairo_curve_to(k, 0.58 * kR, -0.32 * kR, 0.42 * kR, -0.2 * kR, 0.36 * kR, 0.1 * kR);
                cairo_close_path(k);
            },
            c);
        break;
    }
}

// The beard's region: the jaw from the sideburn round the chin, up to the moustache line.
void beardPath(cairo_t* cr, const Geo& g, double bulge, double drop) {
    // bulge widens the beard on both sides and lowers it by 1.6 times as much, while drop only
    // lowers it. Long, with 3 and 9, is 3 wider than the skull on each side and hangs 13.8 below
    // it; Short, with 0.8 and 0, hangs 1.28 below.
    double rx = g.rx + bulge, ry = g.ry + bulge * 1.6 + drop;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.36 * kR, 0.0);
    cairo_curve_to(cr, 0.6 * kR, 0.22 * kR, rx * std::cos(0.45), ry * std::sin(0.45) * 0.9,
                   rx * std::cos(0.6), ry * std::sin(0.6));
    // From 0.6 to 2.66 radians, about 34 to 152 degrees. As y grows downwards this is the
    // underside of the ellipse, from the jaw below the ear round the chin to the front cheek. The
    // curve before it ends at the 0.6 point, so nothing needs joining.
    ellipseArc(cr, rx, ry, 0.6, 2.66);
    // Up to the moustache line under the nose, then along the cheek, leaving the blush bare.
    cairo_curve_to(cr, -0.74 * kR, 0.44 * kR, -0.52 * kR, 0.4 * kR, -0.34 * kR, 0.42 * kR);
    cairo_curve_to(cr, -0.16 * kR, 0.44 * kR, 0.0, 0.62 * kR, 0.16 * kR, 0.56 * kR);
    cairo_curve_to(cr, 0.3 * kR, 0.46 * kR, 0.32 * kR, 0.16 * kR, 0.36 * kR, 0.0);
    cairo_close_path(cr);
}

// Runs right after the skin, so the top hair, the ear, the nose and the mouth are all painted over
// the beard. Moustache and Handlebar have no part down here and take the default.
void beardUnder(cairo_t* cr, const Person& p, const Geo& g) {
    Rgb c = p.hairColour;
    switch (p.beard) {
    case Beard::Stubble: {
        // Stubble is a tint on the skin and not a layer of hair: it has no outline, and an alpha
        // of 0.28 lets the skin show through. The clip to the skull stops the tint from spilling
        // past the jaw, and the restore lifts it again.
        cairo_save(cr);
        cairo_new_path(cr);
        headPath(cr, p, g);
        cairo_clip(cr);
        cairo_new_path(cr);
        beardPath(cr, g, 0, 0);
        setColor(cr, c, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    }
    case Beard::Short:
        matt(
            cr, [&](cairo_t* k) { beardPath(k, g, 0.8, 0); }, c);
        break;
    case Beard::Full:
        matt(
            cr, [&](cairo_t* k) { beardPath(k, g, 1.6, 0.8); }, c);
        break;
    case Beard::Long:
        matt(
            cr, [&](cairo_t* k) { beardPath(k, g, 3, 9); }, c);
        break;
    case Beard::Braided:
        matt(
            cr,
            [&](cairo_t* k) {
                beardPath(k, g, 2.5, 3);
                // The two braids start at 0.95 kR, up in the beard, and end at 1.45 kR. Sharing a
                // path with the beard lets matt() hide the lines where they grow out of it.
                roundRect(k, -0.62 * kR, 0.95 * kR, 0.24 * kR, 0.5 * kR, 3);
                roundRect(k, -0.2 * kR, 0.95 * kR, 0.24 * kR, 0.5 * kR, 3);
            },
            c);
        // The two x values have to match the left edges of the braids above. Each braid gets three
        // slanted strands, at 1.04, 1.18 and 1.32 kR, and a clip at 1.38 kR near its end that is
        // 0.5 wider on either side, so it seems to grip the hair.
        for (double x : {-0.62 * kR, -0.2 * kR}) {
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                double y = 1.04 * kR + i * 0.14 * kR;
                cairo_move_to(cr, x + 1.2, y);
                cairo_line_to(cr, x + 0.24 * kR - 1.2, y + 1.5);
                inkLine(cr, 1, 0.6);
            }
            flat(
                cr, [x](cairo_t* k) { roundRect(k, x - 0.5, 1.38 * kR, 0.24 * kR + 1, 3, 1.2); }, kGoldHat,
                kFine);
        }
        break;
    case Beard::Goatee:
        // On the chin under the lip, inside the head's outline.
        matt(
            cr,
            [](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, -0.5 * kR, 0.8 * kR);
                cairo_curve_to(k, -0.4 * kR, 0.74 * kR, -0.22 * kR, 0.74 * kR, -0.12 * kR, 0.8 * kR);
                cairo_curve_to(k, -0.16 * kR, 0.92 * kR, -0.26 * kR, 1.02 * kR, -0.32 * kR, 1.04 * kR);
                cairo_curve_to(k, -0.4 * kR, 0.98 * kR, -0.48 * kR, 0.9 * kR, -0.5 * kR, 0.8 * kR);
                cairo_close_path(k);
            },
            c);
        break;
    default:
        break;
    }
}

// Runs after the mouth, so the hair lies over the upper lip. Full, Long and Braided beards get the
// plain form as well, because beardPath stops below the nose and leaves the lip bare.
void moustache(cairo_t* cr, const Person& p, const FaceLayout& f) {
    if (p.beard != Beard::Moustache && p.beard != Beard::Handlebar && p.beard != Beard::Full &&
        p.beard != Beard::Long && p.beard != Beard::Braided) {
        return;
    }
    bool big = p.beard == Beard::Handlebar;
    // Placed from the mouth's layout, so it moves and scales with the mouth. w is half the width:
    // a mouth 20 wide gives 10, or 12.4 for the handlebar, whose curled ends swell out a little
    // further still.
    double cx = f.mouthX + 0.5, cy = f.mouthY - f.mouthH * 0.55, w = f.mouthW * (big ? 0.62 : 0.5);
    shape(
        cr,
        [=](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, cx, cy - 2.2);
            cairo_curve_to(k, cx - w * 0.5, cy - 3.6, cx - w * 0.9, cy - 1.5, cx - w,
                           cy + (big ? -2.5 : 1.5));
            // The handlebar's side point lies 2.5 above cy, where the plain form ends 1.5 below
            // it. This extra curve swings outwards and brings the edge back down to the underside,
            // which makes the curled tip; the branch further down mirrors it on the other side.
            if (big) {
                cairo_curve_to(k, cx - w * 1.2, cy - 3.5, cx - w * 1.25, cy + 1, cx - w * 0.95, cy + 1.8);
            }
            cairo_curve_to(k, cx - w * 0.6, cy + 2.4, cx - w * 0.2, cy + 1.6, cx, cy + 0.6);
            cairo_curve_to(k, cx + w * 0.2, cy + 1.6, cx + w * 0.6, cy + 2.4, cx + w * 0.95, cy + 1.8);
            if (big) {
                cairo_curve_to(k, cx + w * 1.25, cy + 1, cx + w * 1.2, cy - 3.5, cx + w, cy - 2.5);
            } else {
                cairo_line_to(k, cx + w, cy + 1.5);
            }
            cairo_curve_to(k, cx + w * 0.9, cy - 1.5, cx + w * 0.5, cy - 3.6, cx, cy - 2.2);
            cairo_close_path(k);
        },
        p.hairColour, kInner, false);
}

// Outline of a helmet shell: the dome down to the brow at the front and behind the ear at the back.
void shellPath(cairo_t* cr, const Geo& g, double grow, double frontY) {
    double rx = g.rx + grow, ry = g.ry + grow;
    // 0.72 radians is about 41 degrees below the horizontal at the back. hairCap goes on to 0.95,
    // so some hair shows at the nape below the helmet.
    double af = frontAngle(frontY, ry), ab = 0.72;
    cairo_new_sub_path(cr);
    ellipseArc(cr, rx, ry, af, ab + 2 * M_PI);
    cairo_curve_to(cr, 0.74 * kR, 0.3 * kR, 0.72 * kR, -0.06 * kR, 0.48 * kR, -0.24 * kR);
    cairo_curve_to(cr, 0.2 * kR, -0.44 * kR, -0.5 * kR, frontY - 0.06 * kR, rx * std::cos(af), frontY);
    cairo_close_path(cr);
}

// The lower edge of shellPath as an open path, from back to front, so that the rim can be stroked
// by itself. The angle 0.72 and both curves repeat the numbers used there; changing them in one
// place only would pull the rim away from the edge of the shell.
void shellRim(cairo_t* cr, const Geo& g, double grow, double frontY) {
    double rx = g.rx + grow, ry = g.ry + grow, af = frontAngle(frontY, ry);
    cairo_move_to(cr, rx * std::cos(0.72), ry * std::sin(0.72));
    cairo_curve_to(cr, 0.74 * kR, 0.3 * kR, 0.72 * kR, -0.06 * kR, 0.48 * kR, -0.24 * kR);
    cairo_curve_to(cr, 0.2 * kR, -0.44 * kR, -0.5 * kR, frontY - 0.06 * kR, rx * std::cos(af), frontY);
}

// Paints the shell's fill first, then the stripe and the rim clipped to the shell, and finally the
// vents, the outline and the gloss with the clip lifted. frontY is the height of the brow edge,
// which the goalie mask sets lower than the other helmets.
void helmet(cairo_t* cr, const Geo& g, Rgb base, Rgb stripe, double frontY = -0.4 * kR) {
    const double grow = 1.8;
    auto path = [&](cairo_t* k) { shellPath(k, g, grow, frontY); };
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setVGradient(cr, base, y0, y1);
    // The preserved path goes straight into the clip. Until the matching restore, nothing can be
    // painted outside the shell, so the wide strokes below need no exact ends.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Centre stripe over the crown, inked at its edges.
    cairo_new_path(cr);
    ellipseArc(cr, g.rx * 0.72, g.ry * 0.72, M_PI * 1.12, M_PI * 1.95);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 6.4);
    cairo_stroke_preserve(cr);
    setColor(cr, stripe);
    cairo_set_line_width(cr, 4.2);
    cairo_stroke(cr);
    // The rim along the lower edge, a shade darker.
    cairo_new_path(cr);
    shellRim(cr, g, grow, frontY);
    setColor(cr, darker(base, 0.22));
    // The stroke is centred on the lower edge and the clip cuts its outer half, so 2.75 of the rim
    // remains inside the shell.
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    shellRim(cr, g, grow, frontY);
    setColor(cr, pal::ink, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_translate(cr, 0, -2.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Two vents at the back.
    for (int i = 0; i < 2; ++i) {
        // The transform is dropped before the fill, but the path keeps the place and angle it was
        // built with. The second vent lies further back and lower and is turned more, so the pair
        // follows the curve of the shell.
        cairo_save(cr);
        cairo_translate(cr, (0.58 + i * 0.16) * kR, (-0.62 + i * 0.2) * kR);
        cairo_rotate(cr, 0.8 + i * 0.3);
        cairo_new_path(cr);
        roundRect(cr, -3, -1.2, 6, 2.4, 1.2);
        cairo_restore(cr);
        setColor(cr, darker(base, 0.5));
        cairo_fill(cr);
    }
    // Stroked after the restore, since the clip would otherwise cut off the outer half of the
    // outline. It also covers the ends of the stripe and the rim.
    cairo_new_path(cr);
    path(cr);
    inkLine(cr, kOutline);
    glossOn(cr, path);
}

// The extra 1.8 and the default frontY are the same as in helmet(), so the front of the visor
// meets the edge of the shell; the values have to change together. person() calls this after the
// face, which stays visible through a fill of 0.45 alpha.
void visor(cairo_t* cr, const Geo& g, double frontY = -0.4 * kR) {
    double rx = g.rx + 1.8, ry = g.ry + 1.8, af = frontAngle(frontY, ry);
    double fx = rx * std::cos(af);
    auto path = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, fx + 0.5, frontY);
        cairo_curve_to(k, -0.5 * kR, frontY - 0.06 * kR, -0.1 * kR, frontY - 0.04 * kR, 0.1 * kR, frontY);
        cairo_curve_to(k, 0.06 * kR, frontY + 0.12 * kR, 0.02 * kR, frontY + 0.2 * kR, -0.04 * kR,
                       frontY + 0.22 * kR);
        cairo_curve_to(k, -0.4 * kR, frontY + 0.26 * kR, -0.8 * kR, frontY + 0.24 * kR, fx - 1.8,
                       frontY + 0.2 * kR);
        cairo_close_path(k);
    };
    cairo_new_path(cr);
    path(cr);
    setColor(cr, hex(0xBFE8FF), 0.45);
    cairo_fill_preserve(cr);
    inkLine(cr, kInner);
    cairo_new_path(cr);
    cairo_move_to(cr, fx + 5, frontY + 2.2);
    cairo_line_to(cr, -0.3 * kR, frontY + 1.8);
    setColor(cr, pal::white, 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// A band over the head clipped to the head's silhouette, with that silhouette's outline kept.
void band(cairo_t* cr, const Geo& g, const Path& bandPath, Rgb c, Rgb stripe, bool striped) {
    auto head = [&](cairo_t* k) { ellipse(k, 0, 0, g.rx + 1.5, g.ry + 1.5); };
    cairo_save(cr);
    cairo_new_path(cr);
    head(cr);
    // With the head as the clip, a band path may run past both sides of the head and still end at
    // its silhouette.
    cairo_clip(cr);
    cairo_new_path(cr);
    bandPath(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setVGradient(cr, c, y0, y1);
    cairo_fill_preserve(cr);
    if (striped) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - 2, (y0 + y1) / 2 - 1.5);
        cairo_line_to(cr, x1 + 2, (y0 + y1) / 2 + 1.5);
        setColor(cr, stripe);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    inkLine(cr, kInner);
    cairo_restore(cr);
    // The fill above covered the head's outline, so the roles are swapped: the band becomes the
    // clip and the head is stroked. The outline comes back where the band lies and is left alone
    // elsewhere.
    cairo_save(cr);
    cairo_new_path(cr);
    bandPath(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    head(cr);
    inkLine(cr, kOutline);
    cairo_restore(cr);
}

// Built from back to front: the pom-pom, the knitted cap with its stripe, then the cuff over the
// cap's lower edge. The stripe and the ribs are each clipped to the part they decorate, so their
// lines can overshoot it.
void beanie(cairo_t* cr, const Geo& g, Rgb c, Rgb stripe) {
    double rx = g.rx + 1.2, ry = g.ry + 1.2;
    // Heights of the lower edge at the front and the back. The front is higher by 0.2 kR, so the
    // hat sits tilted backwards; the cuff and its ribs follow the same slope.
    double fy = -0.44 * kR, by = -0.24 * kR;
    // Pom-pom behind the crown.
    blob(
        cr,
        [&](cairo_t* k) {
            // Seven overlapping circles on a ring of radius 3 form the fluffy edge. They are
            // centred 4 above the cap, which is painted next and covers their lower part.
            for (int i = 0; i < 7; ++i) {
                double a = i * 2 * M_PI / 7;
                circle(k, 0.2 * kR + 3 * std::cos(a), -ry - 4 + 3 * std::sin(a), 3.2);
            }
        },
        stripe);
    auto cap = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        ellipseArc(k, rx, ry, frontAngle(fy, ry), backAngle(by, ry));
        cairo_close_path(k);
    };
    shape(cr, cap, c);
    cairo_save(cr);
    cairo_new_path(cr);
    cap(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -rx, -0.72 * kR);
    cairo_line_to(cr, rx, -0.5 * kR);
    setColor(cr, pal::ink, 0.8);
    cairo_set_line_width(cr, 5.6);
    // The ink is 5.6 wide and the stripe on it 3.8, which leaves a line of 0.9 on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, stripe);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The folded cuff, ribbed, wider than the head.
    auto cuff = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -rx - 2.2, fy - 1);
        cairo_line_to(k, rx + 2.2, by - 1);
        cairo_line_to(k, rx + 1.8, by + 0.24 * kR);
        cairo_line_to(k, -rx - 1.6, fy + 0.22 * kR);
        cairo_close_path(k);
    };
    shape(cr, cuff, darker(c, 0.08), kOutline, false);
    cairo_save(cr);
    cairo_new_path(cr);
    cuff(cr);
    cairo_clip(cr);
    for (double x = -rx; x < rx + 2; x += 3.6) {
        // t is the position across the hat from 0 to 1, and y follows the slope of the cuff: at
        // the middle, t = 0.5, a rib starts at -0.34 kR, halfway between fy and by.
        double t = (x + rx) / (2 * rx), y = fy + (by - fy) * t;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 0.4, y + 0.24 * kR);
        setColor(cr, darker(c, 0.3), 0.7);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The bill decides the order of painting. Worn forwards it is laid over the dome; worn backwards
// it is mirrored and painted first, so that the dome covers its root.
void cap(cairo_t* cr, const Geo& g, Rgb c, Rgb bill, bool backwards) {
    double rx = g.rx + 1, ry = g.ry + 1, fy = -0.38 * kR, by = -0.3 * kR;
    // Factor on every x of the bill: 1 points it to the left, where the face looks, and -1 mirrors
    // it to the back. The heights are the same in both cases.
    double s = backwards ? -1 : 1;
    auto billPath = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, s * -0.5 * kR, -0.42 * kR);
        cairo_curve_to(k, s * -0.95 * kR, -0.58 * kR, s * -1.45 * kR, -0.5 * kR, s * -1.5 * kR, -0.37 * kR);
        cairo_curve_to(k, s * -1.45 * kR, -0.26 * kR, s * -0.9 * kR, -0.26 * kR, s * -0.45 * kR, -0.3 * kR);
        cairo_close_path(k);
    };
    if (backwards) {
        shape(cr, billPath, bill);
    }
    auto dome = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        ellipseArc(k, rx, ry, frontAngle(fy, ry), backAngle(by, ry));
        cairo_close_path(k);
    };
    shape(cr, dome, c);
    cairo_save(cr);
    cairo_new_path(cr);
    dome(cr);
    cairo_clip(cr);
    // Two seams leave the button and bow out to either side. x scales the control point and the
    // end, so the front seam reaches -0.49 kR and the back one 0.42 kR.
    for (double x : {-0.35 * kR, 0.3 * kR}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.02 * kR, -ry);
        cairo_curve_to(cr, x, -0.9 * kR, x * 1.3, -0.6 * kR, x * 1.4, -0.3 * kR);
        setColor(cr, darker(c, 0.35), 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    flat(
        cr, [&](cairo_t* k) { ellipse(k, 0.02 * kR, -ry + 0.5, 2.6, 1.6); }, bill, kFine);
    if (!backwards) {
        shape(cr, billPath, bill);
    }
}

// The tall crown comes first, then the ribbon, then the brim, which hides the lower ends of both.
// Everything is a fixed multiple of kR and no Geo is passed, so the hat keeps its size on a wide
// or narrow head.
void cowboyHat(cairo_t* cr, Rgb felt, Rgb bandColour) {
    shape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -0.66 * kR, -0.55 * kR);
            cairo_curve_to(k, -0.7 * kR, -0.95 * kR, -0.66 * kR, -1.3 * kR, -0.5 * kR, -1.42 * kR);
            cairo_curve_to(k, -0.3 * kR, -1.46 * kR, -0.2 * kR, -1.28 * kR, 0.02 * kR, -1.3 * kR);
            cairo_curve_to(k, 0.26 * kR, -1.32 * kR, 0.36 * kR, -1.5 * kR, 0.56 * kR, -1.4 * kR);
            cairo_curve_to(k, 0.7 * kR, -1.25 * kR, 0.72 * kR, -0.9 * kR, 0.66 * kR, -0.5 * kR);
            cairo_close_path(k);
        },
        felt);
    flat(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -0.68 * kR, -0.86 * kR);
            cairo_line_to(k, 0.7 * kR, -0.8 * kR);
            cairo_line_to(k, 0.7 * kR, -0.6 * kR);
            cairo_line_to(k, -0.68 * kR, -0.64 * kR);
            cairo_close_path(k);
        },
        bandColour, kInner);
    shape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -1.45 * kR, -0.78 * kR);
            cairo_curve_to(k, -1.2 * kR, -0.5 * kR, 1.1 * kR, -0.42 * kR, 1.4 * kR, -0.7 * kR);
            cairo_curve_to(k, 1.5 * kR, -0.5 * kR, 1.1 * kR, -0.28 * kR, 0.02 * kR, -0.3 * kR);
            cairo_curve_to(k, -1.1 * kR, -0.32 * kR, -1.55 * kR, -0.52 * kR, -1.45 * kR, -0.78 * kR);
            cairo_close_path(k);
        },
        darker(felt, 0.06));
}

// A flat ellipse slightly wider than the head and turned by 0.18 radians, about 10 degrees. A
// positive angle is clockwise on screen, so the beret droops towards the back. The stalk is added
// afterwards in the same colour.
void beret(cairo_t* cr, Rgb c) {
    shape(
        cr,
        [](cairo_t* k) {
            cairo_save(k);
            cairo_translate(k, 0.12 * kR, -0.74 * kR);
            cairo_rotate(k, 0.18);
            ellipse(k, 0, 0, 1.05 * kR, 0.36 * kR);
            cairo_restore(k);
        },
        c);
    flat(
        cr, [](cairo_t* k) { roundRect(k, 0.1 * kR, -1.16 * kR, 3, 4.5, 1.4); }, c, kInner);
}

// The nesting doll's headscarf: everything but the face, knotted under the chin.
void scarfBack(cairo_t* cr, const Geo& g, Rgb c, Rgb flower) {
    // A full silhouette 3 larger than the skull, painted before anything else. No hole is cut for
    // the face: faceOpening() later paints the skin on top of the cloth. The ends of the knot
    // share the path, so they merge with the scarf.
    shape(
        cr,
        [&](cairo_t* k) {
            ellipse(k, 0.04 * kR, 0, g.rx + 3, g.ry + 3);
            cairo_new_sub_path(k);
            cairo_move_to(k, -0.3 * kR, 0.9 * kR);
            cairo_line_to(k, -0.62 * kR, 1.3 * kR);
            cairo_line_to(k, -0.1 * kR, 1.2 * kR);
            cairo_line_to(k, 0.24 * kR, 1.34 * kR);
            cairo_line_to(k, 0.1 * kR, 0.88 * kR);
            cairo_close_path(k);
        },
        c);
    // A flower at the back and a row of dots.
    double fx = 0.56 * kR, fy = -0.3 * kR;
    cairo_new_path(cr);
    // Five petals at steps of 72 degrees, the first pointing up. Their centres are about 4.7 apart
    // and each is 5.6 across, so they overlap, and stroking the circles whole draws the edges
    // between petals. The white centre then covers the point where they meet.
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        circle(cr, fx + 4 * std::cos(a), fy + 4 * std::sin(a), 2.8);
    }
    setColor(cr, flower);
    cairo_fill_preserve(cr);
    inkLine(cr, kFine);
    flat(
        cr, [=](cairo_t* k) { circle(k, fx, fy, 2.2); }, pal::white, kFine);
    for (int i = 0; i < 5; ++i) {
        // The dots run from 216 to about 310 degrees, over the crown, and lie 1.5 inside the
        // skull's ellipse, which is well within the cloth.
        double a = M_PI * (1.2 + i * 0.13);
        flat(
            cr, [&](cairo_t* k) { circle(k, (g.rx - 1.5) * std::cos(a), (g.ry - 1.5) * std::sin(a), 1.3); },
            pal::white, 0);
    }
}

// Takes the place of the skull when a scarf is worn. The ellipse lies left of the centre, because
// the face looks that way. person() repeats the same four numbers to clip and outline the hair
// inside it, so all three have to change together.
void faceOpening(cairo_t* cr, Rgb skin) {
    shape(
        cr, [](cairo_t* k) { ellipse(k, -0.28 * kR, 0.14 * kR, 0.8 * kR, 0.76 * kR); }, skin, kInner);
}

// Called after the face is finished, so the shell must leave the face uncovered. The radius is
// taken from the height of the skull plus 6, and the same circle is used for the width.
void spaceHelmet(cairo_t* cr, const Geo& g, Rgb shell, Rgb trim) {
    double r = g.ry + 6;
    auto opening = [](cairo_t* k) { ellipse(k, -0.28 * kR, 0.14 * kR, 0.84 * kR, 0.74 * kR); };
    cairo_save(cr);
    // Under the even-odd rule a point inside both the circle and the opening counts as outside,
    // which makes the shell a ring with a hole for the face. The default winding rule could fill
    // the hole as well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shape(
        cr,
        [&](cairo_t* k) {
            circle(k, 0, 0, r);
            opening(k);
        },
        shell);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, 0, 0, r);
    opening(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The clip is the ring again, so the coloured trim along the back of the shell cannot run onto
    // the face.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r - 2.5, M_PI * 1.62, M_PI * 2.3);
    setColor(cr, trim);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A small box with a red and a green light on the side of the shell, about where the ear would
    // be; person() draws no ear with this hat.
    flat(
        cr, [&](cairo_t* k) { roundRect(k, 0.6 * kR, 0.1 * kR, 0.34 * kR, 0.44 * kR, 2.5); }, pal::grey,
        kInner);
    flat(
        cr, [&](cairo_t* k) { circle(k, 0.77 * kR, 0.22 * kR, 1.6); }, pal::red, kFine);
    flat(
        cr, [&](cairo_t* k) { circle(k, 0.77 * kR, 0.42 * kR, 1.6); }, pal::green, kFine);
}

// Uses the same ellipse as the opening in spaceHelmet(), and the two have to stay equal. The tint
// has an alpha of only 0.12, so the face shows through, and the outline runs along the edge of the
// hole. The arc and the dot at the upper left are reflections.
void spaceGlass(cairo_t* cr) {
    cairo_new_path(cr);
    ellipse(cr, -0.28 * kR, 0.14 * kR, 0.84 * kR, 0.74 * kR);
    setColor(cr, hex(0x9FD8FF), 0.12);
    cairo_fill_preserve(cr);
    inkLine(cr, kOutline);
    cairo_new_path(cr);
    cairo_arc(cr, -0.28 * kR, 0.14 * kR, 0.62 * kR, M_PI * 1.08, M_PI * 1.42);
    setColor(cr, pal::white, 0.85);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    circle(cr, -0.72 * kR, -0.28 * kR, 1.4);
    setColor(cr, pal::white, 0.9);
    cairo_fill(cr);
}

void horns(cairo_t* cr, Rgb horn) {
    // s mirrors every x, so one set of curves makes both horns. The offsets at the root carry the
    // sign too, which keeps the wider side facing the right way.
    for (int s : {1, -1}) {
        shape(
            cr,
            [s](cairo_t* k) {
                double x = s * 0.5 * kR;
                cairo_new_sub_path(k);
                cairo_move_to(k, x - s * 4, -0.55 * kR);
                cairo_curve_to(k, s * 0.95 * kR, -0.75 * kR, s * 1.2 * kR, -0.95 * kR, s * 1.22 * kR,
                               -1.42 * kR);
                cairo_curve_to(k, s * 1.0 * kR, -1.12 * kR, s * 0.8 * kR, -1.0 * kR, x + s * 3, -0.9 * kR);
                cairo_close_path(k);
            },
            horn);
    }
}

void vikingHelmet(cairo_t* cr, const Geo& g, Rgb steel, Rgb horn) {
    // Horns first: the dome is painted over their roots, so they seem to come out of the helmet.
    horns(cr, horn);
    double rx = g.rx + 1.6, ry = g.ry + 1.6, fy = -0.38 * kR, by = -0.2 * kR;
    auto dome = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        ellipseArc(k, rx, ry, frontAngle(fy, ry), backAngle(by, ry));
        cairo_close_path(k);
    };
    shape(cr, dome, steel);
    auto rim = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -rx - 1, fy - 0.5);
        cairo_line_to(k, rx + 1, by - 0.5);
        cairo_line_to(k, rx + 0.8, by + 0.16 * kR);
        cairo_line_to(k, -rx - 0.8, fy + 0.14 * kR);
        cairo_close_path(k);
    };
    shape(cr, rim, darker(steel, 0.15), kOutline, false);
    for (int i = 0; i < 6; ++i) {
        // The + 0.5 puts each rivet in the middle of one sixth of the rim, at t = 1/12, 3/12 and
        // so on to 11/12. y follows the slope from fy to by, and the added 0.07 kR lowers it to
        // about the middle of the rim.
        double t = (i + 0.5) / 6, x = -rx + 2 * rx * t, y = fy + (by - fy) * t + 0.07 * kR;
        flat(
            cr, [=](cairo_t* k) { circle(k, x, y, 1.2); }, lighter(steel, 0.5), kFine);
    }
    // Ridge over the crown.
    cairo_save(cr);
    // The ridge is clipped to the dome, so its ends cannot run out over the edge.
    cairo_new_path(cr);
    dome(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipseArc(cr, g.rx * 0.8, g.ry * 0.96, M_PI * 1.25, M_PI * 1.85);
    setColor(cr, darker(steel, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void crown(cairo_t* cr, Rgb gold, Rgb gem) {
    auto body = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -0.8 * kR, -0.56 * kR);
        const double xs[] = {-0.8, -0.45, -0.1, 0.25, 0.6};
        for (int i = 0; i < 4; ++i) {
            double a = xs[i] * kR, b = xs[i + 1] * kR, m = (a + b) / 2;
            // The base of the crown drops by 0.08 for each unit towards the back. At x = 0.6 kR
            // that is 1.4 * 0.08 = 0.112 kR, giving -0.448 kR, which matches the corner at -0.45
            // kR below. Peaks stand 0.52 kR above this line and valleys 0.24 kR.
            double baseA = -0.56 * kR + (a + 0.8 * kR) * 0.08, baseB = -0.56 * kR + (b + 0.8 * kR) * 0.08;
            cairo_line_to(k, a, baseA - 0.52 * kR);
            cairo_line_to(k, m, (baseA + baseB) / 2 - 0.24 * kR);
            cairo_line_to(k, b, baseB - 0.52 * kR);
        }
        cairo_line_to(k, 0.6 * kR, -0.45 * kR);
        cairo_close_path(k);
    };
    shape(cr, body, gold);
    // The same five positions as in the body, now with a ball on each peak; y repeats the formula
    // for the peaks. A change to one list or height has to be made in the other.
    const double xs[] = {-0.8, -0.45, -0.1, 0.25, 0.6};
    for (double x : xs) {
        double y = -0.56 * kR + (x * kR + 0.8 * kR) * 0.08 - 0.52 * kR;
        flat(
            cr, [=](cairo_t* k) { circle(k, x * kR, y - 1.5, 2.2); }, lighter(gold, 0.4), kFine);
    }
    flat(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -0.82 * kR, -0.72 * kR);
            cairo_line_to(k, 0.62 * kR, -0.6 * kR);
            cairo_line_to(k, 0.62 * kR, -0.45 * kR);
            cairo_line_to(k, -0.82 * kR, -0.56 * kR);
            cairo_close_path(k);
        },
        darker(gold, 0.12), kInner);
    for (int i = 0; i < 3; ++i) {
        double x = (-0.55 + i * 0.5) * kR, y = -0.64 * kR + (x + 0.8 * kR) * 0.08;
        // The middle stone is blue whatever gem is passed; the argument colours the two outer
        // ones.
        flat(
            cr, [=](cairo_t* k) { ellipse(k, x, y, 2.4, 1.9); }, i == 1 ? pal::blue : gem, kFine);
    }
}

void laurel(cairo_t* cr, Rgb leaf) {
    for (int i = 0; i < 9; ++i) {
        // t goes from 0 to 1 in nine steps, from the brow at -0.98 kR to the back at 0.92 kR. The
        // wreath drops by 0.22 kR on the way, and the sine arches its middle upwards. The red
        // berry below sits where the last pair of leaves ends.
        double t = i / 8.0;
        double x = (-0.98 + 1.9 * t) * kR, y = (-0.42 + 0.22 * t) * kR - std::sin(t * M_PI) * 0.06 * kR;
        // A leaf above and one below the stem. The turn of 0.55 changes sign with the side, so the
        // pair spreads apart, and the common -0.35 tilts both the same way.
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, x, y + side * 2.2);
            cairo_rotate(cr, side * 0.55 - 0.35);
            cairo_new_path(cr);
            ellipse(cr, 0, 0, 3.6, 1.8);
            // The transform goes before the painting does. The path keeps its rotated place, so
            // fillShape works in the coordinates of the head.
            cairo_restore(cr);
            fillShape(cr, leaf, kFine, false);
        }
    }
    flat(
        cr, [](cairo_t* k) { circle(k, 0.92 * kR, -0.22 * kR, 2.0); }, pal::red, kFine);
}

void wings(cairo_t* cr, Rgb feather) {
    // A wing at each temple, swept back; the far one peeks over the crown.
    for (int w = 0; w < 2; ++w) {
        // w = 0 is the near wing at the temple in full size. w = 1 is the far one, higher up,
        // nearer the front and at three quarters of the size. hatOver paints the helmet
        // afterwards, which covers the roots.
        double bx = w == 0 ? 0.5 * kR : -0.15 * kR, by = w == 0 ? -0.42 * kR : -0.86 * kR;
        double s = w == 0 ? 1.0 : 0.75;
        blob(
            cr,
            [=](cairo_t* k) {
                for (int i = 0; i < 3; ++i) {
                    cairo_save(k);
                    // Each further feather starts higher, is turned 0.32 radians more and is
                    // shorter: half-lengths of 13, 11 and 9 before scaling. That opens them into a
                    // fan pointing up and back.
                    cairo_translate(k, bx + (6 + i * 2.5) * s, by - (3 + i * 4.5) * s);
                    cairo_rotate(k, -0.25 - i * 0.32);
                    ellipse(k, 0, 0, (13 - i * 2) * s, 3.6 * s);
                    cairo_restore(k);
                }
            },
            feather, kInner);
    }
}

// A brush crest over the helmet from brow to nape.
void plume(cairo_t* cr, Rgb c) {
    auto crest = [](cairo_t* k) {
        cairo_new_sub_path(k);
        // The inner edge runs clockwise from brow to nape and the outer edge returns with
        // cairo_arc_negative, so the path encloses a curved strip. The outer circle is centred
        // 0.12 kR higher, which makes the strip about 0.52 kR tall over the crown: 1.3 + 0.12 -
        // 0.9. The helmet painted afterwards covers its lower part.
        ellipseArc(k, 0.9 * kR, 0.9 * kR, M_PI * 1.12, M_PI * 1.9);
        cairo_save(k);
        cairo_translate(k, 0.02 * kR, -0.12 * kR);
        cairo_arc_negative(k, 0, 0, 1.3 * kR, M_PI * 1.88, M_PI * 1.14);
        cairo_restore(k);
        cairo_close_path(k);
    };
    shape(cr, crest, c);
    cairo_save(cr);
    cairo_new_path(cr);
    crest(cr);
    cairo_clip(cr);
    // Nine bristles from 1.14 pi to 1.82 pi. They are drawn with some length to spare and cut off
    // by the clip at the edge of the crest.
    for (int i = 0; i < 9; ++i) {
        double a = M_PI * (1.14 + i * 0.085);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.9 * kR * std::cos(a), 0.9 * kR * std::sin(a));
        cairo_line_to(cr, 1.4 * kR * std::cos(a), 1.4 * kR * std::sin(a) - 0.1 * kR);
        setColor(cr, darker(c, 0.3), 0.7);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void goalieCage(cairo_t* cr, Rgb c) {
    // Strokes one bar twice, 3.4 wide in ink and 1.6 in colour, which leaves 0.9 of ink on each
    // side. The path is built again because the first stroke clears it. A bar is finished before
    // the next begins, so later bars pass in front of earlier ones, as in a welded cage.
    auto bar = [&](const Path& p) {
        cairo_new_path(cr);
        p(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 3.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_new_path(cr);
        p(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    };
    bar([](cairo_t* k) {
        cairo_move_to(k, -0.98 * kR, -0.38 * kR);
        cairo_curve_to(k, -1.12 * kR, 0.2 * kR, -1.0 * kR, 0.75 * kR, -0.5 * kR, 0.98 * kR);
        cairo_curve_to(k, -0.2 * kR, 1.05 * kR, 0.1 * kR, 0.95 * kR, 0.28 * kR, 0.78 * kR);
    });
    bar([](cairo_t* k) {
        cairo_move_to(k, -1.06 * kR, 0.3 * kR);
        cairo_line_to(k, 0.22 * kR, 0.3 * kR);
    });
    bar([](cairo_t* k) {
        cairo_move_to(k, -0.9 * kR, 0.78 * kR);
        cairo_line_to(k, 0.2 * kR, 0.74 * kR);
    });
    for (double x : {-0.35, 0.08}) {
        bar([x](cairo_t* k) {
            cairo_move_to(k, x * kR, -0.4 * kR);
            cairo_line_to(k, x * kR - 0.04 * kR, 0.98 * kR);
        });
    }
}

// Has to come after helmet(), whose fill would cover it.
void starDecal(cairo_t* cr) {
    flat(
        cr, [](cairo_t* k) { star(k, 0.28 * kR, -0.6 * kR, 0.24 * kR, 0.1 * kR, 5, 0.2); }, pal::white,
        kInner);
}

// Runs after the top hair and the ear but before the brows and the eyes, so a hat hides hair
// without hiding features. The hats with nothing to draw here are listed instead of using a
// default label, so a compiler that checks enum switches can report a new hat that was forgotten.
void hatOver(cairo_t* cr, const Person& p, const Geo& g) {
    switch (p.hat) {
    case Hat::Helmet:
    case Hat::HelmetVisor:
        helmet(cr, g, p.hat1, p.hat2);
        break;
    case Hat::StarHelmet:
        helmet(cr, g, p.hat1, p.hat2);
        starDecal(cr);
        break;
    case Hat::WingedHelmet:
        // Wings, like the plume below, go on before the shell, which hides where they are
        // attached.
        wings(cr, p.hat2);
        helmet(cr, g, p.hat1, p.hat2);
        break;
    case Hat::PlumeHelmet:
        plume(cr, p.hat2);
        // hat2 is already used for the plume, so the stripe is a lighter shade of the shell.
        helmet(cr, g, p.hat1, lighter(p.hat1, 0.5));
        break;
    case Hat::GoalieMask:
        // The brow edge sits 0.04 kR lower than on the other helmets. The cage follows in
        // person(), once the face is done.
        helmet(cr, g, p.hat1, p.hat2, -0.36 * kR);
        break;
    case Hat::Beanie:
        beanie(cr, g, p.hat1, p.hat2);
        break;
    case Hat::Cap:
        cap(cr, g, p.hat1, p.hat2, false);
        break;
    case Hat::CapBack:
        cap(cr, g, p.hat1, p.hat2, true);
        break;
    case Hat::Headband:
        band(
            cr, g,
            [&](cairo_t* k) {
                cairo_new_sub_path(k);
                // The ends reach 3 beyond the skull while band() clips at 1.5, so the slanted side
                // edges are cut away and the band follows the curve of the head.
                cairo_move_to(k, -g.rx - 3, -0.56 * kR);
                cairo_line_to(k, g.rx + 3, -0.4 * kR);
                cairo_line_to(k, g.rx + 3, -0.18 * kR);
                cairo_line_to(k, -g.rx - 3, -0.34 * kR);
                cairo_close_path(k);
            },
            p.hat1, p.hat2, true);
        break;
    case Hat::Cowboy:
        cowboyHat(cr, p.hat1, p.hat2);
        break;
    case Hat::Beret:
        beret(cr, p.hat1);
        break;
    case Hat::VikingHelmet:
        vikingHelmet(cr, g, p.hat1, p.hat2);
        break;
    case Hat::Crown:
        crown(cr, p.hat1, p.hat2);
        break;
    case Hat::Laurel:
        laurel(cr, p.hat1);
        break;
    case Hat::None:
    case Hat::Scarf:
    case Hat::SpaceHelmet:
        break;
    }
}

void freckles(cairo_t* cr, const FaceLayout& f, Rgb skin) {
    Rgb c = mix(skin, hex(0xA0522D), 0.55);
    const double pts[][2] = {{4.2, 7.4}, {6.6, 8.6}, {5.0, 10.2}, {7.8, 10.6}, {-6.6, 7.6}, {-8.4, 9.2}};
    for (const auto& q : pts) {
        // A positive offset counts from the near eye. A negative one belongs to the far cheek: it
        // is shrunk to 0.6, flipped and moved by 2, so -6.6 gives farX + 3.96 + 2 = farX + 5.96.
        double x = q[0] > 0 ? f.nearX + q[0] : f.farX - q[0] * 0.6 + 2, y = f.eyeY + q[1];
        cairo_new_path(cr);
        circle(cr, x, y, 0.75);
        setColor(cr, c, 0.8);
        cairo_fill(cr);
    }
}

void glasses(cairo_t* cr, const FaceLayout& f) {
    // The lenses are sized from eyeRY, which person() has already scaled, so they fit large eyes
    // as well. The far lens is smaller and only 0.82 as wide as it is tall, because that side of
    // the face is turned away.
    double r1 = f.eyeRY + 2.2, r2 = f.eyeRY + 1.6;
    cairo_new_path(cr);
    circle(cr, f.nearX, f.eyeY, r1);
    ellipse(cr, f.farX, f.eyeY, r2 * 0.82, r2);
    setColor(cr, pal::white, 0.16);
    cairo_fill_preserve(cr);
    inkLine(cr, 1.6);
    cairo_new_path(cr);
    // The bridge joins the facing edges of the two lenses. The arm ends at a fixed point beside
    // the ear, so it does not move with the lens.
    cairo_move_to(cr, f.farX + r2 * 0.82, f.eyeY - 1);
    cairo_curve_to(cr, f.farX + r2, f.eyeY - 3, f.nearX - r1, f.eyeY - 3, f.nearX - r1, f.eyeY - 1);
    cairo_move_to(cr, f.nearX + r1, f.eyeY - 1.5);
    cairo_line_to(cr, 0.42 * kR, -0.06 * kR);
    inkLine(cr, 1.6);
}

// Both rectangles are centred on the origin, so x and y give the middle of the plaster and the
// turn is about that point. The darker pad is painted over the strip.
void plaster(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    flat(
        cr, [](cairo_t* k) { roundRect(k, -4.5, -1.8, 9, 3.6, 1.6); }, hex(0xF6D6A8), kFine);
    flat(
        cr, [](cairo_t* k) { roundRect(k, -1.6, -1.8, 3.2, 3.6, 0.6); }, hex(0xE8BE88), 0);
    cairo_restore(cr);
}

// Marks that lie on the finished face, painted in the order of the tests; the glasses come last
// and so lie over freckles, paint and tear. Earring, RosyCheeks, the two kinds of neckwear and
// Sparkles need another place in the stack and are handled by person(), while Square belongs to
// headPath.
void marks(cairo_t* cr, const Person& p, const FaceLayout& f) {
    if (p.extras & Freckles) {
        freckles(cr, f, p.skin);
    }
    if (p.extras & EyeBlack) {
        for (double x : {f.farX, f.nearX}) {
            flat(
                cr, [&](cairo_t* k) { roundRect(k, x - 3.5, f.eyeY + f.eyeRY + 1.5, 7, 2.2, 1); },
                hex(0x3A3F5A), 0);
        }
    }
    if (p.extras & Paint) {
        for (int i = 0; i < 2; ++i) {
            flat(
                cr,
                [&](cairo_t* k) {
                    // Two upright stripes under the near eye. They are 2.6 wide and 3.2 apart,
                    // which leaves a gap of 0.6 between the colours. The top depends on eyeRY, so
                    // a larger eye pushes them down and is not painted over.
                    roundRect(k, f.nearX + 1.5 + i * 3.2, f.eyeY + f.eyeRY + 1.2, 2.6, 5.5, 1.2);
                },
                i == 0 ? p.paint1 : p.paint2, kFine);
        }
    }
    if (p.extras & Plaster) {
        plaster(cr, 0.2 * kR, 0.36 * kR, 0.5);
    }
    if (p.extras & Tear) {
        cairo_new_path(cr);
        double x = f.nearX + 1, y = f.eyeY + f.eyeRY + 2;
        // The two curves mirror each other and meet at the top again, which gives a drop 4.4 tall
        // with its point under the near eye. The Tear flag also turns the brows to ink in
        // person().
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 1.8, y + 2.6, x + 1.4, y + 4.4, x, y + 4.4);
        cairo_curve_to(cr, x - 1.4, y + 4.4, x - 1.8, y + 2.6, x, y);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    }
    if (p.extras & Cracks) {
        // Each row holds the three points of one crack as x, y pairs in units of kR. Two cracks
        // start at the top of the head and one at the jaw below the ear.
        const double lines[][6] = {{0.3, -0.9, 0.2, -0.6, 0.34, -0.46},
                                   {-0.7, -0.7, -0.56, -0.5, -0.66, -0.36},
                                   {0.62, 0.56, 0.48, 0.7, 0.54, 0.86}};
        for (const auto& l : lines) {
            cairo_new_path(cr);
            cairo_move_to(cr, l[0] * kR, l[1] * kR);
            cairo_line_to(cr, l[2] * kR, l[3] * kR);
            cairo_line_to(cr, l[4] * kR, l[5] * kR);
            inkLine(cr, 1.2, 0.7);
        }
    }
    if (p.extras & Glasses) {
        glasses(cr, f);
    }
}

// The ring is centred straight below the ear's position, at the same x of 0.56 kR. Gold 1.2 wide
// over ink 2.6 wide leaves an edge of 0.7 on both sides of the ring.
void earring(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 0.56 * kR, 0.42 * kR, 2.2, 0, 2 * M_PI);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// One cloth for two extras: dots on a given colour for Neckerchief, dark stripes for
// StripedCollar. The pattern is clipped to the cloth, so the stripes can simply run from -kR to
// kR.
void neckerchief(cairo_t* cr, Rgb c, bool striped) {
    auto path = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -0.72 * kR, 0.8 * kR);
        cairo_curve_to(k, -0.3 * kR, 0.98 * kR, 0.2 * kR, 0.98 * kR, 0.6 * kR, 0.78 * kR);
        cairo_line_to(k, 0.5 * kR, 1.02 * kR);
        cairo_line_to(k, -0.1 * kR, 1.24 * kR);
        cairo_line_to(k, -0.66 * kR, 1.02 * kR);
        cairo_close_path(k);
    };
    shape(cr, path, c);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    if (striped) {
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            double y = 0.86 * kR + i * 3.2;
            cairo_move_to(cr, -kR, y);
            cairo_line_to(cr, kR, y);
            setColor(cr, pal::ink, 0.85);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    } else {
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            // i % 2 moves every second dot down by 0.1 kR, so six dots form two staggered rows.
            circle(cr, (-0.5 + i * 0.2) * kR, (0.96 + (i % 2) * 0.1) * kR, 0.9);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Paints one head around the origin from back to front, and the order of the calls decides what
// covers what: scarf, back hair, skin, beard, top hair, ear, hat, features, moustache, marks, then
// whatever sits before the face. A new part has to be inserted at its depth. The outer save and
// restore keep colours, line settings and clips from leaking to the caller.
void person(cairo_t* cr, const Person& p) {
    cairo_save(cr);
    // A wider head also gets lower, by 0.6 of the change: a squash of 0.05 gives 1.05 kR by 0.97
    // kR. A negative value works the other way, so -0.05 gives 0.95 kR by 1.03 kR.
    Geo g{kR * (1 + p.squash), kR * (1 - p.squash * 0.6)};
    // A fresh layout with its default positions. Only the sizes of eyes and nose are scaled per
    // person, and this must happen before the features, glasses and marks read them. squash does
    // not move the features.
    FaceLayout f;
    f.eyeRX *= p.eyes.size;
    f.eyeRY *= p.eyes.size;
    f.noseR *= p.nose;

    // The cloth lies behind everything, even the back hair, and the face is then laid on it as an
    // opening.
    if (p.hat == Hat::Scarf) {
        scarfBack(cr, g, p.hat1, p.hat2);
    }
    hairBehind(cr, p, g);
    if (p.hat != Hat::Scarf) {
        shape(
            cr, [&](cairo_t* k) { headPath(k, p, g); }, p.skin);
    } else {
        faceOpening(cr, p.skin);
    }
    // The hair seen under the scarf: two locks parted in the middle, clipped to the opening. It
    // depends on hairColour alone and p.hair plays no part in it.
    if (p.hat == Hat::Scarf) {
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(cr, -0.28 * kR, 0.14 * kR, 0.8 * kR, 0.76 * kR);
        cairo_clip(cr);
        blob(
            cr,
            [](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, -1.2 * kR, -1.0 * kR);
                cairo_line_to(k, 0.6 * kR, -1.0 * kR);
                cairo_line_to(k, 0.6 * kR, -0.3 * kR);
                cairo_curve_to(k, 0.2 * kR, -0.5 * kR, -0.1 * kR, -0.45 * kR, -0.26 * kR, -0.6 * kR);
                cairo_curve_to(k, -0.45 * kR, -0.42 * kR, -0.8 * kR, -0.4 * kR, -1.2 * kR, -0.3 * kR);
                cairo_close_path(k);
            },
            p.hairColour, kInner);
        cairo_restore(cr);
        // The locks cover the inner half of the opening's outline, so it is inked again once the
        // clip has been lifted.
        cairo_new_path(cr);
        ellipse(cr, -0.28 * kR, 0.14 * kR, 0.8 * kR, 0.76 * kR);
        inkLine(cr, kInner);
    }
    beardUnder(cr, p, g);
    // Both hats enclose the whole head, so the top hair, the ear and the earring are left out. A
    // hair style given with them still matters for the brows: the astronaut's Crop is not drawn,
    // but it makes the brows follow the hair colour.
    if (p.hat != Hat::Scarf && p.hat != Hat::SpaceHelmet) {
        hairTop(cr, p, g);
        // The ear comes after the hair, so it covers the edge of the sideburn, and before the hat,
        // which may cover the ear in turn.
        ear(cr, 0.56 * kR, 0.14 * kR, 0.17 * kR, 0.22 * kR, p.skin);
        if (p.extras & Earring) {
            earring(cr);
        }
    }
    hatOver(cr, p, g);

    // Without hair on the crown the brows are a darker shade of the skin. hairColour may then be
    // unset or describe only a beard: the bald man with the long white beard gets brows in a skin
    // shade.
    Rgb browColour =
        p.hair == Hair::None || p.hair == Hair::Horseshoe ? darker(p.skin, 0.5) : darker(p.hairColour, 0.25);
    if (p.extras & Tear) {
        browColour = pal::ink; // painted
    }
    brows(cr, f, p.browTilt, p.browWeight, browColour);
    eyes(cr, f, p.eyes, p.skin);
    buttonNose(cr, f.noseX, f.noseY, f.noseR, p.skin);
    // Replaces the ordinary cheeks instead of adding to them, so the two blushes do not pile up.
    // The far cheek is narrower than the near one, 3.2 against 5.2, as the face is turned away.
    if (p.extras & RosyCheeks) {
        blush(cr, f.nearX + 5, f.noseY + 2.5, 5.2, 3.8, 0.6);
        blush(cr, f.farX - 4.6, f.noseY + 2, 3.2, 3.2, 0.5);
    } else {
        cheeks(cr, f);
    }
    smile(cr, f.mouthX, f.mouthY, f.mouthW, f.mouthH, p.mouth);
    // After the mouth, so that the hair covers its upper edge.
    moustache(cr, p, f);
    marks(cr, p, f);
    // From here on come the parts that stand in front of the face. They need the finished features
    // beneath them, so they cannot be drawn along with the hat in hatOver.
    if (p.hat == Hat::HelmetVisor || p.hat == Hat::StarHelmet) {
        visor(cr, g);
    }
    if (p.hat == Hat::GoalieMask) {
        goalieCage(cr, p.hat2);
    }
    if (p.hat == Hat::SpaceHelmet) {
        // Shell before glass, because the glass inks the edge of the opening.
        spaceHelmet(cr, g, p.hat1, p.hat2);
        spaceGlass(cr);
    }
    // Neckwear covers the chin and the lower end of a beard, so it follows them. If both flags
    // were set, the striped collar would hide the neckerchief, as they share one shape.
    if (p.extras & Neckerchief) {
        neckerchief(cr, p.paint1, false);
    }
    if (p.extras & StripedCollar) {
        neckerchief(cr, pal::white, true);
    }
    if (p.extras & Sparkles) {
        // Last of all, so nothing covers them. They sit near the edge of the head, at the upper
        // left and the right.
        sparkle(cr, -0.92 * kR, -0.95 * kR, 4.5);
        sparkle(cr, 1.02 * kR, -0.3 * kR, 3.2);
    }
    cairo_restore(cr);
}

// One row of the table. name points to a string literal, so the row owns no text and the pointer
// stays valid after the table is gone.
struct Entry {
    const char* name;
    Person p;
};

// Builds the whole table anew on each call and returns it by value. Bare colour names such as red
// or navy come from nat, which the flags and jerseys use too; hair and iris colours need their
// hc:: or iris:: prefix, since names like white, blue and green occur in more than one of these
// sets.
std::vector<Entry> people() {
    using namespace nat;
    // Plain round eyes, one for each iris colour in common use. Rows take them as they are or
    // change a copy with the two helpers below.
    const EyeLook eBlue{Eyes::Round, iris::blue}, eBrown{Eyes::Round, iris::brown},
        eDark{Eyes::Round, iris::dark}, eGreen{Eyes::Round, iris::green}, eHazel{Eyes::Round, iris::hazel},
        eGrey{Eyes::Round, iris::grey};
    // e is passed by value, so the shared looks above stay unchanged. lashes is written even when
    // it is left out, so with(lashes(e), k) would lose the lashes again; for both changes pass
    // true as the third argument.
    auto with = [](EyeLook e, Eyes k, bool lashes = false) {
        e.kind = k;
        e.lashes = lashes;
        return e;
    };
    auto lashes = [](EyeLook e) {
        e.lashes = true;
        return e;
    };
    // Fields a row leaves out keep the defaults of Person: no .mouth means an open one, no .hair a
    // bald head. A row may set hairColour without hair, as head_norway04 does, because the full
    // beard takes its colour from it.
    return {
        {"head_default",
         {.skin = tone(0.2),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::Helmet,
          .hat1 = greyBlue,
          .hat2 = white,
          .eyes = eBrown}},
        // Canada.
        {"head_canada01",
         {.skin = tone(0.1),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::Helmet,
          .hat1 = red,
          .hat2 = white,
          .eyes = eBlue,
          .browTilt = 0.5,
          .mouth = Mouth::Teeth}},
        {"head_canada02",
         {.skin = tone(0.0),
          .hair = Hair::Spiky,
          .hairColour = hc::ginger,
          .eyes = with(eGreen, Eyes::Wide),
          .mouth = Mouth::Gap,
          .extras = Freckles}},
        {"head_canada03",
         {.skin = tone(0.8),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::Beanie,
          .hat1 = red,
          .hat2 = white,
          .beard = Beard::Full,
          .eyes = with(eDark, Eyes::Smiling),
          .mouth = Mouth::Grin}},
        {"head_canada04",
         {.skin = tone(0.5),
          .hair = Hair::Curly,
          .hairColour = hc::darkBrown,
          .hat = Hat::CapBack,
          .hat1 = white,
          .hat2 = red,
          .beard = Beard::Moustache,
          .eyes = eHazel,
          .mouth = Mouth::Laugh,
          .squash = 0.05}},
        // Sweden.
        {"head_sweden01",
         {.skin = tone(0.05),
          .hair = Hair::Long,
          .hairColour = hc::blond,
          .hat = Hat::Helmet,
          .hat1 = yellow,
          .hat2 = blue,
          .eyes = eBlue}},
        {"head_sweden02",
         {.skin = tone(0.15),
          .hair = Hair::Quiff,
          .hairColour = hc::platinum,
          .eyes = eGrey,
          .mouth = Mouth::Small,
          .extras = Glasses,
          .squash = -0.04}},
        {"head_sweden03",
         {.skin = tone(0.3),
          .hair = Hair::Crop,
          .hairColour = hc::blond,
          .hat = Hat::Beanie,
          .hat1 = blue,
          .hat2 = yellow,
          .beard = Beard::Full,
          .eyes = with(eBlue, Eyes::Sleepy),
          .mouth = Mouth::Teeth}},
        {"head_sweden04",
         {.skin = tone(1.0),
          .hair = Hair::Afro,
          .hairColour = hc::black,
          .hat = Hat::Headband,
          .hat1 = yellow,
          .hat2 = blue,
          .eyes = with(eDark, Eyes::Wide, true),
          .mouth = Mouth::Grin}},
        // Czechia.
        {"head_czech01",
         {.skin = tone(0.2),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::HelmetVisor,
          .hat1 = white,
          .hat2 = red,
          .beard = Beard::Handlebar,
          .eyes = with(eHazel, Eyes::Determined),
          .browTilt = -0.8,
          .mouth = Mouth::Teeth}},
        {"head_czech02",
         {.skin = tone(0.25),
          .hair = Hair::Quiff,
          .hairColour = hc::darkBrown,
          .beard = Beard::Stubble,
          .eyes = eBrown,
          .mouth = Mouth::Teeth}},
        {"head_czech03",
         {.skin = tone(0.4),
          .hair = Hair::Ponytail,
          .hairColour = hc::black,
          .hat = Hat::Cap,
          .hat1 = blue,
          .hat2 = red,
          .eyes = lashes(eDark)}},
        {"head_czech04",
         {.skin = tone(0.15),
          .hair = Hair::Horseshoe,
          .hairColour = hc::grey,
          .beard = Beard::Full,
          .eyes = with(eBlue, Eyes::Smiling),
          .mouth = Mouth::Laugh,
          .extras = Glasses,
          .squash = 0.06}},
        {"head_czech05",
         {.skin = hex(0xB49A82),
          .eyes = {Eyes::Determined, iris::amber, false, 1.05},
          .browTilt = -1.2,
          .browWeight = 2.0,
          .nose = 1.3,
          .mouth = Mouth::Grin,
          .extras = Cracks | Square}},
        // France.
        {"head_france01",
         {.skin = tone(0.6),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::Helmet,
          .hat1 = navy,
          .hat2 = red,
          .beard = Beard::Stubble,
          .eyes = with(eDark, Eyes::Determined),
          .browTilt = -0.5,
          .mouth = Mouth::Grin}},
        {"head_france02",
         {.skin = tone(0.9),
          .hair = Hair::Curly,
          .hairColour = hc::black,
          .beard = Beard::Goatee,
          .eyes = eBrown,
          .mouth = Mouth::Grin}},
        {"head_france03",
         {.skin = tone(0.1),
          .hair = Hair::Long,
          .hairColour = hc::chestnut,
          .hat = Hat::Beanie,
          .hat1 = white,
          .hat2 = red,
          .eyes = lashes(eGreen),
          .mouth = Mouth::Smirk,
          .extras = Freckles}},
        {"head_france04",
         {.skin = tone(0.35),
          .hair = Hair::Mohawk,
          .hairColour = hc::auburn,
          .eyes = with(eHazel, Eyes::Determined),
          .browTilt = -0.6,
          .mouth = Mouth::Gap,
          .extras = EyeBlack | Plaster}},
        {"head_france05",
         {.skin = hex(0xFBF8F4),
          .hat = Hat::Beret,
          .hat1 = charcoal,
          .eyes = eDark,
          .browTilt = 1.4,
          .browWeight = 1.3,
          .nose = 0.9,
          .mouth = Mouth::Small,
          .extras = Tear | StripedCollar}},
        // Slovakia.
        {"head_slovakia01",
         {.skin = tone(0.15),
          .hair = Hair::Crop,
          .hairColour = hc::blond,
          .hat = Hat::HelmetVisor,
          .hat1 = blue,
          .hat2 = red,
          .eyes = with(eBlue, Eyes::Wide),
          .mouth = Mouth::Teeth,
          .extras = Freckles}},
        {"head_slovakia02",
         {.skin = tone(0.45),
          .hair = Hair::Buzz,
          .hairColour = hc::black,
          .beard = Beard::Stubble,
          .eyes = eDark,
          .browWeight = 1.6,
          .mouth = Mouth::Gap,
          .squash = 0.08}},
        {"head_slovakia03",
         {.skin = tone(0.05),
          .hair = Hair::Crop,
          .hairColour = hc::ginger,
          .hat = Hat::Beanie,
          .hat1 = red,
          .hat2 = white,
          .beard = Beard::Short,
          .eyes = eGreen,
          .extras = Glasses}},
        {"head_slovakia04",
         {.skin = tone(0.7),
          .hair = Hair::Bun,
          .hairColour = hc::black,
          .hat = Hat::Headband,
          .hat1 = white,
          .hat2 = blue,
          .eyes = lashes(eDark),
          .mouth = Mouth::Laugh,
          .extras = Earring}},
        // Norway.
        {"head_norway01",
         {.skin = tone(0.0),
          .hair = Hair::Long,
          .hairColour = hc::platinum,
          .hat = Hat::Helmet,
          .hat1 = red,
          .hat2 = navy,
          .eyes = lashes(eBlue),
          .mouth = Mouth::Smirk}},
        {"head_norway02",
         {.skin = tone(0.2),
          .hair = Hair::Crop,
          .hairColour = hc::dirtyBlond,
          .hat = Hat::Beanie,
          .hat1 = navy,
          .hat2 = red,
          .beard = Beard::Stubble,
          .eyes = with(eBlue, Eyes::Smiling),
          .mouth = Mouth::Grin}},
        {"head_norway03",
         {.skin = tone(0.1),
          .hair = Hair::Long,
          .hairColour = hc::platinum,
          .hat = Hat::Headband,
          .hat1 = red,
          .hat2 = white,
          .eyes = lashes(eBlue),
          .mouth = Mouth::Teeth,
          .extras = Freckles}},
        {"head_norway04",
         {.skin = tone(0.55),
          .hairColour = hc::chestnut,
          .beard = Beard::Full,
          .eyes = eBrown,
          .browWeight = 1.6,
          .mouth = Mouth::Laugh,
          .squash = 0.06}},
        {"head_norway05",
         {.skin = tone(0.2),
          .hair = Hair::Long,
          .hairColour = hc::ginger,
          .hat = Hat::VikingHelmet,
          .hat1 = kSteel,
          .hat2 = kHorn,
          .beard = Beard::Braided,
          .eyes = with(eBlue, Eyes::Determined),
          .browTilt = -0.8,
          .browWeight = 1.5,
          .mouth = Mouth::Grin}},
        // Denmark.
        {"head_denmark01",
         {.skin = tone(0.25),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::Helmet,
          .hat1 = white,
          .hat2 = red,
          .beard = Beard::Short,
          .eyes = with(eHazel, Eyes::Sleepy)}},
        {"head_denmark02",
         {.skin = tone(0.0),
          .hair = Hair::Curly,
          .hairColour = hc::ginger,
          .eyes = with(eGreen, Eyes::Wide),
          .mouth = Mouth::Laugh,
          .extras = Freckles}},
        {"head_denmark03",
         {.skin = tone(0.85),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::Cap,
          .hat1 = red,
          .hat2 = white,
          .beard = Beard::Goatee,
          .eyes = eDark,
          .mouth = Mouth::Teeth}},
        {"head_denmark04",
         {.skin = tone(0.35),
          .hair = Hair::Ponytail,
          .hairColour = hc::darkBrown,
          .hat = Hat::Headband,
          .hat1 = white,
          .hat2 = red,
          .eyes = lashes(eBrown),
          .mouth = Mouth::Grin}},
        // Austria (its characters carry the ids ITALY to ITALY5).
        {"head_austria01",
         {.skin = tone(0.3),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::Helmet,
          .hat1 = red,
          .hat2 = white,
          .beard = Beard::Moustache,
          .eyes = eBrown}},
        {"head_austria02",
         {.skin = tone(0.1),
          .hair = Hair::Quiff,
          .hairColour = hc::blond,
          .eyes = with(eBlue, Eyes::Sleepy),
          .mouth = Mouth::Smirk}},
        {"head_austria03",
         {.skin = tone(0.5),
          .hair = Hair::Bun,
          .hairColour = hc::darkBrown,
          .eyes = lashes(eHazel),
          .mouth = Mouth::Teeth,
          .extras = Earring}},
        {"head_austria04",
         {.skin = tone(0.2),
          .hair = Hair::Crop,
          .hairColour = hc::grey,
          .beard = Beard::Handlebar,
          .eyes = with(eGrey, Eyes::Smiling),
          .mouth = Mouth::Laugh,
          .extras = Glasses}},
        // Russia.
        {"head_russia01",
         {.skin = tone(0.15),
          .hair = Hair::Crop,
          .hairColour = hc::darkBrown,
          .hat = Hat::HelmetVisor,
          .hat1 = red,
          .hat2 = blue,
          .eyes = with(eGrey, Eyes::Determined),
          .browTilt = -0.6,
          .mouth = Mouth::Teeth}},
        {"head_russia02",
         {.skin = tone(0.05),
          .hair = Hair::Fringe,
          .hairColour = hc::dirtyBlond,
          .eyes = eBlue,
          .browWeight = 1.5,
          .mouth = Mouth::Teeth,
          .extras = Plaster}},
        {"head_russia03",
         {.skin = tone(0.3),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::Cap,
          .hat1 = blue,
          .hat2 = red,
          .beard = Beard::Full,
          .eyes = with(eBrown, Eyes::Smiling),
          .mouth = Mouth::Grin}},
        {"head_russia04",
         {.skin = tone(0.2),
          .hair = Hair::Bun,
          .hairColour = hc::auburn,
          .eyes = lashes(eGreen),
          .extras = Freckles}},
        {"head_russia05",
         {.skin = tone(0.05),
          .hairColour = hc::chestnut,
          .hat = Hat::Scarf,
          .hat1 = red,
          .hat2 = yellow,
          .eyes = lashes(eBlue),
          .mouth = Mouth::Small,
          .extras = RosyCheeks}},
        // USA.
        {"head_usa01",
         {.skin = tone(0.4),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::Helmet,
          .hat1 = navy,
          .hat2 = red,
          .eyes = eHazel,
          .mouth = Mouth::Gap,
          .extras = EyeBlack}},
        {"head_usa02",
         {.skin = tone(1.0),
          .hair = Hair::Buzz,
          .hairColour = hc::black,
          .beard = Beard::Short,
          .eyes = with(eDark, Eyes::Smiling),
          .mouth = Mouth::Grin,
          .extras = Earring,
          .squash = 0.04}},
        {"head_usa03",
         {.skin = tone(0.1),
          .hair = Hair::Ponytail,
          .hairColour = hc::blond,
          .hat = Hat::Cap,
          .hat1 = red,
          .hat2 = navy,
          .eyes = lashes(eBlue),
          .extras = Freckles}},
        {"head_usa04",
         {.skin = tone(0.6),
          .hair = Hair::Mohawk,
          .hairColour = hc::black,
          .eyes = with(eDark, Eyes::Determined),
          .browTilt = -0.7,
          .mouth = Mouth::Gap,
          .extras = EyeBlack}},
        {"head_usa05",
         {.skin = tone(0.45),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::SpaceHelmet,
          .hat1 = hex(0xF2F5FA),
          .hat2 = red,
          .eyes = with(eBrown, Eyes::Wide)}},
        {"head_usa06",
         {.skin = tone(0.35),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::Cowboy,
          .hat1 = hex(0xB0703A),
          .hat2 = charcoal,
          .beard = Beard::Handlebar,
          .eyes = with(eHazel, Eyes::Smiling),
          .mouth = Mouth::Teeth,
          .extras = Neckerchief,
          .paint1 = red}},
        // Belarus.
        {"head_belarus01",
         {.skin = tone(0.1),
          .hair = Hair::Crop,
          .hairColour = hc::blond,
          .hat = Hat::Helmet,
          .hat1 = red,
          .hat2 = green,
          .eyes = eBlue,
          .mouth = Mouth::Laugh,
          .extras = Plaster}},
        {"head_belarus02",
         {.skin = tone(0.3),
          .hair = Hair::Curly,
          .hairColour = hc::chestnut,
          .beard = Beard::Moustache,
          .eyes = eBrown,
          .mouth = Mouth::Teeth}},
        {"head_belarus03",
         {.skin = tone(0.0),
          .hair = Hair::Long,
          .hairColour = hc::ginger,
          .hat = Hat::Beanie,
          .hat1 = green,
          .hat2 = red,
          .eyes = lashes(eGreen),
          .mouth = Mouth::Smirk,
          .extras = Freckles}},
        {"head_belarus04",
         {.skin = tone(0.5),
          .hair = Hair::Quiff,
          .hairColour = hc::black,
          .beard = Beard::Goatee,
          .eyes = eDark,
          .mouth = Mouth::Grin,
          .extras = Glasses}},
        // Finland.
        {"head_finland01",
         {.skin = tone(0.0),
          .hair = Hair::Ponytail,
          .hairColour = hc::platinum,
          .hat = Hat::Helmet,
          .hat1 = white,
          .hat2 = navy,
          .eyes = lashes(eBlue)}},
        {"head_finland02",
         {.skin = tone(0.2),
          .hair = Hair::Long,
          .hairColour = hc::blond,
          .hat = Hat::Beanie,
          .hat1 = navy,
          .hat2 = white,
          .eyes = lashes(eBlue),
          .mouth = Mouth::Teeth}},
        {"head_finland03",
         {.skin = tone(0.45),
          .hair = Hair::Spiky,
          .hairColour = hc::brown,
          .beard = Beard::Stubble,
          .eyes = eHazel,
          .mouth = Mouth::Grin}},
        {"head_finland04",
         {.skin = tone(0.1),
          .hairColour = hc::white,
          .beard = Beard::Long,
          .eyes = with(eGrey, Eyes::Smiling),
          .browWeight = 1.8,
          .mouth = Mouth::Laugh}},
        // Switzerland.
        {"head_switzerland01",
         {.skin = tone(0.2),
          .hair = Hair::Crop,
          .hairColour = hc::darkBrown,
          .hat = Hat::HelmetVisor,
          .hat1 = red,
          .hat2 = white,
          .beard = Beard::Goatee,
          .eyes = with(eBrown, Eyes::Smiling),
          .mouth = Mouth::Teeth}},
        {"head_switzerland02",
         {.skin = tone(0.0),
          .hair = Hair::Curly,
          .hairColour = hc::blond,
          .eyes = eBlue,
          .mouth = Mouth::Small,
          .extras = Glasses}},
        {"head_switzerland03",
         {.skin = tone(0.75),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::CapBack,
          .hat1 = white,
          .hat2 = red,
          .beard = Beard::Short,
          .eyes = eDark,
          .mouth = Mouth::Teeth}},
        {"head_switzerland04",
         {.skin = tone(0.35),
          .hair = Hair::Long,
          .hairColour = hc::auburn,
          .eyes = lashes(eGreen),
          .mouth = Mouth::Grin,
          .extras = Freckles}},
        // Latvia.
        {"head_latvia01",
         {.skin = tone(0.1),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::Helmet,
          .hat1 = maroon,
          .hat2 = white,
          .eyes = eGrey,
          .extras = Glasses | Freckles}},
        {"head_latvia02",
         {.skin = tone(0.25),
          .hairColour = hc::dirtyBlond,
          .beard = Beard::Goatee,
          .eyes = with(eBlue, Eyes::Sleepy),
          .mouth = Mouth::Gap,
          .extras = Earring,
          .squash = -0.05}},
        {"head_latvia03",
         {.skin = tone(0.0),
          .hair = Hair::Long,
          .hairColour = hc::platinum,
          .hat = Hat::CapBack,
          .hat1 = white,
          .hat2 = maroon,
          .eyes = lashes(eBlue),
          .mouth = Mouth::Teeth}},
        {"head_latvia04",
         {.skin = tone(0.9),
          .hair = Hair::Afro,
          .hairColour = hc::black,
          .beard = Beard::Moustache,
          .eyes = eDark,
          .mouth = Mouth::Grin}},
        // Germany.
        {"head_germany01",
         {.skin = tone(0.15),
          .hair = Hair::Crop,
          .hairColour = hc::blond,
          .hat = Hat::Helmet,
          .hat1 = charcoal,
          .hat2 = gold,
          .beard = Beard::Stubble,
          .eyes = eBlue,
          .mouth = Mouth::Tongue}},
        {"head_germany02",
         {.skin = tone(0.35),
          .hair = Hair::Quiff,
          .hairColour = hc::brown,
          .beard = Beard::Moustache,
          .eyes = with(eHazel, Eyes::Wide),
          .mouth = Mouth::Teeth}},
        {"head_germany03",
         {.skin = tone(0.55),
          .hair = Hair::Long,
          .hairColour = hc::black,
          .hat = Hat::Beanie,
          .hat1 = gold,
          .hat2 = red,
          .eyes = lashes(eDark),
          .mouth = Mouth::Smirk}},
        {"head_germany04",
         {.skin = tone(0.05),
          .hair = Hair::Fringe,
          .hairColour = hc::ginger,
          .beard = Beard::Short,
          .eyes = eGreen,
          .mouth = Mouth::Grin}},
        // Slovenia (its characters carry the ids KAZAKHSTAN to KAZAKHSTAN5).
        {"head_slovenia01",
         {.skin = tone(0.8),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::Helmet,
          .hat1 = blue,
          .hat2 = white,
          .eyes = eDark,
          .mouth = Mouth::Teeth}},
        {"head_slovenia02",
         {.skin = tone(0.15),
          .hair = Hair::Curly,
          .hairColour = hc::brown,
          .eyes = eHazel,
          .mouth = Mouth::Gap,
          .extras = Freckles}},
        {"head_slovenia03",
         {.skin = tone(0.6),
          .hair = Hair::Long,
          .hairColour = hc::black,
          .eyes = lashes(eDark),
          .extras = Earring}},
        {"head_slovenia04",
         {.skin = tone(0.0),
          .hair = Hair::Spiky,
          .hairColour = hc::blond,
          .hat = Hat::Headband,
          .hat1 = red,
          .hat2 = white,
          .eyes = with(eBlue, Eyes::Wide),
          .mouth = Mouth::Laugh,
          .extras = Paint,
          .paint1 = blue,
          .paint2 = white}},
        // The gold heads, each worn by two teams: gold and white only, so they suit any jersey.
        {"head_gold01",
         {.skin = tone(0.3),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::GoalieMask,
          .hat1 = kGoldHat,
          .hat2 = white,
          .eyes = eBrown,
          .mouth = Mouth::Teeth,
          .extras = Sparkles}},
        {"head_gold02",
         {.skin = tone(0.9),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::WingedHelmet,
          .hat1 = kGoldHat,
          .hat2 = white,
          .eyes = with(eDark, Eyes::Wide),
          .mouth = Mouth::Grin,
          .extras = Sparkles}},
        {"head_gold03",
         {.skin = tone(0.15),
          .hair = Hair::Long,
          .hairColour = hc::chestnut,
          .hat = Hat::Crown,
          .hat1 = kGoldHat,
          .hat2 = red,
          .beard = Beard::Full,
          .eyes = eBlue,
          .extras = Sparkles}},
        {"head_gold04",
         {.skin = tone(0.5),
          .hair = Hair::Crop,
          .hairColour = hc::black,
          .hat = Hat::StarHelmet,
          .hat1 = kGoldHat,
          .hat2 = white,
          .eyes = with(eDark, Eyes::Determined),
          .browTilt = -0.6,
          .mouth = Mouth::Teeth,
          .extras = Sparkles}},
        {"head_gold05",
         {.skin = tone(0.2),
          .hair = Hair::Crop,
          .hairColour = hc::brown,
          .hat = Hat::PlumeHelmet,
          .hat1 = kGoldHat,
          .hat2 = red,
          .beard = Beard::Stubble,
          .eyes = eHazel,
          .mouth = Mouth::Grin,
          .extras = Sparkles}},
        {"head_gold06",
         {.skin = tone(0.7),
          .hair = Hair::Curly,
          .hairColour = hc::black,
          .hat = Hat::Laurel,
          .hat1 = kGoldHat,
          .beard = Beard::Goatee,
          .eyes = with(eDark, Eyes::Smiling),
          .mouth = Mouth::Laugh,
          .extras = Sparkles}},
        {"head_gold07",
         {.skin = tone(0.4),
          .hair = Hair::Mohawk,
          .hairColour = kGoldHat,
          .eyes = with(eBrown, Eyes::Wide),
          .mouth = Mouth::Gap,
          .extras = Sparkles | EyeBlack | Earring}},
        {"head_gold08",
         {.skin = hex(0xF7C65A),
          .hair = Hair::Quiff,
          .hairColour = hex(0xE09A2A),
          .eyes = {Eyes::Round, iris::amber},
          .browWeight = 1.3,
          .extras = Sparkles}},
    };
}

} // namespace

// Registers one drawing per row under the row's name, in table order. The table is a temporary
// that lives until the loop ends.
void addPeople(Catalog& c) {
    for (auto& e : people()) {
        // The lambda captures its own copy of the person. Capturing e by reference would leave it
        // pointing into the table, which no longer exists if the drawing runs after this loop.
        Person p = e.p;
        addHead(c, e.name, [p](cairo_t* cr) { person(cr, p); });
    }
}

} // namespace artgen::faces
