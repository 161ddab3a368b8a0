/*
 * Draws digits, a few signs and some capital letters as thick rounded strokes along skeletons,
 * without using a font. Skeletons are written in unit coordinates, and Box maps them to the
 * rectangle asked for. Glyphs::path only appends a skeleton to the current path, while
 * Glyphs::draw calls it again for each layer: dropped ink, ink outline, then colour and highlight.
 * Glyphs::advance holds the relative widths separately, so a new character needs a case in path
 * and, if its width is not 1, one in advance too.
 */
#include "Glyphs.hpp"

#include <cmath>

namespace artgen {

namespace {

// Maps u and v, 0 to 1 from the top left, to the target rectangle. Control points may lie outside
// that range as long as the curve stays within it: the top of the '2' has controls at -0.06 and
// -0.08, yet at its middle the curve is at 0.015.
struct Box {
    cairo_t* cr;
    double x, y, w, h;
    double px(double u) const { return x + u * w; }
    double py(double v) const { return y + v * h; }
    void m(double u, double v) const { cairo_move_to(cr, px(u), py(v)); }
    void l(double u, double v) const { cairo_line_to(cr, px(u), py(v)); }
    void c(double u1, double v1, double u2, double v2, double u3, double v3) const {
        cairo_curve_to(cr, px(u1), py(v1), px(u2), py(v2), px(u3), py(v3));
    }
    void oval(double cu, double cv, double ru, double rv) const {
        // Drops the current point, so no line joins the oval to the stroke drawn before it, as in
        // '6'.
        cairo_new_sub_path(cr);
        ellipse(cr, px(cu), py(cv), ru * w, rv * h);
    }
    void dot(double u, double v) const {
        // A closed subpath of no length, which cairo paints as a round spot only with round line
        // caps. Glyphs::draw sets them; another caller that strokes ':' has to do the same.
        m(u, v);
        cairo_close_path(cr);
    }
};

} // namespace

double Glyphs::advance(char ch) {
    switch (ch) {
    case '1':
        return 0.8;
    case 'I':
        return 0.35;
    case ':':
        return 0.45;
    case 'M':
        return 1.3;
    case 'N':
    case 'H':
    case 'K':
        return 1.05;
    default:
        return 1.0;
    }
}

// Starts no new path and strokes nothing, so the caller clears the old path first. An unknown
// character adds nothing and returns false.
bool Glyphs::path(cairo_t* cr, char ch, double x, double y, double w, double h) {
    Box b{cr, x, y, w, h};
    switch (ch) {
    case '0':
        b.oval(0.5, 0.5, 0.5, 0.5);
        break;
    case '1':
        b.m(0.18, 0.22);
        b.l(0.62, 0.0);
        b.l(0.62, 1.0);
        break;
    case '2':
        b.m(0.04, 0.24);
        b.c(0.1, -0.06, 0.96, -0.08, 0.94, 0.3);
        b.c(0.92, 0.56, 0.3, 0.7, 0.02, 1.0);
        b.l(1.0, 1.0);
        break;
    case '3':
        b.m(0.06, 0.12);
        b.c(0.3, -0.06, 0.95, -0.04, 0.9, 0.25);
        b.c(0.86, 0.45, 0.6, 0.47, 0.42, 0.47);
        b.c(0.82, 0.47, 1.03, 0.6, 0.98, 0.77);
        b.c(0.93, 1.03, 0.3, 1.05, 0.02, 0.88);
        break;
    case '4':
        b.m(0.74, 1.0);
        b.l(0.74, 0.0);
        b.l(0.0, 0.68);
        b.l(1.0, 0.68);
        break;
    case '5':
        b.m(0.92, 0.0);
        b.l(0.2, 0.0);
        b.l(0.12, 0.45);
        b.c(0.4, 0.32, 1.0, 0.37, 0.98, 0.68);
        b.c(0.96, 1.03, 0.25, 1.05, 0.02, 0.86);
        break;
    case '6':
        b.m(0.86, 0.06);
        b.c(0.45, -0.08, 0.0, 0.18, 0.02, 0.66);
        b.oval(0.5, 0.7, 0.48, 0.3);
        break;
    case '7':
        b.m(0.0, 0.0);
        b.l(1.0, 0.0);
        b.l(0.36, 1.0);
        break;
    case '8':
        // The ovals overlap a little, the upper ending at 0.5 and the lower beginning at 0.44, so
        // their strokes merge at the waist.
        b.oval(0.5, 0.25, 0.39, 0.25);
        b.oval(0.5, 0.72, 0.48, 0.28);
        break;
    case '9':
        b.oval(0.5, 0.3, 0.48, 0.3);
        // The tail begins at the rightmost point of the oval, 0.5 + 0.48 = 0.98, so the two
        // strokes join.
        b.m(0.98, 0.3);
        b.c(0.98, 0.8, 0.62, 1.04, 0.14, 0.94);
        break;
    case '-':
        b.m(0.1, 0.55);
        b.l(0.9, 0.55);
        break;
    case '+':
        b.m(0.08, 0.55);
        b.l(0.92, 0.55);
        b.m(0.5, 0.2);
        b.l(0.5, 0.9);
        break;
    case '/':
        b.m(0.88, 0.04);
        b.l(0.12, 0.96);
        break;
    case ':':
        b.dot(0.5, 0.3);
        b.dot(0.5, 0.8);
        break;
    case 'A':
        b.m(0.0, 1.0);
        b.l(0.5, 0.0);
        b.l(1.0, 1.0);
        // At this height the left leg is at u = 0.18, so the bar's ends lie under the strokes of
        // the legs.
        b.m(0.2, 0.64);
        b.l(0.8, 0.64);
        break;
    case 'B':
        b.m(0.1, 1.0);
        b.l(0.1, 0.0);
        b.l(0.52, 0.0);
        b.c(0.94, 0.0, 0.94, 0.47, 0.52, 0.47);
        b.l(0.1, 0.47);
        b.m(0.52, 0.47);
        b.c(1.02, 0.47, 1.02, 1.0, 0.52, 1.0);
        b.l(0.1, 1.0);
        break;
    case 'R':
        b.m(0.1, 1.0);
        b.l(0.1, 0.0);
        b.l(0.52, 0.0);
        b.c(0.98, 0.0, 0.98, 0.52, 0.52, 0.52);
        b.l(0.1, 0.52);
        b.m(0.5, 0.52);
        b.l(0.94, 1.0);
        break;
    case 'I':
        b.m(0.5, 0.0);
        b.l(0.5, 1.0);
        break;
    case 'N':
        b.m(0.06, 1.0);
        b.l(0.06, 0.0);
        b.l(0.94, 1.0);
        b.l(0.94, 0.0);
        break;
    case 'K':
        b.m(0.1, 0.0);
        b.l(0.1, 1.0);
        b.m(0.94, 0.0);
        b.l(0.14, 0.62);
        b.m(0.4, 0.42);
        b.l(0.96, 1.0);
        break;
    case 'M':
        b.m(0.02, 1.0);
        b.l(0.06, 0.0);
        b.l(0.5, 0.62);
        b.l(0.94, 0.0);
        b.l(0.98, 1.0);
        break;
    case 'S':
        b.m(0.92, 0.12);
        b.c(0.62, -0.06, 0.05, -0.02, 0.08, 0.27);
        b.c(0.12, 0.5, 0.9, 0.44, 0.94, 0.72);
        b.c(0.98, 1.03, 0.3, 1.06, 0.04, 0.88);
        break;
    case 'H':
        b.m(0.08, 0.0);
        b.l(0.08, 1.0);
        b.m(0.92, 0.0);
        b.l(0.92, 1.0);
        b.m(0.08, 0.5);
        b.l(0.92, 0.5);
        break;
    default:
        return false;
    }
    return true;
}

void Glyphs::draw(cairo_t* cr, char ch, double x, double y, double w, double h, double stroke, Rgb fill,
                  double outline) {
    // Shrinks the skeleton so that the ink stays in the box: a stroke of 8 with an outline of 2
    // gives an inset of 6, half of the 12-wide ink stroke. Only the drop reaches lower, by 0.16 of
    // the stroke. Both w and h must exceed twice the inset, or the skeleton collapses or turns
    // over.
    double inset = stroke / 2 + outline;
    double bx = x + inset, by = y + inset, bw = w - 2 * inset, bh = h - 2 * inset;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    path(cr, ch, bx, by, bw, bh);
    // Drop: a darker copy a little lower gives the glyph body.
    cairo_save(cr);
    cairo_translate(cr, 0, stroke * 0.16);
    // Points take the shift as they are added, so the path stays lowered after the restore.
    cairo_new_path(cr);
    path(cr, ch, bx, by, bw, bh);
    cairo_restore(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, stroke + 2 * outline);
    cairo_stroke(cr);
    cairo_new_path(cr);
    path(cr, ch, bx, by, bw, bh);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, stroke + 2 * outline);
    cairo_stroke(cr);

    // Colour stroke with the top light, drawn in a group so the band and gloss stay on it.
    cairo_push_group(cr);
    // The group starts out transparent, so the ATOP fills below colour only where this stroke has
    // painted, not the ink or the picture underneath.
    cairo_new_path(cr);
    path(cr, ch, bx, by, bw, bh);
    // The gradient spans the full box, not the inset skeleton, since the stroke reaches beyond the
    // skeleton.
    setVGradient(cr, fill, y, y + h);
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_rectangle(cr, x, y, w, h * 0.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    // Highlight along the skeleton, up and to the left.
    cairo_translate(cr, -stroke * 0.18, -stroke * 0.2);
    // Built after the shift so that it lands off centre. The thin line stays within the colour
    // stroke: about 0.27 of the stroke away plus 0.14 for its own half width is less than 0.5.
    cairo_new_path(cr);
    path(cr, ch, bx, by, bw, bh);
    cairo_set_line_width(cr, stroke * 0.28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    // Ending the group also restores the state from before it, so neither the shift nor the ATOP
    // operator affects the paint below.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace artgen
