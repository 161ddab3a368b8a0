// The roster's mascots: animal heads built from the same face parts as the people (eyes with
// their highlight, brows, nose, open smile, blush), each with its own skull, ears and markings.

#include "Faces.hpp"

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace artgen::faces {

namespace {

// Shared by the panda, the zebra and the skunk, so a change recolours all three.
constexpr Rgb kDarkFur = hex(0x3C3E56);

// Strokes the path the caller has built and uses it up, because cairo_stroke clears it. Colour,
// width, cap and join stay set on the context afterwards.
void inkLine(cairo_t* cr, double width, double alpha = 1) {
    setColor(cr, pal::ink, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints `marks` inside the area of `area` only.
void within(cairo_t* cr, const Path& area, const std::function<void()>& marks) {
    // The clip and whatever marks() sets, such as colours and line widths, end with the restore.
    // cairo_clip also consumes the path, so marks() starts from an empty one. Marks that reach the
    // rim cover the inner half of an outline drawn earlier, which is why several callers ink the
    // outline again afterwards.
    cairo_save(cr);
    cairo_new_path(cr);
    area(cr);
    cairo_clip(cr);
    marks();
    cairo_restore(cr);
}

// Rounded triangle centred on (cx, cy): a slightly bulging top edge of width w, narrowing to a
// blunt point h / 2 below the centre. The left half mirrors the right.
void animalNose(cairo_t* cr, double cx, double cy, double w, double h, Rgb c) {
    shape(
        cr,
        [=](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, cx - w / 2, cy - h * 0.45);
            cairo_curve_to(k, cx - w * 0.2, cy - h * 0.6, cx + w * 0.2, cy - h * 0.6, cx + w / 2,
                           cy - h * 0.45);
            cairo_curve_to(k, cx + w * 0.45, cy + h * 0.1, cx + w * 0.12, cy + h * 0.5, cx, cy + h * 0.5);
            cairo_curve_to(k, cx - w * 0.12, cy + h * 0.5, cx - w * 0.45, cy + h * 0.1, cx - w / 2,
                           cy - h * 0.45);
            cairo_close_path(k);
        },
        c, 1.3);
}

void whiskers(cairo_t* cr, double x, double y, double len, Rgb c) {
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + i * 2.2);
        cairo_line_to(cr, x - len, y + i * 3.6 - 1);
        setColor(cr, c, 0.9);
        cairo_set_line_width(cr, 0.9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Two front teeth under the lip (rodents).
void buckTeeth(cairo_t* cr, double cx, double cy, double w, double h, Rgb c) {
    flat(
        cr,
        [=](cairo_t* k) {
            // cx is the seam between the teeth and cy their top edge, so the pair is 2w wide.
            // Callers draw them after face(), or the mouth would cover them.
            roundRect(k, cx - w, cy, w, h, 1.4);
            roundRect(k, cx, cy, w, h, 1.4);
        },
        c, 1.1);
}

// One tooth at each of the two x positions, 3.2 wide at the top. It starts half a unit above y and
// its point hangs 3.2 below.
void fangs(cairo_t* cr, double x0, double x1, double y) {
    for (double x : {x0, x1}) {
        flat(
            cr,
            [=](cairo_t* k) {
                polygon(k, {x - 1.6, y - 0.5, x + 1.6, y - 0.5, x, y + 3.2});
            },
            pal::white, 0.9);
    }
}

// (bx, by) is the middle of the base, (tx, ty) the point, and w half the base width. Callers draw
// ears before the skull so that the skull hides the open base. The tip colour has no effect unless
// hasTip is set.
void pointedEar(cairo_t* cr, double bx, double by, double tx, double ty, double w, Rgb fur, Rgb inner,
                Rgb tip, bool hasTip) {
    // One outline serves three times: for the fur, as the clip for the coloured tip, and for the
    // final ink line. The sides rise straight from the base and close in 2 units beside and 3
    // below the point.
    auto outer = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, bx - w, by);
        cairo_curve_to(k, bx - w, by - (by - ty) * 0.5, tx - 2, ty + 3, tx, ty);
        cairo_curve_to(k, tx + 2, ty + 3, bx + w, by - (by - ty) * 0.5, bx + w, by);
        cairo_close_path(k);
    };
    shape(cr, outer, fur);
    if (hasTip) {
        within(cr, outer, [&] {
            cairo_new_path(cr);
            // The band starts 2 units above the point and is 38% of the ear's height. On an ear 30
            // high it is 11.4 tall and so colours the top 9.4 units; the clip cuts its width of 40
            // to the ear.
            cairo_rectangle(cr, tx - 20, ty - 2, 40, (by - ty) * 0.38);
            setColor(cr, tip);
            cairo_fill(cr);
        });
    }
    flat(
        cr,
        [=](cairo_t* k) {
            double s = 0.55;
            // The inner ear stands on the same base line at 55% of the width. Its point moves 12%
            // of the way towards the base sideways and 30% downwards, so on an ear 30 high it ends
            // 9 below the outer point.
            double ibx = bx, iby = by, itx = tx + (bx - tx) * 0.12, ity = ty + (by - ty) * 0.3;
            cairo_new_sub_path(k);
            cairo_move_to(k, ibx - w * s, iby);
            cairo_curve_to(k, ibx - w * s, iby - (iby - ity) * 0.5, itx - 1, ity + 2, itx, ity);
            cairo_curve_to(k, itx + 1, ity + 2, ibx + w * s, iby - (iby - ity) * 0.5, ibx + w * s, iby);
            cairo_close_path(k);
        },
        inner, kFine);
    // The tip band and the inner ear have painted over part of the first outline, so it is stroked
    // once more.
    cairo_new_path(cr);
    outer(cr);
    inkLine(cr, kOutline);
}

// The inner disc is shifted a little right and down, which leaves a wider fur rim at the upper
// left. As with pointedEar(), the skull has to be painted afterwards to cover the lower part.
void roundEar(cairo_t* cr, double cx, double cy, double r, Rgb fur, Rgb inner) {
    shape(
        cr, [=](cairo_t* k) { circle(k, cx, cy, r); }, fur);
    flat(
        cr, [=](cairo_t* k) { circle(k, cx + 0.5, cy + 0.8, r * 0.55); }, inner, kFine);
}

// The common face of a mascot: brows, eyes, nose, cheeks and mouth at the standard places.
struct Face {
    // Starts at the standard positions; a mascot shifts single values before it draws. The structs
    // are filled by position, and lid and brow have the same type, so swapping them would still
    // compile.
    FaceLayout f;
    EyeLook eyes;
    // The mascots pass the colour of their own head here, so that a lid matches the fur or skin
    // around it.
    Rgb lid;
    Rgb brow;
    // Read by face() alone, as is mouth. The giraffe, the crocodile, the zebra and the chameleon
    // draw their features directly and give these values in the calls instead.
    double browTilt = 0.4;
    Mouth mouth = Mouth::Open;
};

// Paints in the order brows, eyes, nose, cheeks, mouth. The layout must be final before the call,
// and teeth, fangs and whiskers go on after it. The nose is sized from noseR, 2.6 times as wide
// and 1.9 times as high, so scaling noseR scales the whole nose.
void face(cairo_t* cr, const Face& m, bool nose = true, Rgb noseColour = hex(0x3A2E3A)) {
    brows(cr, m.f, m.browTilt, 1, m.brow);
    eyes(cr, m.f, m.eyes, m.lid);
    if (nose) {
        animalNose(cr, m.f.noseX, m.f.noseY, m.f.noseR * 2.6, m.f.noseR * 1.9, noseColour);
    }
    cheeks(cr, m.f);
    smile(cr, m.f.mouthX, m.f.mouthY, m.f.mouthW, m.f.mouthH, m.mouth);
}

// Like the other mascots, drawn round the origin with kR as the unit for the head and y pointing
// down. The right ear is larger than the left and sits further from the middle, which turns the
// head to the left.
void panda(cairo_t* cr) {
    const Rgb fur = hex(0xF8F8FB);
    roundEar(cr, 0.56 * kR, -0.8 * kR, 0.32 * kR, kDarkFur, hex(0x5A5C74));
    roundEar(cr, -0.3 * kR, -0.95 * kR, 0.27 * kR, kDarkFur, hex(0x5A5C74));
    shape(
        cr, [](cairo_t* k) { ellipse(k, 0, 0, kR * 1.04, kR * 0.97); }, fur);
    Face m{{}, {Eyes::Round, hex(0x4A3A3A)}, fur, kDarkFur};
    for (int i = 0; i < 2; ++i) {
        // The dark patches take their place from the eye layout, 1.2 below eye height, so they
        // follow if the eyes move. The near one is wider, and the two tilt in opposite directions.
        double x = i == 0 ? m.f.nearX + 0.6 : m.f.farX - 0.4;
        cairo_save(cr);
        cairo_translate(cr, x, m.f.eyeY + 1.2);
        cairo_rotate(cr, i == 0 ? 0.55 : -0.45);
        cairo_new_path(cr);
        ellipse(cr, 0, 0, i == 0 ? 7.4 : 6.2, 9.2);
        // The restore ends the rotation but not the path, which cairo does not save with the
        // state. The tilted ellipse is therefore still there to be filled.
        cairo_restore(cr);
        setColor(cr, kDarkFur);
        cairo_fill(cr);
    }
    // Replaces the dark brow from the initialiser, which has the same colour as the eye patches.
    // It has to happen before face() reads it.
    m.brow = hex(0x8A8CA4);
    m.mouth = Mouth::Teeth;
    face(cr, m, true, kDarkFur);
}

void giraffe(cairo_t* cr) {
    const Rgb fur = hex(0xF7C25A), patch = hex(0xC07A34), muzzle = hex(0xFBE6B8);
    // Pairs of base and top position for the two horns. They lean apart: one goes from 0.32 to
    // 0.46, the other from -0.14 to -0.26. The stalks start at -0.85 kR, inside the skull that is
    // painted later, and a round knob covers their upper end.
    for (auto [bx, tx] : {std::pair{0.32, 0.46}, std::pair{-0.14, -0.26}}) {
        shape(
            cr,
            [=](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, bx * kR - 2.6, -0.85 * kR);
                cairo_line_to(k, tx * kR - 2, -1.42 * kR);
                cairo_line_to(k, tx * kR + 2, -1.42 * kR);
                cairo_line_to(k, bx * kR + 2.6, -0.85 * kR);
                cairo_close_path(k);
            },
            fur, kInner, false);
        shape(
            cr, [=](cairo_t* k) { circle(k, tx * kR, -1.48 * kR, 4.2); }, patch);
    }
    pointedEar(cr, 0.7 * kR, -0.42 * kR, 1.22 * kR, -0.8 * kR, 8, fur, hex(0xFFC2B0), fur, false);
    auto skull = [](cairo_t* k) { ellipse(k, 0.02 * kR, -0.04 * kR, kR * 0.96, kR * 1.02); };
    shape(cr, skull, fur);
    within(cr, skull, [&] {
        // Centre x, centre y and size, in units of kR. A size of 0.24 gives an ellipse of 0.264 by
        // 0.216, a little wider than tall.
        const double spots[][3] = {
            {0.55, -0.55, 0.24}, {0.15, -0.88, 0.2}, {0.86, 0.1, 0.22}, {0.5, 0.62, 0.2}};
        for (const auto& s : spots) {
            cairo_new_path(cr);
            ellipse(cr, s[0] * kR, s[1] * kR, s[2] * kR * 1.1, s[2] * kR * 0.9);
            setColor(cr, patch);
            // Keeps the path, so that inkLine() can trace the same patch with a faint line.
            cairo_fill_preserve(cr);
            inkLine(cr, kFine, 0.6);
        }
    });
    // Patches run over the rim and are clipped there, covering the inner half of the skull's
    // outline, so it is drawn again.
    cairo_new_path(cr);
    skull(cr);
    inkLine(cr, kOutline);
    Face m{{}, {Eyes::Round, hex(0x5A3A22), true}, fur, patch};
    // Eyes up and mouth down, relative to the standard layout, to make room for the large muzzle.
    // The muzzle itself comes before the features because the mouth lies on it.
    m.f.eyeY -= 3;
    m.f.mouthY += 2.5;
    shape(
        cr, [](cairo_t* k) { ellipse(k, -0.42 * kR, 0.5 * kR, 0.66 * kR, 0.46 * kR); }, muzzle, kInner);
    for (double x : {-0.88, -0.6}) {
        flat(
            cr, [=](cairo_t* k) { ellipse(k, x * kR, 0.3 * kR, 1.8, 1.3); }, patch, kFine);
    }
    m.f.noseY = 0.22 * kR;
    // Calls the parts directly and leaves out animalNose(), since the two nostrils on the muzzle
    // take its place.
    brows(cr, m.f, 0.6, 1, patch);
    eyes(cr, m.f, m.eyes, m.lid);
    cheeks(cr, m.f);
    smile(cr, m.f.mouthX, m.f.mouthY, m.f.mouthW, m.f.mouthH, Mouth::Open);
}

void fox(cairo_t* cr) {
    const Rgb fur = hex(0xFF8A33), cream = hex(0xFFF1DE), tip = hex(0x3C3248);
    pointedEar(cr, 0.44 * kR, -0.68 * kR, 0.68 * kR, -1.45 * kR, 7.5, fur, cream, tip, true);
    pointedEar(cr, -0.26 * kR, -0.78 * kR, -0.32 * kR, -1.48 * kR, 7, fur, cream, tip, true);
    auto skull = [](cairo_t* k) {
        // An ellipse and a cheek triangle that overlap, combined in one path. Heads and tails
        // pieced together like this go to blob() and not to shape().
        ellipse(k, 0.04 * kR, -0.05 * kR, kR, kR * 0.92);
        // Fluffy cheeks at the back.
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.55 * kR, 0.55 * kR);
        cairo_line_to(k, 1.12 * kR, 0.62 * kR);
        cairo_line_to(k, 0.86 * kR, 0.3 * kR);
        cairo_close_path(k);
    };
    blob(cr, skull, fur);
    // The cream snout reaches x = -1.3 kR, while the skull ends at -0.96 kR. It has to stick out,
    // so it is a shape of its own and not painted through within().
    auto mask = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.2 * kR, 0.3 * kR);
        cairo_curve_to(k, -0.1 * kR, 0.1 * kR, -0.7 * kR, 0.05 * kR, -1.3 * kR, 0.22 * kR);
        cairo_curve_to(k, -1.34 * kR, 0.42 * kR, -1.1 * kR, 0.6 * kR, -0.7 * kR, 0.78 * kR);
        cairo_curve_to(k, -0.3 * kR, 0.95 * kR, 0.1 * kR, 0.8 * kR, 0.2 * kR, 0.3 * kR);
        cairo_close_path(k);
    };
    shape(cr, mask, cream, kInner);
    Face m{{}, {Eyes::Narrow, hex(0xB06A20), true}, fur, hex(0xC25A1A)};
    m.f.eyeY -= 2;
    // Moves nose and mouth from their standard places onto the snout, the nose close to its end at
    // -1.3 kR. If the mask changes, these four values need to follow.
    m.f.noseX = -1.22 * kR;
    m.f.noseY = 0.2 * kR;
    m.f.mouthX = -0.66 * kR;
    m.f.mouthY = 0.55 * kR;
    m.mouth = Mouth::Teeth;
    face(cr, m, true, tip);
}

