/*
 * Draws the parts of a cartoon face with cairo and registers whole heads in the catalogue. The
 * paired features (eyes, brows and cheeks) take their positions from a FaceLayout and call a
 * single-part function once for the far side, on the left, and once for the near side. Parts are
 * built up in layers, and details that must stay inside an outline are painted under a clip that
 * is dropped before the ink line goes on. Each part paints over what is already there, so the skin
 * has to be drawn before the features.
 */
#include "Faces.hpp"

#include <algorithm>
#include <cmath>

namespace artgen::faces {

namespace {

constexpr Rgb kMouth = hex(0x7A2238);
constexpr Rgb kTongue = hex(0xFF7F8E);
constexpr Rgb kBlush = hex(0xFF6F8A);

// Strokes the current path and, as cairo_stroke does, clears it. A caller that needs the outline
// again has to rebuild it.
void inkStroke(cairo_t* cr, double width, double alpha = 1) {
    setColor(cr, pal::ink, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

// Paints whatever path the caller has built on cr. The path is copied because shape takes a
// callback that supplies the outline, and the callback replays the copy. The copy is freed right
// after shape returns, and the current path is left empty.
void fillShape(cairo_t* cr, Rgb base, double outline, bool gloss) {
    cairo_path_t* p = cairo_copy_path(cr);
    shape(
        cr, [p](cairo_t* c) { cairo_append_path(c, p); }, base, outline, gloss);
    cairo_path_destroy(p);
    cairo_new_path(cr);
}

void eye(cairo_t* cr, double cx, double cy, double rx, double ry, const EyeLook& look, Rgb lid, bool far) {
    rx *= look.size;
    ry *= look.size;
    if (look.kind == Eyes::Wide) {
        rx *= 1.12;
        ry *= 1.14;
    } else if (look.kind == Eyes::Narrow) {
        ry *= 0.78;
    }
    if (far) {
        rx *= 0.86;
    }
    auto white = [&](cairo_t* c) { ellipse(c, cx, cy, rx, ry); };
    cairo_save(cr);
    cairo_new_path(cr);
    white(cr);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    // From here to the restore, drawing is confined to the white. The lids can therefore overshoot
    // by a unit on each side, and the outline comes after the restore so that its full width
    // shows.
    cairo_clip(cr);
    // Looking forward (left) and a little down, as the characters watch the puck.
    double ir = std::min(rx, ry) * 0.78, px = cx - rx * 0.26, py = cy + ry * 0.12;
    cairo_new_path(cr);
    circle(cr, px, py, ir);
    setColor(cr, look.iris);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, px - ir * 0.08, py + ir * 0.05, ir * 0.55);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, px - ir * 0.38, py - ir * 0.4, ir * 0.34);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, px + ir * 0.35, py + ir * 0.35, ir * 0.15);
    setColor(cr, pal::white, 0.85);
    cairo_fill(cr);
    // Lids drawn in the skin colour over the white.
    if (look.kind == Eyes::Sleepy || look.kind == Eyes::Determined) {
        cairo_new_path(cr);
        // The tilt is mirrored between the eyes so that both lids drop towards the nose. For a
        // near eye with ry 6, lidY is cy - 1.8, the inner left end lies at cy + 0.3 and the outer
        // right end at cy - 3.9.
        double tilt = look.kind == Eyes::Determined ? (far ? -ry * 0.35 : ry * 0.35) : 0;
        double lidY = cy - ry * (look.kind == Eyes::Sleepy ? 0.12 : 0.3);
        cairo_move_to(cr, cx - rx - 1, lidY + tilt);
        cairo_line_to(cr, cx + rx + 1, lidY - tilt);
        cairo_line_to(cr, cx + rx + 1, cy - ry - 1);
        cairo_line_to(cr, cx - rx - 1, cy - ry - 1);
        cairo_close_path(cr);
        setColor(cr, lid);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx - 1, lidY + tilt);
        cairo_line_to(cr, cx + rx + 1, lidY - tilt);
        inkStroke(cr, 1.2);
    } else if (look.kind == Eyes::Smiling) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx - 1, cy + ry + 1);
        // The cheek pushes the lower lid up: the curve starts below the eye at both corners and
        // rises in the middle to about 0.44 ry below the centre.
        cairo_curve_to(cr, cx - rx * 0.5, cy + ry * 0.25, cx + rx * 0.5, cy + ry * 0.25, cx + rx + 1,
                       cy + ry + 1);
        cairo_close_path(cr);
        setColor(cr, lid);
        cairo_fill_preserve(cr);
        inkStroke(cr, 1.1);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    white(cr);
    inkStroke(cr, 1.4);
    if (look.lashes) {
        // Lashes at the outer corner: the back of the near eye, the front of the far one.
        double s = far ? -1 : 1;
        for (int i = 0; i < 2; ++i) {
            // -pi / 2 is the top of the eye. The two lashes sit 0.55 and 0.95 radians from it, and
            // s turns them to the right on the near eye and to the left on the far one.
            double a = -M_PI / 2 + s * (0.55 + i * 0.4);
            double x0 = cx + rx * std::cos(a), y0 = cy + ry * std::sin(a);
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + s * 2.2 * std::cos(a + s * 0.3) + s * 0.8, y0 - 1.8);
            inkStroke(cr, 1.2);
        }
    }
}

