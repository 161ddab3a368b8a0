// The rink: skies, stands, the crowd, ground and ice tiles, the title, goal, puck, sticks,
// shadows, markers, particles, obstacles and the podium.

#include "Catalog.hpp"
#include "Glyphs.hpp"
#include "Random.hpp"
#include "Style.hpp"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Registers scenery pictures with a Catalog, each as a name, a pixel size and a cairo drawing
// callback. addRink is the one way in; the functions above it do the painting in painter's order,
// so a later call covers an earlier one. Shapes travel as functions that lay down a path, which
// lets a helper such as tube replay one outline for several strokes. The size constants tie the
// layers together: stands, fans and addRink measure from the same stand width and boards line.
// Scattered details come from a Random seeded inside the drawing function, so no random state
// passes from one picture to another.
constexpr double kSkyW = 720, kSkyH = 240;
// The crowd pictures are a fifth of this width, 300 / 5 = 60, and fans clips to a literal 60, so a
// new width must be carried over there.
constexpr double kStandW = 300, kStandH = 250;
// The 30 px between these are split in stands as 5 for the cap, 17 for the face and 8 for the kick
// plate. Moving one of the two means changing those bands as well.
constexpr double kBoardsTop = 165, kBoardsBottom = 195;

// A coloured tube with an ink edge and a highlight: goal frames, sticks.
void tube(cairo_t* cr, const Path& p, double width, Rgb col) {
    // Works by stroking one path three times: wide in ink, narrower in colour, then thin in
    // translucent white. Since cairo_stroke clears the path, p is called again before each stroke
    // and must lay down the same points every time.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The current path is not part of what cairo_save stores, so leftovers from the caller have to
    // be cleared by hand or they would be stroked too.
    cairo_new_path(cr);
    p(cr);
    setColor(cr, pal::ink);
    // Stroke width is shared by both sides of the line, so adding 2 * kOutline leaves kOutline of
    // ink showing on each side of the colour.
    cairo_set_line_width(cr, width + 2 * kOutline);
    cairo_stroke(cr);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, col);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Shifting the origin up and left before the replay moves the highlight off centre. For width
    // 5 the shift is 0.9 and 1.1, about 1.4 in all, and half the 1.5 wide highlight adds 0.75,
    // which stays inside the tube's half width of 2.5.
    cairo_translate(cr, -width * 0.18, -width * 0.22);
    cairo_new_path(cr);
    p(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Builds the outline from four arcs that run left to right over the top; cairo_arc joins each one
// to the previous end with a straight line. The point x, y lies inside the cloud and s scales the
// whole outline around it.
void cloud(cairo_t* cr, double x, double y, double s, Rgb tint, double haze) {
    auto p = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        // The base sits 18 * s below y. The first arc starts there (2 + 16) and the last one ends
        // there (6 + 12), so closing the path gives a flat bottom.
        cairo_move_to(c, x - 30 * s, y + 18 * s);
        cairo_arc(c, x - 30 * s, y + 2 * s, 16 * s, M_PI * 0.5, M_PI * 1.55);
        cairo_arc(c, x - 4 * s, y - 12 * s, 24 * s, M_PI * 1.12, M_PI * 1.85);
        cairo_arc(c, x + 26 * s, y - 2 * s, 18 * s, M_PI * 1.25, M_PI * 1.95);
        cairo_arc(c, x + 40 * s, y + 6 * s, 12 * s, M_PI * 1.4, M_PI * 2.5);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    double x0, y0, x1, y1;
    // The gradient is fitted to the real top and bottom of the path, so the shading spans the
    // cloud at any scale.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = mix(pal::white, tint, 0.05), bottom = mix(hex(0xDCEBFA), tint, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // The context took its own reference in cairo_set_source, so ours can be dropped before the
    // fill.
    cairo_pattern_destroy(g);
    // Keeps the path alive for the outline stroke below; a plain fill would clear it.
    cairo_fill_preserve(cr);
    setColor(cr, mix(pal::ink, tint, haze), 0.55);
    cairo_set_line_width(cr, kInner);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Describes one variant of the sky; the flags add layers that sky paints over the gradient in a
// fixed order.
struct SkyLook {
    Rgb top, bottom;
    Rgb cloudTint;
    // Also the number of equal columns the width is divided into. Zero is fine, because the loop
    // that divides by it then never runs.
    int clouds;
    bool sun, stars, snow;
};

// One generator feeds stars, clouds and snow in that order, so each layer's random numbers depend
// on how many the layers before it used. Turning stars on takes 40 * 3 = 120 draws first and so
// moves the clouds of the same seed.
void sky(cairo_t* cr, const SkyLook& look, std::uint32_t seed) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kSkyH);
    cairo_pattern_add_color_stop_rgb(g, 0, look.top.r, look.top.g, look.top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, look.bottom.r, look.bottom.g, look.bottom.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_paint(cr);
    Random rnd(seed);
    if (look.stars) {
        for (int i = 0; i < 40; ++i) {
            // Stars keep to the top 55 percent, down to y = 132. The three declarations are
            // evaluated left to right, so the order of the draws is fixed.
            double x = rnd.range(0, kSkyW), y = rnd.range(0, kSkyH * 0.55), r = rnd.range(0.6, 1.6);
            glow(cr, x, y, r * 3, pal::white, 0.8);
        }
    }
    if (look.sun) {
        // The halo goes down first so that the sun's disc stays crisp on top of it.
        glow(cr, 560, 120, 110, hex(0xFFE7A0), 0.7);
        flat(
            cr, [](cairo_t* c) { circle(c, 560, 120, 34); }, hex(0xFFE9A6), 0);
    }
    for (int i = 0; i < look.clouds; ++i) {
        // Each cloud gets its own column and strays at most 30 px from the column's middle. Four
        // clouds start from x = 90, 270, 450 and 630, which spreads them out without a check for
        // overlap.
        double x = (i + 0.5) * kSkyW / look.clouds + rnd.range(-30, 30);
        double y = rnd.range(45, 120);
        double s = rnd.range(0.7, 1.15);
        cloud(cr, x, y, s, look.cloudTint, 0.55);
    }
    if (look.snow) {
        for (int i = 0; i < 70; ++i) {
            glow(cr, rnd.range(0, kSkyW), rnd.range(0, kSkyH), rnd.range(1.5, 3), pal::white, 0.9);
        }
    }
    cairo_restore(cr);
}

// One seat tier of the stands, repeated down the tile.
void stands(cairo_t* cr) {
    // The seat rows are all shaded from this one colour, so the stand's tint is changed here.
    const Rgb seat = mix(pal::blue, pal::haze, 0.45);
    cairo_save(cr);
    // Tiers.
    for (int row = 0; row < 7; ++row) {
        // Tiers start under the 14 px roof, at 14, 36 and so on to 146. The last one ends at 168,
        // 3 px below the top of the boards, and the boards painted later cover the excess.
        double y = 14 + row * 22;
        cairo_rectangle(cr, 0, y, kStandW, 22);
        setColor(cr, row % 2 ? darker(seat, 0.12) : seat);
        cairo_fill(cr);
        // The lowest 6 px of each 22 px tier are darker, which makes the flat bands look like
        // steps.
        cairo_rectangle(cr, 0, y + 16, kStandW, 6);
        setColor(cr, darker(seat, 0.3));
        cairo_fill(cr);
    }
    // Aisles.
    for (double x : {75.0, 225.0}) {
        // The aisles are 150 px apart, and so are 225 and the next tile's 75 + 300, so the spacing
        // carries on when tiles stand side by side.
        cairo_rectangle(cr, x - 5, 14, 10, kBoardsTop - 14);
        setColor(cr, mix(pal::navy, pal::haze, 0.35));
        cairo_fill(cr);
        for (int s = 0; s < 7; ++s) {
            // Step edges use the same 22 px pitch as the tiers, so both loops must change
            // together.
            cairo_rectangle(cr, x - 5, 14 + s * 22 + 18, 10, 2);
            setColor(cr, mix(pal::white, pal::haze, 0.4), 0.7);
            cairo_fill(cr);
        }
    }
    // Roof with its lamps.
    cairo_rectangle(cr, 0, 0, kStandW, 14);
    setVGradient(cr, pal::navy, 0, 14);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 13, kStandW, 1.5);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // Lamps sit at 37.5, 112.5, 187.5 and 262.5. The half step at either end keeps the 75 px
        // spacing across the edge of the tile.
        double x = 37.5 + i * 75;
        glow(cr, x, 12, 16, hex(0xFFF4C8), 0.55);
        flat(
            cr, [x](cairo_t* c) { roundRect(c, x - 7, 4, 14, 6, 3); }, hex(0xFFF8DC), kFine);
    }
    // Boards: blue cap, white face, yellow kick plate.
    cairo_rectangle(cr, 0, kBoardsTop, kStandW, 5);
    setVGradient(cr, pal::blue, kBoardsTop, kBoardsTop + 5);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kBoardsTop + 5, kStandW, 17);
    setVGradient(cr, hex(0xF6FAFF), kBoardsTop + 5, kBoardsTop + 22);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kBoardsTop + 22, kStandW, 8);
    setVGradient(cr, pal::yellow, kBoardsTop + 22, kBoardsBottom);
    cairo_fill(cr);
    for (double y : {kBoardsTop, kBoardsTop + 5, kBoardsTop + 22, kBoardsBottom}) {
        // Starting half a pixel higher puts the 1.2 px line roughly astride the boundary, hiding
        // the place where two bands meet. These lines come after the fills for that reason.
        cairo_rectangle(cr, 0, y - 0.5, kStandW, 1.2);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    }
    for (double x : {0.0, 150.0}) {
        // Panel joints every 150 px. None is drawn at x = 300, since that is where the next tile's
        // joint at 0 falls.
        cairo_rectangle(cr, x, kBoardsTop + 5, 1.2, 17);
        setColor(cr, mix(pal::ink, pal::white, 0.6));
        cairo_fill(cr);
    }
    // Far ice up to the floor line, with the lamps' reflections.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kBoardsBottom, 0, kStandH);
    Rgb a = darker(pal::iceTop, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::iceTop.r, pal::iceTop.g, pal::iceTop.b);
    cairo_rectangle(cr, 0, kBoardsBottom, kStandW, kStandH - kBoardsBottom);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    // A faint dark strip on the ice acts as the shadow at the foot of the boards.
    cairo_rectangle(cr, 0, kBoardsBottom, kStandW, 6);
    setColor(cr, pal::ink, 0.12);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // Must stay equal to the lamp positions in the roof loop, or the reflections no longer
        // hang below their lamps.
        double x = 37.5 + i * 75;
        cairo_save(cr);
        cairo_translate(cr, x, kBoardsBottom + 24);
        // Stretches the round glow into a tall streak: a reach of 12 becomes 12 * 2.2 = 26.4 up
        // and down while the width is unchanged. The inner save and restore keep the stretch from
        // piling up over the four passes.
        cairo_scale(cr, 1, 2.2);
        glow(cr, 0, 0, 12, pal::white, 0.45);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Holds the random choices for one spectator, made in full before any painting starts.