void squirrel(cairo_t* cr) {
    const Rgb fur = hex(0xC8743A), light = hex(0xF7E2C2);
    // The bushy tail curling up behind the head.
    blob(
        cr,
        [](cairo_t* k) {
            // Centre x, centre y and radius, in units of kR, from the root upwards and curling
            // back over the head. Neighbouring circles must overlap or the tail falls apart into
            // beads: the first two are about 0.44 apart with radii adding up to 0.64.
            const double pts[][3] = {{0.75, 0.62, 0.3},   {1.05, 0.3, 0.34},   {1.18, -0.12, 0.36},
                                     {1.12, -0.58, 0.36}, {0.88, -0.96, 0.32}, {0.55, -1.16, 0.26},
                                     {0.3, -1.12, 0.2}};
            for (const auto& q : pts) {
                circle(k, q[0] * kR, q[1] * kR, q[2] * kR);
            }
        },
        mix(fur, hex(0xE0904A), 0.5));
    // A light streak along the tail. Its start at (0.9, 0.2) lies inside the skull, which is
    // painted later and hides it.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.9 * kR, 0.2 * kR);
    cairo_curve_to(cr, 1.05 * kR, -0.3 * kR, 0.9 * kR, -0.8 * kR, 0.5 * kR, -1.0 * kR);
    setColor(cr, lighter(fur, 0.45));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    pointedEar(cr, 0.36 * kR, -0.8 * kR, 0.48 * kR, -1.28 * kR, 5.5, fur, hex(0xF4B6A0), hex(0x8A4A22), true);
    pointedEar(cr, -0.3 * kR, -0.84 * kR, -0.36 * kR, -1.3 * kR, 5, fur, hex(0xF4B6A0), hex(0x8A4A22), true);
    shape(
        cr, [](cairo_t* k) { ellipse(k, 0, 0, kR * 0.98, kR * 0.95); }, fur);
    shape(
        cr,
        [](cairo_t* k) {
            ellipse(k, -0.5 * kR, 0.45 * kR, 0.5 * kR, 0.42 * kR);
            ellipse(k, 0.05 * kR, 0.52 * kR, 0.36 * kR, 0.32 * kR);
        },
        light, kInner);
    Face m{{}, {Eyes::Wide, hex(0x3E2C2A)}, fur, hex(0x7A3E1A)};
    m.f.noseY = 0.28 * kR;
    m.f.noseR *= 0.8;
    m.mouth = Mouth::Open;
    face(cr, m, true, hex(0x5A2E2A));
    // The teeth begin 0.3 of the mouth's height above its middle, so they appear to grow from the
    // upper lip.
    buckTeeth(cr, m.f.mouthX + 0.5, m.f.mouthY - m.f.mouthH * 0.3, 2.6, 4.2, pal::white);
}