void eyes(cairo_t* cr, const FaceLayout& f, const EyeLook& look, Rgb lid) {
    eye(cr, f.farX, f.eyeY, f.eyeRX, f.eyeRY, look, lid, true);
    eye(cr, f.nearX, f.eyeY + 0.2, f.eyeRX, f.eyeRY, look, lid, false);
}

// A positive tilt raises the left end and lowers the right by the same amount. brows passes one
// tilt to both sides, so they lean the same way and are not mirrored.
void brow(cairo_t* cr, double cx, double cy, double len, double tilt, double width, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - len / 2, cy - tilt);
    cairo_curve_to(cr, cx - len / 4, cy - tilt / 2 - 1.2, cx + len / 4, cy + tilt / 2 - 1.2, cx + len / 2,
                   cy + tilt);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void brows(cairo_t* cr, const FaceLayout& f, double tilt, double weight, Rgb c) {
    double y = f.eyeY - f.eyeRY - 3.2;
    double w = 1.7 * weight;
    brow(cr, f.farX - 0.5, y, f.eyeRX * 1.7, tilt, w, c);
    brow(cr, f.nearX + 0.3, y + 0.2, f.eyeRX * 1.9, tilt, w, c);
}

void buttonNose(cairo_t* cr, double cx, double cy, double r, Rgb skin) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r * 1.08, r * 0.92);
    fillShape(cr, mix(darker(skin, 0.06), hex(0xE0785C), 0.28), 1.2, false);
    cairo_new_path(cr);
    ellipse(cr, cx - r * 0.32, cy - r * 0.34, r * 0.34, r * 0.24);
    setColor(cr, pal::white, 0.6);
    cairo_fill(cr);
}