struct Fan {
    // Centre and radius of the head. Body, arms, hat and face are all placed relative to these.
    double x, y, r;
    // The hat colour is used for kinds 1 and 2 only, but it is drawn from the generator for each
    // fan.
    Rgb skin, shirt, hat;
    int hatKind; // 0 hair, 1 beanie, 2 cap
    bool armsUp;
    Rgb hair;
};

// A column of fans for one crowd picture; the crowd is a background layer, so its colours
// lean toward the haze and its outlines are light.
void fans(cairo_t* cr, int k) {
    const Rgb skins[] = {hex(0xFFD3AE), hex(0xF2BD8F), hex(0xDDA174), hex(0xC98B5C), hex(0xB8784B)};
    const Rgb shirts[] = {pal::red,  pal::blue,   pal::yellow, pal::green, pal::orange,
                          pal::pink, pal::purple, pal::white,  pal::cyan};
    const Rgb hairs[] = {hex(0x5A3A22), hex(0x2E2A3A), hex(0xE0B050), hex(0xA0502A), hex(0x8A8FA0)};
    // The seed depends on k alone, so a picture looks the same whatever order the pictures are
    // drawn in.
    Random rnd(1000 + k * 7919);
    const double haze = 0.5;
    const Rgb line = mix(pal::ink, pal::haze, 0.55);
    cairo_save(cr);
    // The clip stops at y = 164, just above the boards. The front row needs it: a head at 142 with
    // radius 8 has a body reaching 142 + 4.4 + 24 = 170.4. It also cuts off arms that stick out
    // past the 60 px column.
    cairo_rectangle(cr, 0, 0, 60, kBoardsTop - 1);
    cairo_clip(cr);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 2; ++col) {
            if (rnd.uniform() < 0.08) {
                continue; // an empty seat now and then
            }
            Fan f;
            // Odd rows are shifted 6 px, giving columns near 20 and 50 instead of 14 and 44, so
            // heads do not line up from row to row.
            f.x = (row % 2 ? 20 : 14) + col * 30 + rnd.range(-3, 3);
            // The 22 px step matches the seat tiers in stands. Rows run from top to bottom, so a
            // nearer row overlaps the one behind it.
            f.y = 32 + row * 22 + rnd.range(-2, 1);
            f.r = rnd.range(7.5, 9);
            f.skin = skins[rnd.pick(5)];
            f.shirt = mix(shirts[rnd.pick(9)], pal::haze, haze);
            f.hat = mix(shirts[rnd.pick(9)], pal::haze, haze * 0.8);
            f.hatKind = rnd.pick(3);
            f.hair = mix(hairs[rnd.pick(5)], pal::haze, haze * 0.6);
            // Every third picture, from k = 3 to k = 18, is a livelier one with arms up at 60
            // percent instead of 25.
            f.armsUp = rnd.uniform() < (k % 3 == 0 ? 0.6 : 0.25);
            // Strokes whatever path is current and uses it up, so callers fill with
            // cairo_fill_preserve first.
            auto outline = [&](double w) {
                setColor(cr, line);
                cairo_set_line_width(cr, w);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            };
            // Arms come before the body so that the shirt covers the ends at the shoulders.
            if (f.armsUp) {
                for (int side : {-1, 1}) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, f.x + side * f.r * 0.9, f.y + f.r + 6);
                    cairo_line_to(cr, f.x + side * (f.r + 5), f.y - f.r - 3);
                    setColor(cr, line);
                    // The same line is stroked at 5.5 and again at 3.5, which leaves a 1 px edge
                    // on each side of the sleeve.
                    cairo_set_line_width(cr, 5.5);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_stroke_preserve(cr);
                    setColor(cr, f.shirt);
                    cairo_set_line_width(cr, 3.5);
                    cairo_stroke(cr);
                    cairo_new_path(cr);
                    circle(cr, f.x + side * (f.r + 5), f.y - f.r - 4, 2.6);
                    setColor(cr, mix(f.skin, pal::haze, 0.2));
                    cairo_fill_preserve(cr);
                    outline(0.8);
                }
            }
            // Body.
            cairo_new_path(cr);
            // The body starts below the centre of the head, and the head drawn next hides the
            // shirt's top edge where the two overlap.
            roundRect(cr, f.x - f.r * 1.25, f.y + f.r * 0.55, f.r * 2.5, 24, f.r);
            setVGradient(cr, f.shirt, f.y, f.y + 24);
            cairo_fill_preserve(cr);
            outline(1);
            // Head.
            cairo_new_path(cr);
            circle(cr, f.x, f.y, f.r);
            setVGradient(cr, mix(f.skin, pal::haze, 0.2), f.y - f.r, f.y + f.r);
            cairo_fill_preserve(cr);
            outline(1);
            if (f.hatKind == 1) {
                cairo_new_path(cr);
                // With y pointing down, the arc from pi to 2 pi is the upper half of the circle.
                // The extra 0.6 of radius makes the beanie cover the head's outline.
                cairo_arc(cr, f.x, f.y - 1, f.r + 0.6, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                setColor(cr, f.hat);
                cairo_fill_preserve(cr);
                outline(1);
                cairo_new_path(cr);
                circle(cr, f.x, f.y - f.r - 1.5, 2.6);
                setColor(cr, mix(pal::white, pal::haze, 0.2));
                cairo_fill_preserve(cr);
                outline(0.8);
            } else if (f.hatKind == 2) {
                cairo_new_path(cr);
                cairo_arc(cr, f.x, f.y - 1.5, f.r, M_PI * 1.05, M_PI * 1.95);
                // Extends the cap 4 px beyond the head on the right as its peak, so caps all face
                // the same way.
                cairo_line_to(cr, f.x + f.r + 4, f.y - 1.5);
                cairo_close_path(cr);
                setColor(cr, f.hat);
                cairo_fill_preserve(cr);
                outline(1);
            } else {
                cairo_new_path(cr);
                cairo_arc(cr, f.x, f.y - 0.5, f.r + 0.4, M_PI * 1.0, M_PI * 2.0);
                // Returns from right to left across the forehead, so the hair is a band with an
                // uneven lower edge and not a full half disc.
                cairo_curve_to(cr, f.x + f.r * 0.4, f.y - f.r * 0.5, f.x - f.r * 0.4, f.y - f.r * 0.4,
                               f.x - f.r, f.y - 0.5);
                cairo_close_path(cr);
                setColor(cr, f.hair);
                cairo_fill_preserve(cr);
                outline(1);
            }
            // Face: two eyes and a smile.
            Rgb eye = mix(pal::ink, pal::haze, 0.25);
            cairo_new_path(cr);
            circle(cr, f.x - 2.6, f.y + 1, 1.1);
            circle(cr, f.x + 2.6, f.y + 1, 1.1);
            setColor(cr, eye);
            cairo_fill(cr);
            cairo_new_path(cr);
            // Angles between 0 and pi lie below the centre, which turns the curve into a smile.
            // Leaving out 0.2 at each end shortens its corners.
            cairo_arc(cr, f.x, f.y + 3, 2.4, 0.2, M_PI - 0.2);
            setColor(cr, eye);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void groundTile(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 256, 100);
    setVGradient(cr, hex(0x26336E), 0, 100);
    cairo_fill(cr);
    // Grooves at 0 and 128 split the 256 px tile in halves, so the pattern repeats every 128 px
    // across tile edges as well. The light line right beside the dark one gives the groove depth.
    for (double x : {0.0, 128.0}) {
        cairo_rectangle(cr, x, 0, 1.5, 100);
        setColor(cr, pal::ink, 0.8);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 1.5, 0, 1.5, 100);
        setColor(cr, hex(0x4A5CA8), 0.6);
        cairo_fill(cr);
    }
    // Painted last so that the top edge runs unbroken over the grooves.
    cairo_rectangle(cr, 0, 0, 256, 3);
    setColor(cr, pal::ink);
    cairo_fill(cr);
}

