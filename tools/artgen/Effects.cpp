// Power-up plates and icons, the overlays over an affected player, and the bonus-item icons.

#include "Effects.hpp"

#include "Catalog.hpp"

#include <cmath>

namespace artgen {

namespace {

// Adds an arrow from tail (x0, y0) to tip (x1, y1) as one closed seven-point outline; it only
// builds the path, and the caller's shape call paints it. The base of the head lies head units
// back from the tip. The direction's normal is scaled by 0.7 for the half-width of the head and by
// 0.28 for that of the shaft, so head = 10 gives a head 14 wide on a shaft 5.6 wide.
void arrowTo(cairo_t* c, double x0, double y0, double x1, double y1, double head) {
    double a = std::atan2(y1 - y0, x1 - x0);
    // head must be shorter than the arrow. Otherwise the base of the head lands behind the tail
    // and the outline folds over itself. The tightest use here is a 7-unit arrow with a head of 6.
    double bx = x1 - head * std::cos(a), by = y1 - head * std::sin(a);
    double nx = -std::sin(a) * head * 0.7, ny = std::cos(a) * head * 0.7;
    double sx = -std::sin(a) * head * 0.28, sy = std::cos(a) * head * 0.28;
    polygon(c, {x0 + sx, y0 + sy, bx + sx, by + sy, bx + nx, by + ny, x1, y1, bx - nx, by - ny, bx - sx,
                by - sy, x0 - sx, y0 - sy});
}

// The body is two half circles of radius r pulled 0.45 r apart and joined by straight sides, which
// makes it 2.45 r tall: 1.2 r above cy and 1.25 r below. The lighter ellipse on top shares the
// centre of the upper arc, so it reads as the top face.
void miniPuck(cairo_t* cr, double cx, double cy, double r) {
    shape(
        cr,
        [=](cairo_t* c) {
            cairo_new_sub_path(c);
            // With y pointing down, the angles from pi to 2 pi trace the upper half from left to
            // right. The line then runs down the right side, the second arc returns along the
            // bottom, and closing the path draws the left side.
            cairo_arc(c, cx, cy - r * 0.2, r, M_PI, 2 * M_PI);
            cairo_line_to(c, cx + r, cy + r * 0.25);
            cairo_arc(c, cx, cy + r * 0.25, r, 0, M_PI);
            cairo_close_path(c);
        },
        hex(0x2A2F52), kInner, false);
    flat(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy - r * 0.2, r * 0.85, r * 0.38); }, hex(0x4D5790), 0);
}

// Every offset and radius is multiplied by s, so the cloud scales about (cx, cy). The circles
// reach down to cy + 10 s at most and the rounded bar to cy + 11 s, so the bar fills the gaps
// between them and sets the flat bottom edge.
void cloudPuffs(cairo_t* c, double cx, double cy, double s) {
    circle(c, cx - 9 * s, cy + 3 * s, 7 * s);
    circle(c, cx, cy - 4 * s, 9 * s);
    circle(c, cx + 9 * s, cy + 2 * s, 7.5 * s);
    roundRect(c, cx - 14 * s, cy + 1 * s, 28 * s, 10 * s, 5 * s);
}

// The outline is symmetric about x + w / 2, with a point at the top and bottom middle. All curve
// control points lie inside the x, y, w, h box, so the path cannot leave it; an outline stroked on
// it still adds its own half-width outside.
void shield(cairo_t* c, double x, double y, double w, double h) {
    cairo_new_sub_path(c);
    cairo_move_to(c, x + w / 2, y);
    cairo_curve_to(c, x + w * 0.75, y + h * 0.1, x + w, y + h * 0.1, x + w, y + h * 0.1);
    cairo_curve_to(c, x + w, y + h * 0.6, x + w * 0.8, y + h * 0.85, x + w / 2, y + h);
    cairo_curve_to(c, x + w * 0.2, y + h * 0.85, x, y + h * 0.6, x, y + h * 0.1);
    cairo_curve_to(c, x, y + h * 0.1, x + w * 0.25, y + h * 0.1, x + w / 2, y);
    cairo_close_path(c);
}

} // namespace

