/*
 * Turns outlines into finished cartoon-style artwork on a cairo context. The geometry helpers only
 * append to the current path, while the finishing functions take a Path callback, run it on an
 * empty path, measure its extents where a gradient needs them, and then paint. Several of them run
 * the callback again for a second layer, so it must yield the same geometry on every call.
 * Colours, clip, line settings and matrix are bracketed by cairo_save and cairo_restore, but cairo
 * does not save the current path, so it has to be consumed or cleared explicitly.
 */
#include "Style.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, pal::white, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, pal::ink, t);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// y0 and y1 are in the user space in force at this call, because cairo fixes a pattern to the
// matrix current when it becomes the source. The plain base colour sits 55 % of the way down.
void setVGradient(cairo_t* cr, Rgb base, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = lighter(base, 0.32);
    Rgb bottom = darker(base, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern, so only the local one is dropped here.
    cairo_pattern_destroy(g);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side, or opposite corners would overlap: a 32 x 8
    // box asked for r = 10 gets 4, which makes its ends half circles.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo_arc would draw a line from the previous point to the first
    // corner. Between the four arcs that same joining line forms the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Adds a unit circle under a stretched matrix. The points are transformed as they are added, so
// the ellipse survives the restore, and a later stroke has even width because the stretch is gone
// by then. Neither radius may be zero, since cairo rejects a matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Walks points * 2 vertices, alternating outer and inner radius. With y pointing down, -M_PI / 2
// puts the first tip straight up, and a positive rotation, in radians, turns it clockwise. Five
// points give a step of 36 degrees.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// Reads the list as x, y pairs. It must hold an even number of values, because the loop advances
// by two and stops only on meeting the end exactly.
void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
        if (first) {
            cairo_move_to(cr, it[0], it[1]);
            first = false;
        } else {
            cairo_line_to(cr, it[0], it[1]);
        }
    }
    cairo_close_path(cr);
}

namespace {

// Strokes and consumes the current path, leaving ink as the source and its own line settings
// behind, so callers wrap it in save and restore. The line is centred on the path: half its width
// falls outside the shape.
void strokeInk(cairo_t* cr, double width) {
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

} // namespace

// Discards the current path and builds p itself, so callers need not keep theirs. The extents must
// be read before the clip, which empties the path.
void glossOn(cairo_t* cr, const Path& p, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    double w = x1 - x0, h = y1 - y0;
    // On long shapes the gloss stays a highlight near the left end instead of a streak.
    double rx = std::min(w * 0.2, h * 0.55), ry = h * 0.09 + 0.5;
    cairo_save(cr);
    // For a 100 x 20 shape the centre lies min(33, 17) = 17 from the left and 4.8 from the top,
    // with radii 11 and 2.3. The negative angle lifts the right end.
    cairo_translate(cr, x0 + std::min(w * 0.33, h * 0.85), y0 + h * 0.24);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void shape(cairo_t* cr, const Path& p, Rgb base, double outline, bool gloss) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setVGradient(cr, base, y0, y1);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        strokeInk(cr, outline);
    }
    // With no outline the preserved path is still there, and the restore below would not remove
    // it.
    cairo_new_path(cr);
    if (gloss) {
        glossOn(cr, p);
    }
    cairo_restore(cr);
}

// The extents are taken before the stroke consumes the path. The winding rule keeps overlapping
// parts solid when they run in the same direction, where even-odd would cut holes.
void blob(cairo_t* cr, const Path& p, Rgb base, double outline) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The outline stroked twice as wide under the fill leaves only its outer half showing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeInk(cr, outline * 2);
    cairo_new_path(cr);
    p(cr);
    setVGradient(cr, base, y0, y1);
    cairo_fill(cr);
    glossOn(cr, p);
    cairo_restore(cr);
}

void flat(cairo_t* cr, const Path& p, Rgb fill, double outline) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        strokeInk(cr, outline);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void plate(cairo_t* cr, const Path& p, Rgb base, double lip) {
    cairo_save(cr);
    // Lip: the same silhouette lower down, in a darker shade.
    cairo_save(cr);
    cairo_translate(cr, 0, lip);
    cairo_new_path(cr);
    p(cr);
    // Restoring drops the offset from the matrix but leaves the already shifted path in place, so
    // the lip is painted at its lower position.
    cairo_restore(cr);
    setColor(cr, darker(base, 0.38));
    cairo_fill_preserve(cr);
    strokeInk(cr, kOutline);
    // Face.
    cairo_new_path(cr);
    p(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setVGradient(cr, base, y0, y1);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // The band starts one point above the face and adds that point to its height, so it ends
    // exactly at 40 %: a face 28 high is covered down to y0 + 11.2.
    cairo_rectangle(cr, x0 - 1, y0 - 1, x1 - x0 + 2, (y1 - y0) * 0.4 + 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    strokeInk(cr, kOutline);
    glossOn(cr, p);
    cairo_restore(cr);
}

void icon(cairo_t* cr, const Path& p, double outline) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.97, 0.98, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.88, 0.96);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    // Even-odd lets a sub-path nested inside another become a hole, which the stroke then rims
    // with ink as well.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill_preserve(cr);
    strokeInk(cr, outline);
    cairo_restore(cr);
}

void iconStroke(cairo_t* cr, const Path& p, double width) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    p(cr);
    setColor(cr, pal::ink);
    // A wide ink stroke goes down first and a narrower light one covers its middle, leaving
    // kOutline visible on both sides: width 4 means 8 of ink under 4 of white.
    cairo_set_line_width(cr, width + 2 * kOutline);
    cairo_stroke_preserve(cr);
    double x0, y0, x1, y1;
    // Measured while the wide ink width is still set, so the gradient spans the inked edge too.
    // Plain path extents would ignore line width and be flat for a horizontal line.
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.84, 0.9, 0.97);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void castShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, pal::ink, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The colour fades to full transparency exactly at r, the radius of the filled circle, so no edge
// shows. At 45 % of the radius the opacity is already down to 55 % of alpha.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace artgen