void iceTile(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 46);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::iceTop.r, pal::iceTop.g, pal::iceTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::iceBottom.r, pal::iceBottom.g, pal::iceBottom.b);
    cairo_rectangle(cr, 0, 0, 256, 46);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    // Skate marks and a soft sheen, kept inside the tile so it repeats without seams.
    Random rnd(77);
    for (int i = 0; i < 9; ++i) {
        double x = rnd.range(10, 230), y = rnd.range(14, 40), len = rnd.range(18, 40);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // Both control points lie 3 px above the start, so the mark is a shallow arc that ends
        // half a pixel lower than it began.
        cairo_curve_to(cr, x + len * 0.3, y - 3, x + len * 0.7, y - 3, x + len, y + 0.5);
        setColor(cr, hex(0x9FC9E6), 0.55);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    for (double x : {40.0, 170.0}) {
        cairo_new_path(cr);
        // A slanted band 18 px wide leaning to the right. The two cover x from 40 to 84 and 170 to
        // 214, clear of the tile's sides, and stay within the 46 px of ice surface.
        polygon(cr, {x, 44, x + 26, 2, x + 44, 2, x + 18, 44});
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    // The ice's front edge.
    cairo_rectangle(cr, 0, 46, 256, 6);
    // The front face begins exactly where the surface gradient ends, at 46. The ink line then
    // overlaps its last half pixel, so no gap shows between them.
    setVGradient(cr, hex(0x8EC3E6), 46, 52);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 51.5, 256, 2);
    setColor(cr, pal::ink);
    cairo_fill(cr);
}