// Everything is drawn on a fixed grid and scaled by s, line widths included, so the 6-unit ink
// stroke becomes 4.32 at s = 0.72. The frame path is built twice: closed, as the area of the net,
// and then open at the bottom, as the posts and crossbar.
void miniGoal(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    auto frame = [](cairo_t* c) {
        cairo_move_to(c, 3, 27);
        cairo_line_to(c, 3, 3);
        cairo_line_to(c, 18, 3);
        cairo_curve_to(c, 26, 3, 26, 12, 25, 27);
    };
    cairo_new_path(cr);
    frame(cr);
    cairo_close_path(cr);
    // The inner save limits the clip to the net. If it were still active when the posts are
    // stroked, the outer half of their width would be cut off.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Two sets of 45-degree lines, 5 units apart, form the mesh. They start at -30 and run well
    // past the frame so that both directions cover its corners, and the clip trims the excess.
    for (double d = -30; d < 60; d += 5) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 30, 30);
        cairo_move_to(cr, d + 30, 0);
        cairo_line_to(cr, d, 30);
    }
    setColor(cr, pal::grey);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    frame(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 6);
    // The path is kept for a second, narrower stroke. Red 3 wide over ink 6 wide leaves 1.5 units
    // of ink showing on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, pal::red);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// All pictures are laid out on a 40 x 40 grid and scaled by size / 40, so a 28-unit icon also has