void panther(cairo_t* cr) {
    const Rgb fur = hex(0x47425E), muzzle = hex(0x726D90);
    roundEar(cr, 0.55 * kR, -0.76 * kR, 0.28 * kR, fur, hex(0xB37AA0));
    roundEar(cr, -0.28 * kR, -0.88 * kR, 0.24 * kR, fur, hex(0xB37AA0));
    shape(
        cr, [](cairo_t* k) { ellipse(k, 0, 0, kR * 1.02, kR * 0.94); }, fur);
    shape(
        cr,
        [](cairo_t* k) {
            // Two overlapping ellipses, the larger towards the front, form the muzzle. The nose,
            // mouth, fangs and whiskers are painted over it.
            ellipse(k, -0.46 * kR, 0.44 * kR, 0.5 * kR, 0.36 * kR);
            ellipse(k, -0.14 * kR, 0.5 * kR, 0.34 * kR, 0.3 * kR);
        },
        muzzle, kInner, false);
    Face m{{}, {Eyes::Determined, hex(0xB8D83A)}, fur, hex(0xA8A4C8)};
    // The other mascots use a positive tilt; the negative one slants the brows the opposite way
    // for a fierce look. The brow colour is light because the fur is dark.
    m.browTilt = -0.6;
    m.mouth = Mouth::Teeth;
    face(cr, m, true, hex(0xE07A9A));
    fangs(cr, m.f.mouthX - 3.5, m.f.mouthX + 3.5, m.f.mouthY - m.f.mouthH * 0.25);
    whiskers(cr, -0.72 * kR, 0.36 * kR, 7, hex(0xD8D6EC));
}