// left and right are the mouth corners as fractions of w, depth is how far the lower lip is pulled
// down in units of h, and lift raises the right corner for a smirk. Kinds without a case keep the
// defaults and differ only in the teeth or tongue painted later.
void smile(cairo_t* cr, double cx, double cy, double w, double h, Mouth kind) {
    double left = -0.5, right = 0.5, depth = 1.0, lift = 0.0;
    switch (kind) {
    case Mouth::Grin:
        left = -0.62, right = 0.62, depth = 0.95;
        break;
    case Mouth::Laugh:
        depth = 1.5;
        break;
    case Mouth::Small:
        left = -0.34, right = 0.34, depth = 0.8;
        break;
    case Mouth::Smirk:
        lift = 0.35;
        break;
    default:
        break;
    }
    double x0 = cx + w * left, x1 = cx + w * right, top = cy - h * 0.25;
    auto path = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, x0, top - h * 0.1);
        cairo_curve_to(c, x0 + w * 0.25, top + h * 0.12, x1 - w * 0.25, top + h * 0.12 - lift * h, x1,
                       top - h * 0.2 - lift * h);
        cairo_curve_to(c, x1 - w * 0.04, cy + h * depth, x0 + w * 0.08, cy + h * depth, x0, top - h * 0.1);
        cairo_close_path(c);
    };
    cairo_save(cr);
    path(cr);
    setColor(cr, kMouth);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipse(cr, cx + w * 0.06, cy + h * depth * 0.9, w * 0.3, h * 0.45);
    setColor(cr, kTongue);
    cairo_fill(cr);
    if (kind == Mouth::Teeth || kind == Mouth::Grin || kind == Mouth::Gap || kind == Mouth::Laugh) {
        cairo_new_path(cr);
        // The teeth are a plain rectangle, wider than the mouth and starting above it. The clip
        // gives them the curve of the upper lip, and only their lower edge, at top + 0.05 h, is
        // visible as drawn.
        cairo_rectangle(cr, x0 - 1, top - h, x1 - x0 + 2, h * 1.05);
        setColor(cr, pal::white);
        cairo_fill(cr);
        if (kind == Mouth::Gap) {
            cairo_new_path(cr);
            cairo_rectangle(cr, cx - w * 0.02, top - h, w * 0.13, h * 1.1);
            setColor(cr, kMouth);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x0, top + h * 0.05);
        cairo_line_to(cr, x1, top + h * 0.05 - lift * h);
        inkStroke(cr, 0.8, 0.5);
    }
    if (kind == Mouth::Tongue) {
        cairo_new_path(cr);
        ellipse(cr, cx + w * 0.12, cy + h * 0.75, w * 0.22, h * 0.55);
        setColor(cr, kTongue);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The first path was used up while painting the inside, so it is built again for the lip line,
    // now free of the clip.
    path(cr);
    inkStroke(cr, 1.4);
    if (kind == Mouth::Tongue) {
        // The tongue hangs over the lower lip.
        cairo_new_path(cr);
        cairo_arc(cr, cx + w * 0.12, cy + h * 0.95, w * 0.17, 0, M_PI);
        cairo_close_path(cr);
        setColor(cr, kTongue);
        cairo_fill_preserve(cr);
        inkStroke(cr, 1.1);
    }
}

void blush(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, kBlush, alpha);
    cairo_fill(cr);
}

void cheeks(cairo_t* cr, const FaceLayout& f) {
    blush(cr, f.nearX + 5.4, f.noseY + 1.8, 4.0, 2.4);
    blush(cr, f.farX - 5.6, f.noseY + 1.2, 2.4, 2.0, 0.3);
}

void ear(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb skin) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    fillShape(cr, skin, kInner, false);
    cairo_new_path(cr);
    cairo_arc(cr, cx + rx * 0.1, cy + ry * 0.05, rx * 0.5, M_PI * 0.7, M_PI * 1.75);
    setColor(cr, darker(skin, 0.3));
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    blush(cr, cx, cy + ry * 0.1, rx * 0.5, ry * 0.45, 0.3);
}

void sparkle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit 0.12 r from the centre lines, which pulls the sides inward and
    // leaves four sharp points.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    inkStroke(cr, 1.0);
}

// Sizes the cell by running the drawing once on an unbounded recording surface and reading its ink
// extents. The callback then runs the same drawing again, so it must give the same picture on
// every call.
void addHead(Catalog& c, const std::string& name, std::function<void(cairo_t*)> drawAtOrigin) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    drawAtOrigin(cr);
    cairo_destroy(cr);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    auto side = [](double lo, double hi) {
        // Takes the larger reach on either side of the origin, so the origin stays at the cell's
        // centre even for a lopsided head. Ink from -40.3 to 34.7 gives 2 * ceil(41.3) = 84, and
        // the floor of 36 makes 74 the smallest side.
        double half = std::max({-lo, hi, 36.0});
        return 2 * std::ceil(half + 1);
    };
    double fw = side(x, x + w), fh = side(y, y + h);
    // drawAtOrigin is moved into the callback, so the measuring run has to come before this.
    c.add(name, fw, fh, [fw, fh, draw = std::move(drawAtOrigin)](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, fw / 2, fh / 2);
        draw(k);
        cairo_restore(k);
    });
}

} // namespace artgen::faces