// its line widths cut to 0.7. Each case has to leave through break, not return, because the
// restore after the switch undoes the translate and scale. There is no default: a value without a
// case draws nothing.
void effectIcon(cairo_t* cr, Effect e, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 40, size / 40);
    switch (e) {
    case Effect::Ice:
        // Three faces of a cube meet at (20, 19). The light top, plain left and darker right give
        // the impression of light from the upper left, and the white sliver on the left face is a
        // reflection.
        shape(
            cr,
            [](cairo_t* c) {
                polygon(c, {20, 5, 34, 12, 20, 19, 6, 12});
            },
            lighter(pal::cyan, 0.5), kInner, false);
        shape(
            cr,
            [](cairo_t* c) {
                polygon(c, {6, 12, 20, 19, 20, 35, 6, 28});
            },
            pal::cyan, kInner, false);
        shape(
            cr,
            [](cairo_t* c) {
                polygon(c, {20, 19, 34, 12, 34, 28, 20, 35});
            },
            darker(pal::cyan, 0.2), kInner, false);
        flat(
            cr,
            [](cairo_t* c) {
                polygon(c, {9, 16, 12, 17.5, 12, 26, 9, 24.5});
            },
            pal::white, 0);
        break;
    case Effect::Slime:
        shape(
            cr,
            [](cairo_t* c) {
                // The outline starts and ends at (6, 22). One wide curve makes the dome, and the
                // shorter ones run back from right to left as uneven drips.
                cairo_move_to(c, 6, 22);
                cairo_curve_to(c, 4, 8, 36, 6, 34, 22);
                cairo_curve_to(c, 34, 30, 31, 36, 29, 30);
                cairo_curve_to(c, 27, 26, 25, 33, 22, 34);
                cairo_curve_to(c, 18, 35, 18, 28, 15, 29);
                cairo_curve_to(c, 11, 30, 12, 36, 9, 34);
                cairo_curve_to(c, 6, 32, 6, 28, 6, 22);
                cairo_close_path(c);
            },
            pal::slime);
        flat(
            cr,
            [](cairo_t* c) {
                circle(c, 15, 19, 2.6);
                circle(c, 25, 19, 2.6);
            },
            pal::white, kFine);
        flat(
            cr,
            [](cairo_t* c) {
                circle(c, 15.5, 19.5, 1.2);
                circle(c, 25.5, 19.5, 1.2);
            },
            pal::ink, 0);
        break;
    case Effect::Jump: {
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 34);
        // Each turn goes right and back left, 5.2 units higher than the last. The left ends fall
        // at y 28.4, 23.2, 18 and 12.8, which brings the coil up to the base of the arrowhead at y
        // 12.
        for (int i = 0; i < 4; ++i) {
            cairo_line_to(cr, 30, 31 - i * 5.2);
            cairo_line_to(cr, 10, 28.4 - i * 5.2);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::silver);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Drawn after the coil so that the arrowhead lies over its upper end.
        shape(
            cr,
            [](cairo_t* c) {
                polygon(c, {20, 2, 30, 12, 10, 12});
            },
            pal::green, kInner, false);
        break;
    }
    case Effect::Bubblegum:
        shape(
            cr, [](cairo_t* c) { circle(c, 21, 18, 14); }, pal::pink);
        shape(
            cr, [](cairo_t* c) { circle(c, 9, 31, 5); }, pal::pink, kInner);
        flat(
            cr, [](cairo_t* c) { ellipse(c, 15, 12, 4, 2.5); }, pal::white, 0);
        break;
    case Effect::Speed:
        shape(
            cr,
            [](cairo_t* c) {
                polygon(c, {24, 2, 8, 22, 18, 22, 14, 38, 32, 15, 21, 15});
            },
            pal::yellow);
        break;
    case Effect::Strength:
        shape(
            cr, [](cairo_t* c) { roundRect(c, 8, 17, 24, 6, 2); }, pal::silver, kInner, false);
        // The bar spans x 8 to 32 and the weights 3 to 11 and 29 to 37. Drawing the weights second
        // hides the last 3 units of the bar at both ends.
        for (double bx : {3.0, 29.0}) {
            shape(
                cr, [bx](cairo_t* c) { roundRect(c, bx, 8, 8, 24, 3); }, pal::red);
        }
        break;
    case Effect::Gypsum:
        shape(
            cr, [](cairo_t* c) { roundRect(c, 6, 10, 28, 20, 9); }, hex(0xF6F3EA));
        cairo_save(cr);
        cairo_new_path(cr);
        // The weave lines lean 3 units to the left and stop 1 unit short of the bandage's top and
        // bottom edges, at y 10 and 30.
        for (double bx : {13.0, 20.0, 27.0}) {
            cairo_move_to(cr, bx, 11);
            cairo_line_to(cr, bx - 3, 29);
        }
        setColor(cr, hex(0xC9C0A8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
        flat(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 16, 20);
                cairo_line_to(c, 24, 20);
                cairo_move_to(c, 20, 16);
                cairo_line_to(c, 20, 24);
            },
            pal::red, 0);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 15, 20);
        cairo_line_to(cr, 25, 20);
        cairo_move_to(cr, 20, 15);
        cairo_line_to(cr, 20, 25);
        setColor(cr, pal::red);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    // Both sizes share one layout: a puck in the middle and four arrows on the diagonals, at 45,
    // 135, 225 and 315 degrees. Only the puck radius, the colour and the direction of the arrows
    // differ.
    case Effect::BallShrink:
    case Effect::BallGrow: {
        bool grow = e == Effect::BallGrow;
        miniPuck(cr, 20, 20, grow ? 9 : 6);
        for (int i = 0; i < 4; ++i) {
            double a = M_PI / 4 + i * M_PI / 2;
            // Growing runs the arrows outward from radius 12 to 19, and shrinking runs them inward
            // from 19 to 11.5. The larger puck reaches 11.25 below its centre, so a start at 12
            // keeps the tails off its body.
            double r0 = grow ? 12 : 19, r1 = grow ? 19 : 11.5;
            shape(
                cr,
                [=](cairo_t* c) {
                    arrowTo(c, 20 + r0 * std::cos(a), 20 + r0 * std::sin(a), 20 + r1 * std::cos(a),
                            20 + r1 * std::sin(a), 6);
                },
                grow ? pal::green : pal::orange, kFine, false);
        }
        break;
    }
    // The heads are 14 high, covering y 7 to 21 and 20 to 34. Those ranges overlap by a unit, but
    // the heads sit at opposite ends, so they do not collide.
    case Effect::Reverse:
        shape(
            cr, [](cairo_t* c) { arrowTo(c, 6, 14, 34, 14, 10); }, pal::purple, kInner, false);
        shape(
            cr, [](cairo_t* c) { arrowTo(c, 34, 27, 6, 27, 10); }, lighter(pal::purple, 0.3), kInner, false);
        break;
    case Effect::Helm:
        shape(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 5, 26);
                cairo_curve_to(c, 3, 6, 37, 4, 35, 24);
                cairo_line_to(c, 26, 24);
                cairo_line_to(c, 26, 30);
                cairo_line_to(c, 8, 30);
                cairo_close_path(c);
            },
            pal::blue);
        flat(
            cr, [](cairo_t* c) { roundRect(c, 25, 22, 12, 4, 2); }, pal::silver, kFine);
        break;
    case Effect::GoalShrink:
    case Effect::GoalGrow: {
        bool grow = e == Effect::GoalGrow;
        // The grown goal is drawn at full scale and the shrunk one at 0.72, about 20 units wide,
        // set further in. The arrow at the top right corner then points away from the goal or
        // towards it.
        miniGoal(cr, grow ? 6 : 10, grow ? 7 : 11, grow ? 1.0 : 0.72);
        Rgb col = grow ? pal::green : pal::orange;
        if (grow) {
            shape(
                cr, [](cairo_t* c) { arrowTo(c, 26, 14, 37, 3, 7); }, col, kFine, false);
        } else {
            shape(
                cr, [](cairo_t* c) { arrowTo(c, 37, 3, 28, 12, 7); }, col, kFine, false);
        }
        break;
    }
    case Effect::Cash:
        plate(
            cr, [](cairo_t* c) { circle(c, 20, 18, 15); }, pal::gold, 2.5);
        shape(
            cr, [](cairo_t* c) { star(c, 20, 18, 8.5, 3.8, 5); }, lighter(pal::gold, 0.5), kInner, false);
        break;
    case Effect::Fart:
        blob(
            cr, [](cairo_t* c) { cloudPuffs(c, 20, 20, 1.05); }, hex(0xA9D44A));
        flat(
            cr,
            [](cairo_t* c) {
                circle(c, 31, 8, 2.5);
                circle(c, 35, 4, 1.6);
            },
            hex(0xA9D44A), kFine);
        break;
    }
    cairo_restore(cr);
}