void crocodile(cairo_t* cr) {
    const Rgb skin = hex(0x5CB84A), belly = hex(0xD4EBA0);
    // Ridges along the back of the head.
    for (int i = 0; i < 4; ++i) {
        // Four ridges at 288, 311.4, 334.8 and 358.2 degrees, from near the top round to the right
        // side, as y points down. Their feet lie inside the head, which is painted later and
        // covers them.
        double a = M_PI * (1.6 + i * 0.13);
        double x = 0.15 * kR + 0.82 * kR * std::cos(a), y = -0.05 * kR + 0.8 * kR * std::sin(a);
        shape(
            cr,
            [=](cairo_t* k) {
                polygon(k, {x - 3, y + 2, x + 1.5, y - 5, x + 4, y + 2.5});
            },
            darker(skin, 0.2), kInner, false);
    }
    auto head = [](cairo_t* k) {
        // Skull, snout and bumps are one path, so the head gets one colour and serves as a single
        // clip area. The snout runs from -1.62 kR to 0.08 kR, well into the skull.
        ellipse(k, 0.16 * kR, 0.0, 0.9 * kR, 0.98 * kR);
        roundRect(k, -1.62 * kR, 0.0, 1.7 * kR, 0.72 * kR, 0.34 * kR);
        // Eye bumps on top.
        circle(k, -0.1 * kR, -0.62 * kR, 0.32 * kR);
        circle(k, -0.56 * kR, -0.5 * kR, 0.26 * kR);
        circle(k, -1.42 * kR, 0.02 * kR, 0.14 * kR);
    };
    blob(cr, head, skin);
    within(cr, head, [&] {
        cairo_new_path(cr);
        // The belly colour reaches down to 0.9 kR, but the snout ends at 0.72 kR and the clip cuts
        // off the rest.
        roundRect(cr, -1.7 * kR, 0.5 * kR, 1.9 * kR, 0.4 * kR, 4);
        setColor(cr, belly);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            // Five spots on a slanted line from (0.3, -0.6) to (0.7, 0.4) in units of kR, down the
            // side of the head.
            circle(cr, (0.3 + i * 0.1) * kR, (-0.6 + i * 0.25) * kR, 2.2);
            setColor(cr, darker(skin, 0.18));
            cairo_fill(cr);
        }
    });
    cairo_new_path(cr);
    head(cr);
    Face m{{}, {Eyes::Round, hex(0xD8A020)}, skin, darker(skin, 0.45)};
    // The eyes sit on the two bumps of the head outline, so the x values here equal the bumps'
    // centres. Move them together.
    m.f.nearX = -0.1 * kR;
    m.f.farX = -0.56 * kR;
    m.f.eyeY = -0.55 * kR;
    m.f.eyeRX *= 0.95;
    m.f.eyeRY *= 0.95;
    brows(cr, m.f, 0.6, 1, m.brow);
    eyes(cr, m.f, m.eyes, m.lid);
    flat(
        cr,
        [](cairo_t* k) {
            ellipse(k, -1.48 * kR, -0.02 * kR, 1.6, 1.1);
            ellipse(k, -1.34 * kR, -0.05 * kR, 1.6, 1.1);
        },
        hex(0x2E5A28), 0);
    // The long grin along the snout, with its teeth.
    double x0 = -1.5 * kR, x1 = -0.05 * kR, y = 0.4 * kR;
    // A closed crescent: along the upper lip to the right, where it rises by 3, and back along a
    // lower curve. The same path is filled, used as the clip for tongue and teeth, and inked at
    // the end.
    auto mouth = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, x0, y);
        cairo_curve_to(k, -1.0 * kR, y + 1.5, -0.4 * kR, y + 1.5, x1, y - 3);
        cairo_curve_to(k, -0.3 * kR, y + 9, -1.1 * kR, y + 9, x0, y);
        cairo_close_path(k);
    };
    cairo_new_path(cr);
    mouth(cr);
    setColor(cr, hex(0x7A2238));
    cairo_fill(cr);
    within(cr, mouth, [&] {
        cairo_new_path(cr);
        ellipse(cr, -0.75 * kR, y + 7, 7, 3.5);
        setColor(cr, hex(0xFF7F8E));
        cairo_fill(cr);
        cairo_new_path(cr);
        for (int i = 0; i < 7; ++i) {
            // Seven teeth 5.2 apart, each set 0.1 higher than the one before as the lip rises.
            // Their bases lie above the lip line, where the clip removes them, so the teeth seem
            // to come out of the gum.
            double tx = x0 + 3 + i * 5.2, ty = y + 0.4 - i * 0.1;
            polygon(cr, {tx - 2.2, ty - 2, tx + 2.2, ty - 2, tx, ty + 3});
        }
        setColor(cr, pal::white);
        cairo_fill(cr);
    });
    // The outline comes last because tongue and teeth touch the edge of the mouth.
    cairo_new_path(cr);
    mouth(cr);
    inkLine(cr, kInner);
    blush(cr, 0.05 * kR, 0.2 * kR, 4.2, 2.6);
}