void title(cairo_t* cr) {
    // Ribbon behind the name, with swallow-tailed ends.
    plate(
        cr,
        [](cairo_t* c) {
            // The inner edge at x = 60 lies under the main ribbon, which starts at 30 and is
            // painted afterwards, so the join is hidden. The other tail is a mirror image about x
            // = 220.
            polygon(c, {60, 66, 8, 66, 26, 90, 8, 114, 60, 114});
        },
        darker(pal::red, 0.2), 2);
    plate(
        cr,
        [](cairo_t* c) {
            polygon(c, {380, 66, 432, 66, 414, 90, 432, 114, 380, 114});
        },
        darker(pal::red, 0.2), 2);
    plate(
        cr, [](cairo_t* c) { roundRect(c, 30, 48, 380, 80, 22); }, pal::red, 4);
    // Crossed sticks and the puck over the ribbon.
    tube(
        cr,
        [](cairo_t* c) {
            // The second stick mirrors this one about x = 220: 178 becomes 440 - 178 = 262, and
            // 268 becomes 172. Edit the two together.
            cairo_move_to(c, 178, 6);
            cairo_line_to(c, 252, 52);
            cairo_curve_to(c, 256, 55, 262, 54, 268, 50);
        },
        6, hex(0xF0C27A));
    tube(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 262, 6);
            cairo_line_to(c, 188, 52);
            cairo_curve_to(c, 184, 55, 178, 54, 172, 50);
        },
        6, hex(0xF0C27A));
    shape(
        cr, [](cairo_t* c) { ellipse(c, 220, 26, 16, 7); }, hex(0x2A2F52));
    // The name, in our own letter shapes.
    const char* name = "RINKMASH";
    double total = 0;
    for (const char* p = name; *p; ++p) {
        // Adds up the relative letter widths first, since the starting x of a centred name depends
        // on the total.
        total += Glyphs::advance(*p);
    }
    const double cell = 44, h = 66, gap = 2;
    // Eight letters have seven gaps between them; a name of another length needs another factor
    // here, or it will sit off centre.
    double width = total * cell + gap * 7;
    double x = 220 - width / 2;
    for (const char* p = name; *p; ++p) {
        double w = Glyphs::advance(*p) * cell;
        // The box is widened by 4 px on each side, but x moves on only by w + gap. Neighbouring
        // boxes therefore overlap by 8 - 2 = 6 px, which packs the letters tightly, with later
        // ones on top.
        Glyphs::draw(cr, *p, x - 4, 56, w + 8, h, 11, pal::yellow, 2.5);
        x += w + gap;
    }
    // Sparkles.
    for (auto [sx, sy, r] : {std::tuple{40.0, 40.0, 7.0}, {402.0, 132.0, 6.0}, {395.0, 40.0, 5.0}}) {
        flat(
            cr, [=](cairo_t* c) { star(c, sx, sy, r, r * 0.3, 4); }, pal::white, kFine);
    }
}

