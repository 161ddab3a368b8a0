// Button backgrounds, plates, bars and the nine-slice panel sources.

#include "Catalog.hpp"
#include "Glyphs.hpp"
#include "Style.hpp"

#include <cmath>

namespace artgen {

namespace {

// A rounded button of the given box; the lip takes the bottom kLip + 1 points.
void roundedButton(cairo_t* cr, double w, double h, double radius, Rgb base) {
    // The face keeps 2 points clear at the left, top and right, and ends 2 + kLip above the bottom
    // of the box. A box 80 wide therefore gets a face 76 wide.
    double x = 2, y = 2, bw = w - 4, bh = h - 4 - kLip;
    plate(
        cr, [=](cairo_t* c) { roundRect(c, x, y, bw, bh, radius); }, base);
}

// The diameter is the box less 2 points at each end and less kLip, so the circle starts 2 below
// the top and its centre sits kLip / 2 above the middle of the box. A mark laid on the face has to
// be centred on 2 + r, not on size / 2.
void roundButton(cairo_t* cr, double size, Rgb base) {
    double r = (size - 4 - kLip) / 2;
    plate(
        cr, [=](cairo_t* c) { circle(c, size / 2, 2 + r, r); }, base);
}

// A panel for windows: flat light face, rounded corners, ink border and a soft inner rim.
void panel(cairo_t* cr, double size, double radius, Rgb face, double alpha, Rgb rim) {
    double x = 2, y = 2, s = size - 4;
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, x, y, s, s, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + s);
    Rgb top = lighter(face, 0.35), bottom = darker(face, 0.06);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, face.r, face.g, face.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    // The context takes its own reference to the gradient, so this one can be dropped at once.
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    // The path is kept so that the border follows the same outline. The alpha went into the
    // gradient stops and is not passed on to the border.
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Inset by 3.5 and stroked 2 wide, the rim covers the band from 2.5 to 4.5 points inside the
    // outline path. The radius shrinks with the inset so the corners stay close to parallel: 18
    // becomes 15.
    roundRect(cr, x + 3.5, y + 3.5, s - 7, s - 7, radius - 3);
    setColor(cr, rim, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void plusMark(cairo_t* cr, double cx, double cy, double arm, double width) {
    iconStroke(
        cr,
        [=](cairo_t* c) {
            // The arms are two subpaths; without the second move_to a diagonal would join them.
            cairo_move_to(c, cx - arm, cy);
            cairo_line_to(c, cx + arm, cy);
            cairo_move_to(c, cx, cy - arm);
            cairo_line_to(c, cx, cy + arm);
        },
        width);
}

// Horizontal bar of the stat panel.
void bar(cairo_t* cr, double w, double h, Rgb base, bool track) {
    // Half of the height that remains after a 1 point margin on both sides, which makes the ends
    // half circles: h = 16 leaves a bar 14 high with r = 7.
    double r = h / 2 - 1;
    if (track) {
        cairo_save(cr);
        cairo_new_path(cr);
        roundRect(cr, 1, 1, w - 2, h - 2, r);
        setColor(cr, darker(pal::navy, 0.2));
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, kOutline);
        cairo_stroke(cr);
        // Inner shade at the top: the track is a groove.
        cairo_new_path(cr);
        roundRect(cr, 3, 3, w - 6, (h - 6) * 0.45, r - 2);
        setColor(cr, pal::ink, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        shape(
            cr, [=](cairo_t* c) { roundRect(c, 1, 1, w - 2, h - 2, r); }, base, kInner);
        cairo_save(cr);
        cairo_new_path(cr);
        // The gloss takes 30% of the bar's height and half of that as its radius, so it has round
        // ends too: 4.2 and 2.1 for h = 16.
        roundRect(cr, 4, 3, w - 8, (h - 2) * 0.3, (h - 2) * 0.15);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Line and box backgrounds of tables and brackets.
void linePlate(cairo_t* cr, double w, double h, Rgb base) {
    plate(
        cr, [=](cairo_t* c) { roundRect(c, 2, 2, w - 4, h - 4 - 2, (h - 6) * 0.4); }, base, 2);
}

} // namespace

// The lambdas capture nothing, so each box size is written twice, once for the catalogue and once
// for the drawing; change both together. Trimming is off throughout, so the margins left by the
// helpers stay part of the texture.
void addButtons(Catalog& c) {
    c.add(
        "btn_round_bg", 52, 52, [](cairo_t* cr) { roundButton(cr, 52, pal::orange); }, false);
    c.add(
        "btn_maly_bg1", 80, 62, [](cairo_t* cr) { roundedButton(cr, 80, 62, 18, pal::green); }, false);
    c.add(
        "btn_maly_bg", 80, 62, [](cairo_t* cr) { roundedButton(cr, 80, 62, 18, pal::blue); }, false);
    c.add(
        "btn_normal_bg", 130, 62, [](cairo_t* cr) { roundedButton(cr, 130, 62, 20, pal::blue); }, false);
    c.add(
        "btn_velky_bg", 200, 76, [](cairo_t* cr) { roundedButton(cr, 200, 76, 24, pal::green); }, false);
    c.add(
        "btn_stredni_bg1", 150, 62, [](cairo_t* cr) { roundedButton(cr, 150, 62, 20, pal::green); }, false);
    c.add(
        "btn_flag_bg1", 110, 80, [](cairo_t* cr) { roundedButton(cr, 110, 80, 16, pal::yellow); }, false);
    c.add(
        "btn_flag_bg2", 110, 80, [](cairo_t* cr) { roundedButton(cr, 110, 80, 16, hex(0x7D8FB3)); }, false);
    c.add(
        "btn_ico_buy", 44, 44,
        [](cairo_t* cr) {
            roundButton(cr, 44, pal::green);
            // 19.5 rather than 22, because the lip moves the centre of the face above the middle
            // of the 44 point box.
            plusMark(cr, 22, 19.5, 8, 5);
        },
        false);
    c.add(
        "store_buy", 96, 52, [](cairo_t* cr) { roundedButton(cr, 96, 52, 16, pal::orange); }, false);
    c.add(
        "store_podklad", 400, 66,
        [](cairo_t* cr) {
            // 396 by 60 is the 400 by 66 box less 2 points on each side and 2 more below for the
            // last argument of plate.
            plate(
                cr, [](cairo_t* k) { roundRect(k, 2, 2, 396, 60, 16); }, hex(0xE4F1FB), 2);
        },
        false);

    // Counter plates: a dark pill for the digits; "podklad_coins" has a plus badge in its last 48.
    c.add(
        "podklad_coins", 200, 42,
        [](cairo_t* cr) {
            plate(
                cr, [](cairo_t* k) { roundRect(k, 2, 3, 180, 34, 17); }, pal::navy, 2);
            cairo_save(cr);
            cairo_new_path(cr);
            roundRect(cr, 10, 9, 150, 22, 11);
            setColor(cr, pal::ink, 0.45);
            cairo_fill(cr);
            cairo_restore(cr);
            // The badge is painted after the pill and covers its right end. It spans 164 to 196,
            // so the dark inset, which ends at 160, stays clear of it.
            plate(
                cr, [](cairo_t* k) { circle(k, 180, 19, 16); }, pal::green, 2.5);
            plusMark(cr, 180, 19, 7, 4.5);
        },
        false);
    c.add(
        "podklad_coins2", 170, 42,
        [](cairo_t* cr) {
            plate(
                cr, [](cairo_t* k) { roundRect(k, 2, 3, 166, 34, 17); }, pal::navy, 2);
            cairo_save(cr);
            cairo_new_path(cr);
            // The inset starts at 36 here instead of 10, which leaves the left end of the pill
            // free.
            roundRect(cr, 36, 9, 126, 22, 11);
            setColor(cr, pal::ink, 0.45);
            cairo_fill(cr);
            cairo_restore(cr);
        },
        false);
    c.add(
        "podklad_ko_group1", 300, 32, [](cairo_t* cr) { linePlate(cr, 300, 32, hex(0xEAF3FB)); }, false);
    c.add(
        "podklad_ko_group2", 300, 32, [](cairo_t* cr) { linePlate(cr, 300, 32, pal::yellow); }, false);
    c.add(
        "podklad_ko_stage1", 150, 46, [](cairo_t* cr) { linePlate(cr, 150, 46, hex(0xEAF3FB)); }, false);
    c.add(
        "podklad_ko_stage2", 150, 46, [](cairo_t* cr) { linePlate(cr, 150, 46, pal::green); }, false);
    c.add(
        "podklad_ko_stage3", 150, 46, [](cairo_t* cr) { linePlate(cr, 150, 46, pal::red); }, false);

    // The track is 10 wider and 8 higher than the progress bars below, so a centred bar has 5
    // points beside it and 4 above and below.
    c.add(
        "stats_bg", 170, 24, [](cairo_t* cr) { bar(cr, 170, 24, pal::navy, true); }, false);
    c.add(
        "stats_progress", 160, 16, [](cairo_t* cr) { bar(cr, 160, 16, pal::green, false); }, false);
    c.add(
        "stats_progress2", 160, 16, [](cairo_t* cr) { bar(cr, 160, 16, pal::gold, false); }, false);
    c.add(
        "stats_progress3", 160, 16, [](cairo_t* cr) { bar(cr, 160, 16, pal::grey, false); }, false);

    // Nine-slice sources: the stretchable centre is one or two points wide, so all detail sits in
    // the corners and edges.
    c.add(
        "scale9_2", 51, 51, [](cairo_t* cr) { panel(cr, 51, 18, hex(0xEAF5FD), 1.0, pal::white); }, false);
    // With radius 14 the corners end 16 points in from each edge, which leaves 8 straight points
    // in the middle of 40; the 51 point panels with radius 18 have 11. A larger radius eats into
    // that stretchable part.
    c.add(
        "scale9_3", 40, 40, [](cairo_t* cr) { panel(cr, 40, 14, hex(0xF4F9FF), 0.86, pal::white); }, false);
    c.add(
        "scale9_4", 51, 51, [](cairo_t* cr) { panel(cr, 51, 18, hex(0xFFE9A8), 1.0, hex(0xFFF6D6)); }, false);
    c.add(
        "scale9_5", 40, 40, [](cairo_t* cr) { panel(cr, 40, 14, hex(0xFFF3C4), 0.95, pal::gold); }, false);
}

} // namespace artgen