void zebra(cairo_t* cr) {
    const Rgb white = hex(0xF7F7FB), muzzle = hex(0x5C5E74);
    // Striped mane along the top.
    for (int i = 0; i < 6; ++i) {
        // Six tufts from 234 to 324 degrees, over the top of the head, alternately dark and white.
        // They come before the ear and the skull, which hide their lower parts.
        double a = M_PI * (1.3 + i * 0.1);
        double x = 0.92 * kR * std::cos(a) + 0.1 * kR, y = 0.92 * kR * std::sin(a);
        shape(
            cr, [=](cairo_t* k) { ellipse(k, x + 1, y - 3.5, 3.6, 6); }, i % 2 ? white : kDarkFur, kInner,
            false);
    }
    pointedEar(cr, 0.42 * kR, -0.74 * kR, 0.7 * kR, -1.36 * kR, 6, white, hex(0xFFC2CE), kDarkFur, true);
    auto skull = [](cairo_t* k) { ellipse(k, 0.02 * kR, -0.02 * kR, kR * 0.97, kR * 1.0); };
    shape(cr, skull, white);
    within(cr, skull, [&] {
        for (int i = 0; i < 5; ++i) {
            // Five bands from the crown down the side of the head, 0.22 kR apart. Each is 4 units
            // wide at the top and 2 at its lower end, and each ends 2 units lower than the one
            // before it.
            double x = (0.05 + i * 0.22) * kR;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 3, -kR);
            cairo_curve_to(cr, x + 4, -0.5 * kR, x - 2, -0.1 * kR, x + 3, 0.2 * kR + i * 2);
            cairo_line_to(cr, x + 5, 0.12 * kR + i * 2);
            cairo_curve_to(cr, x + 1, -0.2 * kR, x + 7, -0.55 * kR, x + 1, -kR);
            cairo_close_path(cr);
            setColor(cr, kDarkFur);
            cairo_fill(cr);
        }
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            // Two bars across the forehead from the left rim, at -0.55 and -0.77 kR. Their inner
            // ends lie 4 units higher, so they follow the curve of the head.
            double y = (-0.55 - i * 0.22) * kR;
            cairo_move_to(cr, -kR, y);
            cairo_curve_to(cr, -0.6 * kR, y - 3, -0.3 * kR, y - 2, -0.1 * kR, y - 4);
            cairo_line_to(cr, -0.12 * kR, y - 1);
            cairo_curve_to(cr, -0.35 * kR, y + 1, -0.6 * kR, y + 1, -kR, y + 3);
            cairo_close_path(cr);
            setColor(cr, kDarkFur);
            cairo_fill(cr);
        }
    });
    cairo_new_path(cr);
    skull(cr);
    inkLine(cr, kOutline);
    // Painted after the stripes so that it covers those reaching into its area.
    shape(
        cr, [](cairo_t* k) { ellipse(k, -0.5 * kR, 0.5 * kR, 0.58 * kR, 0.44 * kR); }, muzzle, kInner);
    for (double x : {-0.92, -0.62}) {
        flat(
            cr, [=](cairo_t* k) { ellipse(k, x * kR, 0.34 * kR, 1.9, 1.4); }, hex(0x2E3044), 0);
    }
    Face m{{}, {Eyes::Round, hex(0x4A3A3A), true}, white, kDarkFur};
    m.f.eyeY -= 2.5;
    // The mouth is placed by hand on the muzzle and the nostrils stand in for a nose, so face() is
    // not used.
    brows(cr, m.f, 0.5, 1, m.brow);
    eyes(cr, m.f, m.eyes, m.lid);
    blush(cr, m.f.nearX + 5, m.f.noseY - 0.5, 4, 2.4);
    smile(cr, -0.46 * kR, 0.66 * kR, m.f.mouthW * 0.95, m.f.mouthH, Mouth::Teeth);
}