void goal(cairo_t* cr) {
    // Plain orientation: the mouth on the left, the back on the right.
    auto frame = [](cairo_t* c) {
        // The path is left open on purpose: the net closes it for clipping, while the tube strokes
        // it as it stands, with round ends.
        cairo_move_to(c, 4, 108);
        cairo_line_to(c, 4, 4);
        cairo_line_to(c, 74, 4);
        cairo_curve_to(c, 96, 4, 96, 30, 94, 50);
        cairo_line_to(c, 90, 106);
        cairo_line_to(c, 8, 106);
    };
    // Net: a light fill and a diamond mesh clipped to the frame.
    cairo_save(cr);
    cairo_new_path(cr);
    frame(cr);
    cairo_close_path(cr);
    // The clip is limited to this save and restore pair. If it stayed on, the outer half of the
    // frame's strokes would be cut away.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 100, 110);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    setColor(cr, mix(pal::ink, pal::white, 0.35), 0.7);
    cairo_set_line_width(cr, 1);
    // Starting at -110 lets the diagonals that enter from the left reach the lower corner: the
    // first runs from -110, 0 to 0, 110. The step of 9 sets the width of the diamonds.
    for (double d = -110; d < 210; d += 9) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 110, 110);
        cairo_move_to(cr, d + 110, 0);
        cairo_line_to(cr, d, 110);
    }
    // All the mesh lines go into a single stroke, so the translucent colour does not turn darker
    // where they cross.
    cairo_stroke(cr);
    cairo_restore(cr);
    // Inner back frame (the far side of the goal) in a shade, then the near frame.
    tube(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 22, 22);
            cairo_line_to(c, 70, 22);
            cairo_curve_to(c, 84, 22, 84, 44, 82, 60);
            cairo_line_to(c, 80, 96);
        },
        3, darker(pal::red, 0.3));
    // The near frame is drawn last, over the net's cut edge and the thinner back frame.
    tube(cr, frame, 5, pal::red);
}