// Registers each picture as a name, a cell size and a drawing callback. The callbacks capture
// either nothing or a copied Effect, so none of them refers to a local of this function. A new
// effect needs both a case in effectIcon and a row in the icon table below.
void addEffects(Catalog& c) {
    c.add(
        "effect_podklad_green", 60, 60,
        [](cairo_t* cr) {
            // The face covers y 2 to 54 of the 60-high cell. Its centre is 2 units above the
            // cell's middle, which leaves more room below for the lip.
            plate(
                cr, [](cairo_t* k) { circle(k, 30, 28, 26); }, pal::green);
            flat(
                cr, [](cairo_t* k) { circle(k, 30, 28, 20); }, lighter(pal::green, 0.55), kInner);
        },
        false);
    c.add(
        "effect_podklad_red", 60, 60,
        [](cairo_t* cr) {
            plate(
                cr, [](cairo_t* k) { circle(k, 30, 28, 26); }, pal::red);
            flat(
                cr, [](cairo_t* k) { circle(k, 30, 28, 20); }, lighter(pal::red, 0.55), kInner);
        },
        false);

    const std::pair<const char*, Effect> icons[] = {
        {"effect_ico_ice", Effect::Ice},
        {"effect_ico_sliz", Effect::Slime},
        {"effect_ico_jump", Effect::Jump},
        {"effect_ico_bubblegum", Effect::Bubblegum},
        {"effect_ico_speed", Effect::Speed},
        {"effect_ico_strenght", Effect::Strength},
        {"effect_ico_gypsum", Effect::Gypsum},
        {"effect_ico_ball_shrink", Effect::BallShrink},
        {"effect_ico_ball_grow", Effect::BallGrow},
        {"effect_ico_reverse", Effect::Reverse},
        {"effect_ico_helm", Effect::Helm},
        {"effect_ico_goal_shrink", Effect::GoalShrink},
        {"effect_ico_goal_grow", Effect::GoalGrow},
        {"effect_ico_cash", Effect::Cash},
        {"effect_ico_fart", Effect::Fart},
    };
    for (const auto& [name, e] : icons) {
        // C++17 does not let a lambda capture a structured binding, so the value is copied to an
        // ordinary local first.
        Effect eff = e;
        // Centred on the plate's face (the plate's lip hangs below its centre).
        c.add(
            name, 40, 40, [eff](cairo_t* cr) { effectIcon(cr, eff, 0, 0, 40); }, false);
    }

    // Overlays over an affected player (drawn at 0.8 around the player's centre).
    c.add("effect_ice", 100, 120, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_new_path(cr);
        roundRect(cr, 6, 6, 88, 108, 14);
        // The gradient runs from y 6 to 114, exactly the top and bottom of the panel (6 + 108).
        // Both stops are partly transparent so that the player stays visible through the ice.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 114);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.97, 1, 0.62);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.8, 0.95, 0.55);
        cairo_set_source(cr, g);
        // The context holds its own reference once the pattern is set as source, so this only
        // gives up ours and the fill below still works.
        cairo_pattern_destroy(g);
        cairo_fill_preserve(cr);
        setColor(cr, mix(pal::ink, pal::cyan, 0.4));
        cairo_set_line_width(cr, kOutline);
        cairo_stroke(cr);
        cairo_new_path(cr);
        polygon(cr, {14, 100, 40, 14, 54, 14, 28, 100});
        polygon(cr, {60, 100, 78, 40, 84, 40, 66, 100});
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 64, 20);
        cairo_line_to(cr, 72, 34);
        cairo_line_to(cr, 86, 36);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    c.add("effect_sliz", 100, 120, [](cairo_t* cr) {
        cairo_save(cr);
        // The slime is painted opaque into a group and then laid down once at 0.85. Giving each
        // layer its own alpha instead would let the fill show through the outline and the spots.
        cairo_push_group(cr);
        shape(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 12, 40);
                cairo_curve_to(k, 8, 6, 92, 4, 88, 40);
                cairo_curve_to(k, 87, 60, 82, 78, 78, 62);
                cairo_curve_to(k, 75, 52, 70, 70, 66, 84);
                cairo_curve_to(k, 62, 96, 56, 84, 56, 66);
                cairo_curve_to(k, 56, 56, 48, 56, 46, 70);
                cairo_curve_to(k, 44, 90, 34, 92, 34, 72);
                cairo_curve_to(k, 34, 60, 26, 56, 24, 66);
                cairo_curve_to(k, 22, 76, 14, 72, 12, 40);
                cairo_close_path(k);
            },
            pal::slime);
        flat(
            cr,
            [](cairo_t* k) {
                circle(k, 30, 24, 4);
                circle(k, 70, 30, 3);
                circle(k, 52, 18, 2.5);
            },
            lighter(pal::slime, 0.5), 0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.85);
        cairo_restore(cr);
    });
    c.add("effect_bubblegum", 100, 120, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_new_path(cr);
        circle(cr, 50, 48, 44);
        // The inner circle is shifted up and left of the bubble's centre, which puts the clearest
        // spot at (38, 34). Opacity climbs from 0.25 there towards 0.7 at the rim, as on a thin
        // film. The outer radius, 46, is a little more than the bubble's 44, so the gradient spans
        // the whole bubble.
        cairo_pattern_t* g = cairo_pattern_create_radial(38, 34, 4, 50, 48, 46);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.8, 0.92, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 0.8, 1, 0.5, 0.75, 0.42);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.4, 0.7, 0.7);
        cairo_set_source(cr, g);
        cairo_pattern_destroy(g);
        cairo_fill_preserve(cr);
        setColor(cr, darker(pal::pink, 0.4));
        cairo_set_line_width(cr, kOutline);
        cairo_stroke(cr);
        cairo_new_path(cr);
        ellipse(cr, 32, 26, 12, 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
        cairo_restore(cr);
        // The gum at the feet begins at y 92 (100 - 8), just where the bubble ends (48 + 44).
        shape(
            cr, [](cairo_t* k) { ellipse(k, 50, 100, 14, 8); }, pal::pink);
    });
    c.add("effect_sadra", 100, 120, [](cairo_t* cr) {
        // Plaster bandages wrapped across the player, with the weave showing.
        const Rgb plaster = hex(0xF6F3EA);
        // Each pair is the height of a band and its tilt in radians. With y pointing down, a
        // negative angle lifts the right end, so the bands lean in alternating directions. The
        // first entry spells out std::pair so that the type of the plain braces after it can be
        // deduced.
        for (auto [cy, angle] : {std::pair{30.0, -0.35}, {62.0, 0.3}, {92.0, -0.2}}) {
            cairo_save(cr);
            // Translating before rotating lets each band turn about its own centre at (50, cy),
            // and the band and its weave can use the same local coordinates.
            cairo_translate(cr, 50, cy);
            cairo_rotate(cr, angle);
            shape(
                cr, [](cairo_t* k) { roundRect(k, -46, -9, 92, 18, 6); }, plaster, kInner);
            cairo_new_path(cr);
            for (double x = -40; x < 44; x += 7) {
                cairo_move_to(cr, x, -8);
                cairo_line_to(cr, x + 3, 8);
            }
            setColor(cr, hex(0xD8CFB8));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // Both bars are centred on (50, 63), which puts the cross over the middle band. It is
        // drawn after the loop so that no bandage covers it.
        shape(
            cr,
            [](cairo_t* k) {
                roundRect(k, 44, 48, 12, 30, 2);
                roundRect(k, 35, 57, 30, 12, 2);
            },
            pal::red, kInner, false);
    });
    c.add("effect_jump", 100, 120, [](cairo_t* cr) {
        // Spring under the feet.
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 116);
        // The last left end lies at y 108.5 - 21 = 87.5, and its 7-wide ink stroke reaches up to
        // 84. The red plate spans y 80 to 86 and is drawn last, so it covers the top of the coil.
        for (int i = 0; i < 4; ++i) {
            cairo_line_to(cr, 70, 112 - i * 7);
            cairo_line_to(cr, 30, 108.5 - i * 7);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::silver);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        shape(
            cr, [](cairo_t* k) { roundRect(k, 24, 80, 52, 6, 3); }, pal::red, kInner, false);
    });

    const std::pair<const char*, Effect> items[] = {
        {"store_ico_antibubblegum", Effect::Bubblegum},
        {"store_ico_antifreeze", Effect::Ice},
        {"store_ico_antigypsum", Effect::Gypsum},
        {"store_ico_antisliz", Effect::Slime},
    };
    for (const auto& [name, e] : items) {
        Effect eff = e;
        c.add(name, 50, 50, [eff](cairo_t* cr) {
            plate(
                cr, [](cairo_t* k) { shield(k, 4, 2, 42, 43); }, pal::blue);
            // A 28-unit icon at (11, 9) is centred on (25, 23), close to the middle of the
            // shield's box at (25, 23.5). It has to follow the plate, which would otherwise cover
            // it.
            effectIcon(cr, eff, 11, 9, 28);
        });
    }
    c.add("store_ico_antiall", 50, 50, [](cairo_t* cr) {
        plate(
            cr, [](cairo_t* k) { shield(k, 4, 2, 42, 43); }, pal::gold);
        shape(
            cr, [](cairo_t* k) { star(k, 25, 22, 13, 5.8, 5); }, pal::white, kInner, false);
    });
}

} // namespace artgen