void chameleon(cairo_t* cr) {
    const Rgb skin = hex(0x7CCB4A);
    // The curled tail behind the head.
    auto tail = [](cairo_t* k) {
        // An open line and not an area, so it is stroked twice: ink of 8.5, then skin of 4.5,
        // which leaves an ink edge of 2 on either side. The path is built again in between because
        // cairo_stroke clears it.
        cairo_move_to(k, 0.6 * kR, 0.7 * kR);
        cairo_curve_to(k, 1.3 * kR, 0.7 * kR, 1.42 * kR, -0.2 * kR, 1.1 * kR, -0.5 * kR);
        cairo_curve_to(k, 0.85 * kR, -0.72 * kR, 0.62 * kR, -0.4 * kR, 0.82 * kR, -0.22 * kR);
        cairo_curve_to(k, 0.95 * kR, -0.12 * kR, 1.05 * kR, -0.3 * kR, 0.95 * kR, -0.38 * kR);
    };
    cairo_new_path(cr);
    tail(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 8.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    tail(cr);
    setColor(cr, darker(skin, 0.05));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    auto head = [](cairo_t* k) {
        // Skull, snout and casque overlap in one path, which is also the clip for the colour
        // change, the ridges and the scales.
        ellipse(k, 0.06 * kR, 0.02 * kR, kR * 0.96, kR * 0.86);
        ellipse(k, -0.5 * kR, 0.3 * kR, 0.62 * kR, 0.46 * kR);
        // The casque, a low crest at the back of the crown.
        cairo_new_sub_path(k);
        cairo_move_to(k, -0.3 * kR, -0.72 * kR);
        cairo_curve_to(k, 0.1 * kR, -1.0 * kR, 0.4 * kR, -1.16 * kR, 0.62 * kR, -1.14 * kR);
        cairo_curve_to(k, 0.82 * kR, -0.9 * kR, 0.92 * kR, -0.55 * kR, 0.86 * kR, -0.2 * kR);
        cairo_close_path(k);
    };
    blob(cr, head, skin);
    within(cr, head, [&] {
        // The back of the head already turning turquoise: the chameleon halfway through a change.
        cairo_pattern_t* shift = cairo_pattern_create_linear(-0.2 * kR, 0, 0.9 * kR, 0);
        // The same turquoise at both ends, going from transparent to 75% opaque. Past the end of
        // the gradient the last stop continues, so the back of the head keeps the strongest tint.
        cairo_pattern_add_color_stop_rgba(shift, 0, 0.24, 0.78, 0.78, 0);
        cairo_pattern_add_color_stop_rgba(shift, 1, 0.24, 0.78, 0.78, 0.75);
        cairo_new_path(cr);
        cairo_rectangle(cr, -2 * kR, -2 * kR, 4 * kR, 4 * kR);
        cairo_set_source(cr, shift);
        cairo_fill(cr);
        // Gives up our own reference. The context holds another one for as long as the pattern is
        // its source.
        cairo_pattern_destroy(shift);
        // Ridges along the casque and a row of scales.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // Takes the values 0.2, 0.45 and 0.7, which moves the ridge's start back and up along
            // the casque: from (-0.12, -0.80) to (0.33, -1.01) in units of kR.
            double t = 0.2 + i * 0.25;
            cairo_move_to(cr, (-0.3 + t * 0.9) * kR, (-0.72 - t * 0.42) * kR);
            cairo_curve_to(cr, (0.1 + t * 0.5) * kR, (-0.6 - t * 0.2) * kR, (0.5 + t * 0.2) * kR,
                           (-0.4 - t * 0.1) * kR, (0.7 + t * 0.1) * kR, (-0.1 - t * 0.1) * kR);
            setColor(cr, darker(skin, 0.3), 0.7);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        for (auto [x, y] : {std::pair{-0.85, 0.05}, {-0.6, 0.55}, {0.2, 0.7}, {0.5, 0.35}, {0.05, -0.55}}) {
            circle(cr, x * kR, y * kR, 1.6);
        }
        setColor(cr, hex(0xFFD23F), 0.9);
        cairo_fill(cr);
    });
    Face m{{}, {Eyes::Round, hex(0xE8A020), false, 0.78}, skin, darker(skin, 0.45)};
    m.f.eyeY -= 3;
    // Turret eyes: scaly cones round each eye, the near one large.
    for (int i = 0; i < 2; ++i) {
        double x = i == 0 ? m.f.nearX : m.f.farX, r = i == 0 ? 0.38 * kR : 0.28 * kR;
        shape(
            cr, [=](cairo_t* k) { circle(k, x, m.f.eyeY, r); }, lighter(skin, 0.12), kInner);
        // Two thin rings at 80% and 62% of the cone's radius. The brows and eyes are drawn after
        // the cones, which would otherwise cover them.
        for (double k : {0.8, 0.62}) {
            cairo_new_path(cr);
            circle(cr, x, m.f.eyeY, r * k);
            setColor(cr, darker(skin, 0.3), 0.8);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    }
    brows(cr, m.f, 0.8, 0.9, m.brow);
    eyes(cr, m.f, m.eyes, m.lid);
    buttonNose(cr, -0.96 * kR, 0.16 * kR, 2.2, skin);
    blush(cr, -0.05 * kR, 0.4 * kR, 4, 2.4);
    smile(cr, -0.56 * kR, 0.52 * kR, 0.62 * kR, 0.24 * kR, Mouth::Tongue);
}

void rabbit(cairo_t* cr) {
    const Rgb fur = hex(0xF3F0F6), inner = hex(0xFFB3C6);
    // Position of the ear's root and its lean in radians. A positive angle turns clockwise on
    // screen, so the right ear leans right and the left one left.
    for (auto [bx, lean] : {std::pair{0.28, 0.2}, std::pair{-0.18, -0.15}}) {
        auto ear = [=](cairo_t* k) {
            cairo_save(k);
            cairo_translate(k, bx * kR, -0.7 * kR);
            cairo_rotate(k, lean);
            // Measured from the root: the ellipse reaches 1.34 kR up and 0.1 kR down, so its lower
            // end stays buried in the head. The callback restores the matrix itself and hands back
            // just the finished path.
            ellipse(k, 0, -0.62 * kR, 0.24 * kR, 0.72 * kR);
            cairo_restore(k);
        };
        shape(cr, ear, fur);
        cairo_save(cr);
        // Repeats the transform of the ear for the pink inside. Both have to change together, or
        // the inside slips out of the ear.
        cairo_translate(cr, bx * kR, -0.7 * kR);
        cairo_rotate(cr, lean);
        cairo_new_path(cr);
        ellipse(cr, 0.5, -0.62 * kR, 0.12 * kR, 0.55 * kR);
        cairo_restore(cr);
        setColor(cr, inner);
        cairo_fill(cr);
    }
    blob(
        cr,
        [](cairo_t* k) {
            ellipse(k, 0, 0, kR * 0.96, kR * 0.92);
            // The two circles widen the lower face into puffy cheeks and become part of the head's
            // outline.
            circle(k, -0.55 * kR, 0.5 * kR, 0.36 * kR);
            circle(k, -0.1 * kR, 0.56 * kR, 0.36 * kR);
        },
        fur);
    Face m{{}, {Eyes::Wide, hex(0xD04A6A)}, fur, hex(0xB8B0C8)};
    m.f.noseY = 0.3 * kR;
    m.f.noseR *= 0.75;
    m.mouth = Mouth::Small;
    m.f.mouthY += 1;
    face(cr, m, true, hex(0xF07A9A));
    buckTeeth(cr, m.f.mouthX + 0.5, m.f.mouthY - m.f.mouthH * 0.35, 2.4, 4, pal::white);
    whiskers(cr, -0.8 * kR, 0.36 * kR, 6, hex(0x9A94AE));
}

void beaver(cairo_t* cr) {
    const Rgb fur = hex(0x9A5E36), muzzle = hex(0xDDAE7E);
    roundEar(cr, 0.56 * kR, -0.74 * kR, 0.2 * kR, fur, hex(0xD88A7A));
    roundEar(cr, -0.26 * kR, -0.86 * kR, 0.17 * kR, fur, hex(0xD88A7A));
    shape(
        cr, [](cairo_t* k) { ellipse(k, 0, 0, kR * 1.03, kR * 0.95); }, fur);
    shape(
        cr,
        [](cairo_t* k) {
            ellipse(k, -0.5 * kR, 0.42 * kR, 0.5 * kR, 0.4 * kR);
            ellipse(k, -0.12 * kR, 0.5 * kR, 0.34 * kR, 0.32 * kR);
        },
        muzzle, kInner, false);
    Face m{{}, {Eyes::Smiling, hex(0x3E2C2A)}, fur, hex(0x5A3018)};
    m.f.noseY = 0.22 * kR;
    // Larger nose and larger, orange teeth than the rabbit's: 3.4 by 6.2 each against 2.4 by 4.
    m.f.noseR *= 1.35;
    m.mouth = Mouth::Open;
    face(cr, m, true, hex(0x3A2A30));
    buckTeeth(cr, m.f.mouthX + 0.5, m.f.mouthY - m.f.mouthH * 0.35, 3.4, 6.2, hex(0xF6B64A));
    whiskers(cr, -0.76 * kR, 0.3 * kR, 6, hex(0x5A3018));
}

void tiger(cairo_t* cr) {
    const Rgb fur = pal::orange, white = hex(0xFFF4E6), stripe = hex(0x3C3248);
    // Centre and radius of the two ears in units of kR. The discs follow the same proportions as
    // roundEar(), which is not called here.
    for (auto [x, y, r] : {std::tuple{0.56, -0.76, 0.27}, std::tuple{-0.28, -0.88, 0.23}}) {
        shape(
            cr, [=](cairo_t* k) { circle(k, x * kR, y * kR, r * kR); }, fur);
        flat(
            cr, [=](cairo_t* k) { circle(k, x * kR + 0.5, y * kR + 0.8, r * kR * 0.55); }, white, kFine);
    }
    auto skull = [](cairo_t* k) { ellipse(k, 0, 0, kR * 1.03, kR * 0.95); };
    shape(cr, skull, fur);
    within(cr, skull, [&] {
        // Tapering stripes on the brow and the back of the head.
        const double st[][4] = {{-0.35, -1.0, -0.3, -0.62}, {-0.05, -1.0, -0.04, -0.58},
                                {0.25, -0.98, 0.2, -0.62},  {1.05, -0.4, 0.68, -0.3},
                                {1.08, 0.0, 0.7, 0.05},     {1.0, 0.4, 0.68, 0.36}};
        for (const auto& s : st) {
            // A row holds the stripe's wide end at the rim and its point further in. The normal of
            // length 2.2 is added and subtracted at the wide end, which makes it 4.4 units across.
            // For the first stripe it is about (-2.2, 0.3). The two ends must differ, as the
            // length is a divisor.
            double dx = s[2] - s[0], dy = s[3] - s[1], len = std::hypot(dx, dy);
            double nx = -dy / len * 2.2, ny = dx / len * 2.2;
            cairo_new_path(cr);
            cairo_move_to(cr, s[0] * kR + nx, s[1] * kR + ny);
            cairo_line_to(cr, s[2] * kR, s[3] * kR);
            cairo_line_to(cr, s[0] * kR - nx, s[1] * kR - ny);
            cairo_close_path(cr);
            setColor(cr, stripe);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        // The white muzzle is filled inside the clip, after the stripes, so it follows the head's
        // edge and has no ink line of its own.
        ellipse(cr, -0.42 * kR, 0.5 * kR, 0.62 * kR, 0.42 * kR);
        ellipse(cr, 0.1 * kR, 0.58 * kR, 0.34 * kR, 0.3 * kR);
        setColor(cr, white);
        cairo_fill(cr);
    });
    cairo_new_path(cr);
    skull(cr);
    inkLine(cr, kOutline);
    Face m{{}, {Eyes::Round, hex(0xC8A020)}, fur, stripe};
    m.mouth = Mouth::Teeth;
    face(cr, m, true, hex(0xF08A8A));
    fangs(cr, m.f.mouthX - 3.5, m.f.mouthX + 3.5, m.f.mouthY - m.f.mouthH * 0.25);
    whiskers(cr, -0.74 * kR, 0.36 * kR, 7, hex(0x8A7A88));
}

void skunk(cairo_t* cr) {
    const Rgb fur = kDarkFur, white = hex(0xF6F6FA);
    auto tail = [](cairo_t* k) {
        // Overlapping circles as for the squirrel's tail. The path is kept in a lambda because the
        // white stripe needs it again as its clip.
        const double pts[][3] = {{0.8, 0.55, 0.28},
                                 {1.1, 0.15, 0.34},
                                 {1.2, -0.35, 0.36},
                                 {1.02, -0.85, 0.34},
                                 {0.7, -1.12, 0.28}};
        for (const auto& q : pts) {
            circle(k, q[0] * kR, q[1] * kR, q[2] * kR);
        }
    };
    blob(cr, tail, fur);
    within(cr, tail, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.78 * kR, 0.5 * kR);
        cairo_curve_to(cr, 1.2 * kR, 0.0, 1.25 * kR, -0.7 * kR, 0.65 * kR, -1.25 * kR);
        setColor(cr, white);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    });
    roundEar(cr, 0.52 * kR, -0.78 * kR, 0.2 * kR, fur, hex(0xB37AA0));
    roundEar(cr, -0.24 * kR, -0.88 * kR, 0.17 * kR, fur, hex(0xB37AA0));
    auto skull = [](cairo_t* k) { ellipse(k, 0, 0, kR * 1.0, kR * 0.95); };
    shape(cr, skull, fur);
    within(cr, skull, [&] {
        // The white stripe from the nose over the crown, and white cheeks.
        cairo_new_path(cr);
        cairo_move_to(cr, -0.36 * kR, 0.1 * kR);
        cairo_curve_to(cr, -0.36 * kR, -0.6 * kR, 0.2 * kR, -1.0 * kR, 0.9 * kR, -0.8 * kR);
        setColor(cr, white);
        cairo_set_line_width(cr, 6.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // Comes after the stripe and covers its lower start where the two meet.
        ellipse(cr, -0.42 * kR, 0.52 * kR, 0.55 * kR, 0.36 * kR);
        setColor(cr, hex(0xC8C8D8));
        cairo_fill(cr);
    });
    // Both the stripe and the cheeks run across the rim, so the outline is inked again before the
    // face goes on.
    cairo_new_path(cr);
    skull(cr);
    inkLine(cr, kOutline);
    Face m{{}, {Eyes::Round, hex(0x4A3A3A), true}, fur, hex(0xB8BACC)};
    m.mouth = Mouth::Grin;
    face(cr, m, true, hex(0xE07A9A));
}

// Pairs the name a head is registered under with the function that draws it. A plain function
// pointer is enough because the drawing functions carry no state.
struct Mascot {
    const char* name;
    void (*draw)(cairo_t*);
};

} // namespace

// Passes each row of the table to addHead(). A new mascot needs a drawing function that works
// round the origin in units of kR, and a row here.
void addMascots(Catalog& c) {
    static const Mascot all[] = {
        {"head_panda", panda},       {"head_giraffe", giraffe},     {"head_fox", fox},
        {"head_squirrel", squirrel}, {"head_panther", panther},     {"head_crocodile", crocodile},
        {"head_zebra", zebra},       {"head_chameleon", chameleon}, {"head_rabbit", rabbit},
        {"head_beaver", beaver},     {"head_tiger", tiger},         {"head_skunk", skunk},
    };
    for (const auto& m : all) {
        addHead(c, m.name, m.draw);
    }
}

} // namespace artgen::faces