void puck(cairo_t* cr) {
    const Rgb body = hex(0x2A2F52);
    shape(
        cr,
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            // Two half circles of radius 7.5, with centres 3 px apart, are joined by straight
            // sides; that offset is the visible thickness of the puck.
            cairo_arc(c, 9, 6.5, 7.5, M_PI, 2 * M_PI);
            cairo_line_to(c, 16.5, 9.5);
            cairo_arc(c, 9, 9.5, 7.5, 0, M_PI);
            cairo_close_path(c);
        },
        body, 1.5, false);
    cairo_save(cr);
    cairo_new_path(cr);
    // A lighter ellipse centred on the upper arc reads as the top face, and the small pale one up
    // and to its left is the shine.
    ellipse(cr, 9, 6.5, 6.5, 2.8);
    setColor(cr, hex(0x4D5790));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, 6.5, 5.8, 2.6, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Shaft, blade and tape are separate tubes so that each has its own colour, and the order decides
// which covers the joins.
void stick(cairo_t* cr, Rgb shaft, Rgb tape, Rgb blade) {
    tube(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 4);
            cairo_line_to(c, 11, 58);
        },
        4.5, shaft);
    tube(
        cr,
        [](cairo_t* c) {
            // Starts at the very point where the shaft ends and is 1 px wider, so it covers the
            // shaft's round end.
            cairo_move_to(c, 11, 58);
            cairo_curve_to(c, 10.5, 65, 13, 66, 22, 65);
        },
        5.5, blade);
    tube(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 4);
            // This point lies on the shaft's slope: 7 px down from the top, x is 14 - 3 * 7 / 54,
            // about 13.6. If the shaft moves, the tape has to follow.
            cairo_line_to(c, 13.6, 11);
        },
        5, tape);
}

void obstacleBall(cairo_t* cr, double d, Rgb a, Rgb b) {
    // Leaves 2 px between the circle and the picture's edge as room for the outline. With d = 46
    // the radius is 21 around the centre 23.
    double r = d / 2 - 2;
    shape(
        cr, [=](cairo_t* c) { circle(c, d / 2, d / 2, r); }, a);
    flat(
        cr, [=](cairo_t* c) { circle(c, d / 2, d / 2, r * 0.55); }, b, kInner);
    flat(
        cr, [=](cairo_t* c) { star(c, d / 2, d / 2, r * 0.38, r * 0.17, 5); }, pal::white, kFine);
    // The gloss comes last and uses the outer circle, so it lies over the inner disc and the star
    // too.
    glossOn(cr, [=](cairo_t* c) { circle(c, d / 2, d / 2, r); });
}

void podium(cairo_t* cr) {
    // One block of the podium: left edge, top edge and width in picture pixels, its colour, and
    // how many stars it carries.
    struct Step {
        double x, top, w;
        Rgb col;
        int stars;
    };
    // The podium's characters stand 140 px either side of the middle, their heads 90 px (the
    // winner) and 65 px (second and third) above the pedestal's centre, so the side blocks are
    // centred there and their tops meet the feet. The middle block is wide enough for the cup's
    // final score, which sits on its face; its stars stay above the score.
    for (const Step& s : {Step{4, 34, 117, pal::silver, 2}, Step{279, 34, 117, pal::bronze, 1},
                          Step{125, 8, 150, pal::gold, 3}}) {
        plate(
            cr, [s](cairo_t* c) { roundRect(c, s.x, s.top, s.w, 104 - s.top - kLip, 8); }, s.col);
        // The three-star block takes the smaller offset, so its stars are at 8 + 15 = 23, while
        // those of the side blocks are at 34 + 30 = 64.
        const double starY = s.stars == 3 ? s.top + 15 : s.top + 30;
        for (int i = 0; i < s.stars; ++i) {
            // Centres the row at any count, 22 px apart: three stars sit at -22, 0 and 22 from the
            // middle, two at -11 and 11. Dividing by 2.0 keeps the half step that integer division
            // would lose.
            double cx = s.x + s.w / 2 + (i - (s.stars - 1) / 2.0) * 22;
            shape(
                cr, [=](cairo_t* c) { star(c, cx, starY, 10, 4.5, 5); }, pal::white, kInner, false);
        }
    }
}

} // namespace

// Each entry's size must agree with the coordinates written into its drawing function, since those
// functions use fixed pixel positions and are not told the size.
void addRink(Catalog& c) {
    const SkyLook looks[] = {
        {pal::skyTop, pal::skyBottom, pal::white, 4, false, false, false},
        {hex(0x3A4FD8), hex(0xF2A9C8), hex(0xF0B0D0), 3, false, true, false},
        {hex(0x6E7E9C), hex(0xD8DEE8), hex(0xA0AABB), 6, false, false, true},
        {hex(0xE88A4A), hex(0xFFE2A8), hex(0xFFB070), 3, true, false, false},
    };
    // Matched to looks by index, so the two arrays need the same order and length, and the loop
    // bound has to follow.
    const char* skyNames[] = {"bg_sky", "bg_sky2", "bg_sky3", "bg_sky4"};
    for (int i = 0; i < 4; ++i) {
        // The callback keeps its own copy of the look, so it does not depend on the local array
        // after addRink returns.
        SkyLook look = looks[i];
        c.add(
            skyNames[i], kSkyW, kSkyH, [look, i](cairo_t* cr) { sky(cr, look, 11 + i); }, false);
    }
    c.add("bg_tribuna_mid_empty", kStandW, kStandH, stands, false);
    for (int k = 1; k <= 20; ++k) {
        // k serves as both the name's suffix and the seed in fans. Five of these 60 px pictures
        // span one stand tile.
        c.add("bg_tribuna_people" + std::to_string(k), kStandW / 5, kStandH,
              [k](cairo_t* cr) { fans(cr, k); });
    }
    c.add("texture512_ground", 256, 100, groundTile, false);
    c.add("texture512x128_ice", 256, 56, iceTile, false);
    c.add("title", 440, 150, title);
    c.add("goal", 100, 110, goal, false);
    c.add("puck", 18, 17, puck, false);
    c.add(
        "shadow", 90, 20,
        [](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, 45, 10);
            // Flattens a round glow to a fifth of its height: a reach of 44 across becomes 8.8 up
            // and down, which fits the 90 by 20 picture.
            cairo_scale(cr, 1, 0.2);
            glow(cr, 0, 0, 44, pal::ink, 0.55);
            cairo_restore(cr);
        },
        false);
    c.add(
        "shadow_selected", 90, 24,
        [](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, 45, 12);
            cairo_scale(cr, 1, 0.24);
            // The yellow halo goes first and the smaller ink shadow over it, so yellow remains
            // around the rim.
            glow(cr, 0, 0, 44, pal::yellow, 0.9);
            glow(cr, 0, 0, 30, pal::ink, 0.45);
            cairo_restore(cr);
            // The ring is drawn after the flattening has been undone; under the 0.24 scale its 2
            // px line would be squashed at the top and bottom.
            cairo_save(cr);
            cairo_new_path(cr);
            ellipse(cr, 45, 12, 40, 9);
            setColor(cr, pal::yellow);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_restore(cr);
        },
        false);
    c.add("arrow", 26, 24, [](cairo_t* cr) {
        shape(
            cr,
            [](cairo_t* k) {
                polygon(k, {13, 2, 24, 16, 17, 16, 17, 22, 9, 22, 9, 16, 2, 16});
            },
            pal::red);
    });
    c.add(
        "ball_aim", 16, 54,
        [](cairo_t* cr) {
            for (int i = 0; i < 5; ++i) {
                // The dots climb from y = 50 to 18 while growing from radius 2 to 4. The top one
                // ends at 18 - 4 = 14, just below the arrowhead's base at 13.
                double r = 2 + i * 0.5, y = 50 - i * 8;
                flat(
                    cr, [=](cairo_t* k) { circle(k, 8, y, r); }, pal::white, kInner);
            }
            shape(
                cr,
                [](cairo_t* k) {
                    polygon(k, {8, 2, 15, 13, 1, 13});
                },
                pal::yellow, kInner, false);
        },
        false);
    c.add(
        "dot", 14, 14, [](cairo_t* cr) { glow(cr, 7, 7, 7, hex(0xCFF2FF), 0.9); }, false);
    c.add(
        "dot_fart", 28, 28, [](cairo_t* cr) { glow(cr, 14, 14, 14, hex(0xB8E04A), 0.75); }, false);
    c.add(
        "obstacle_circle1", 46, 46, [](cairo_t* cr) { obstacleBall(cr, 46, pal::red, pal::yellow); }, false);
    c.add(
        "obstacle_circle2", 46, 46, [](cairo_t* cr) { obstacleBall(cr, 46, pal::blue, pal::cyan); }, false);
    c.add(
        "obstacle_rectangle1", 64, 28,
        [](cairo_t* cr) {
            const Rgb wood = hex(0xD08A45);
            shape(
                cr, [](cairo_t* k) { roundRect(k, 2, 2, 60, 24, 4); }, wood);
            flat(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 6, 6);
                    cairo_line_to(k, 58, 22);
                    cairo_move_to(k, 58, 6);
                    cairo_line_to(k, 6, 22);
                },
                wood, 0);
            cairo_save(cr);
            cairo_new_path(cr);
            // The braces end inside the plank, which spans 2 to 62 by 2 to 26, so they do not run
            // over its outline.
            cairo_move_to(cr, 8, 7);
            cairo_line_to(cr, 56, 21);
            cairo_move_to(cr, 56, 7);
            cairo_line_to(cr, 8, 21);
            setColor(cr, darker(wood, 0.45));
            cairo_set_line_width(cr, kInner);
            cairo_stroke(cr);
            cairo_restore(cr);
        },
        false);
    c.add(
        "obstacle_rectangle_wide1", 150, 20,
        [](cairo_t* cr) {
            shape(
                cr, [](cairo_t* k) { roundRect(k, 2, 2, 146, 16, 3); }, hex(0x6F8BC7));
            // Places seven rivets, at 10, 32 and so on up to 142, along the bar's middle line.
            for (double x = 10; x < 146; x += 22) {
                flat(
                    cr, [x](cairo_t* k) { circle(k, x, 10, 2); }, pal::silver, kFine);
            }
        },
        false);
    c.add(
        "obstacle_rectangle2", 70, 24,
        [](cairo_t* cr) {
            // The corner radius of 10 is half the bar's height of 20, which makes the ends full
            // half circles.
            shape(
                cr, [](cairo_t* k) { roundRect(k, 2, 2, 66, 20, 10); }, pal::yellow);
        },
        false);
    c.add(
        "obstacle_rectangle_wide2", 150, 22,
        [](cairo_t* cr) {
            shape(
                cr, [](cairo_t* k) { roundRect(k, 2, 2, 146, 18, 9); }, pal::green);
            // Five marks from 25 to 125, evenly placed around the picture's middle at 75.
            for (double x = 25; x < 140; x += 25) {
                flat(
                    cr, [x](cairo_t* k) { roundRect(k, x - 1, 6, 2, 10, 1); }, lighter(pal::green, 0.5), 0);
            }
        },
        false);
    // Both sticks share one drawing, so they differ in colour only and can take each other's place
    // without moving.
    c.add("stick", 26, 72, [](cairo_t* cr) { stick(cr, hex(0xF0C27A), pal::white, hex(0xE2A95E)); });
    c.add("stick2", 26, 72, [](cairo_t* cr) { stick(cr, hex(0x3C4C8C), pal::red, pal::gold); });
    // The width of 400 puts the middle at 200, the centre of the gold block (125 + 75), with the
    // side blocks mirrored around it.
    c.add("winner_pedestal", 400, 106, podium);
}

} // namespace artgen
