// Shop icons, the sibling apps' thumbnails, the rate prompt's pictures, the offline picture, the
// maker's logo and link icons, and the help pages' diagrams.

#include "Catalog.hpp"
#include "Effects.hpp"
#include "Random.hpp"
#include "Style.hpp"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Every part scales with r and is laid over the last: for r 14 the inner disc has radius 9.8 and
// the star reaches 6.7.
void coin(cairo_t* cr, double cx, double cy, double r) {
    plate(
        cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, pal::gold, r * 0.2);
    flat(
        cr, [=](cairo_t* c) { circle(c, cx, cy, r * 0.7); }, darker(pal::gold, 0.08), kFine);
    shape(
        cr, [=](cairo_t* c) { star(c, cx, cy, r * 0.48, r * 0.21, 5); }, lighter(pal::gold, 0.55), kFine,
        false);
}

// The full outline is painted first, then two lighter facets on top of it. The stone reaches 0.8 r
// above cy and a full r below, so it hangs low: with cy 22 and r 15 it runs from y 10 to 37.
void gem(cairo_t* cr, double cx, double cy, double r, Rgb col) {
    shape(
        cr,
        [=](cairo_t* c) {
            polygon(c, {cx - r, cy - r * 0.35, cx - r * 0.55, cy - r * 0.8, cx + r * 0.55, cy - r * 0.8,
                        cx + r, cy - r * 0.35, cx, cy + r});
        },
        col);
    flat(
        cr,
        [=](cairo_t* c) {
            // These four corners repeat the upper corners of the outline, so a change to the
            // stone's shape must be made in both lists.
            polygon(c, {cx - r, cy - r * 0.35, cx + r, cy - r * 0.35, cx + r * 0.55, cy - r * 0.8,
                        cx - r * 0.55, cy - r * 0.8});
        },
        lighter(col, 0.55), kFine);
    flat(
        cr,
        [=](cairo_t* c) {
            polygon(c, {cx - r * 0.45, cy - r * 0.35, cx + r * 0.45, cy - r * 0.35, cx, cy + r});
        },
        lighter(col, 0.25), kFine);
}

// A small generic skater for the diagrams.
void skater(cairo_t* cr, double x, double y, double s, Rgb jersey, bool facingRight) {
    // The origin lies in the head, not at the feet: the legs end at y 37 before scaling. On the
    // page with y 70 and s 1.1 they end at about 111. A negative x scale mirrors the whole figure,
    // and the restore keeps that from the caller.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, facingRight ? s : -s, s);
    castShadow(cr, 4, 38, 16, 3.5);
    // The stick is drawn before the body, so the jersey hides the part of the shaft that it
    // crosses. Stroking the same path at 5 and then 2.5 leaves an ink edge of 1.25 on each side.
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 6);
    cairo_line_to(cr, 14, 34);
    cairo_line_to(cr, 26, 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xF0C27A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    shape(
        cr, [](cairo_t* c) { roundRect(c, -9, 10, 18, 20, 6); }, jersey, kOutline, false);
    shape(
        cr,
        [](cairo_t* c) {
            roundRect(c, -8, 28, 7, 9, 2);
            roundRect(c, 1, 28, 7, 9, 2);
        },
        pal::navy, kInner, false);
    shape(
        cr, [](cairo_t* c) { circle(c, 0, -2, 13); }, hex(0xFFD3AE));
    flat(
        cr,
        [](cairo_t* c) {
            // With y pointing down, the angles from pi to two pi give the upper half circle. Its
            // radius of 13.5 is slightly more than the head's 13, so no skin shows above it.
            cairo_arc(c, 0, -3, 13.5, M_PI * 1.0, M_PI * 2.0);
            cairo_close_path(c);
        },
        jersey, kInner);
    flat(
        cr,
        [](cairo_t* c) {
            // Both eyes sit right of the head's centre, and the pupils are shifted further right,
            // so the unmirrored figure looks right.
            circle(c, 4, 0, 2.6);
            circle(c, 10, 0, 2.3);
        },
        pal::white, kFine);
    flat(
        cr,
        [](cairo_t* c) {
            circle(c, 4.8, 0.5, 1.2);
            circle(c, 10.6, 0.5, 1.1);
        },
        pal::ink, 0);
    cairo_new_path(cr);
    // The arc passes through the lowest point of its circle, which makes the mouth a smile.
    cairo_arc(cr, 7, 5, 3, 0.3, M_PI - 0.3);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The kick picture of the touch buttons: a stick and a puck.
void kickGlyph(cairo_t* cr, double cx, double cy, double k) {
    // The glyph is laid out in a 40 x 40 box whose middle (20, 20) is moved to the given centre.
    // For cx 34, cy 124 and k 0.5 the box starts at (24, 114). The stroke width shrinks with it,
    // from 5 to 2.5.
    cairo_save(cr);
    cairo_translate(cr, cx - 20 * k, cy - 20 * k);
    cairo_scale(cr, k, k);
    iconStroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 29, 4);
            cairo_line_to(c, 14, 29);
            cairo_curve_to(c, 12, 33, 10, 33, 4, 33);
        },
        5);
    flat(
        cr, [](cairo_t* c) { ellipse(c, 31, 31, 6, 3.5); }, hex(0x2A2F52), kInner);
    cairo_restore(cr);
}

void miniKey(cairo_t* cr, double x, double y, double w, double h, Rgb col) {
    // The face is made 2 shorter than h, the same 2 that is handed to plate, so the pair adds up
    // to the full height. A key at y 108 with h 34 has its face centre at 124, where the pages put
    // its symbol.
    plate(
        cr, [=](cairo_t* c) { roundRect(c, x, y, w, h - 2, 7); }, col, 2);
}

// At angle 0 the arrow points right. Because y grows downwards, -pi / 2 turns it up and pi turns
// it left. The head takes the front half of the length, so for r 10 it runs from x 0 to 10 and is
// 16 wide.
void arrowIcon(cairo_t* cr, double cx, double cy, double r, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    icon(
        cr,
        [=](cairo_t* c) {
            polygon(c,
                    {-r, -r * 0.35, 0, -r * 0.35, 0, -r * 0.8, r, 0, 0, r * 0.8, 0, r * 0.35, -r, r * 0.35});
        },
        kInner);
    cairo_restore(cr);
}

// A finger pressing: round fingertip with a ring of touch.
void touch(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The ring marks the point of contact, and the finger drawn over it hangs 23 below that point,
    // so the hand seems to come from the lower edge.
    circle(cr, x, y, 11);
    setColor(cr, pal::white, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    shape(
        cr, [=](cairo_t* c) { roundRect(c, x - 5, y - 3, 10, 26, 5); }, hex(0xFFD3AE), kInner, false);
    flat(
        cr, [=](cairo_t* c) { roundRect(c, x - 3, y - 1, 6, 5, 2); }, hex(0xFFF1E4), 0);
}

// The point (cx, cy) bends the line without lying on it. It must differ from the end point,
// because the head takes its direction from the line between the two.
void curvedArrow(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1, Rgb col) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // Using one point for both controls makes the curve arrive at its end straight from (cx, cy),
    // which is the direction computed below for the head.
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The round caps add 1.5 to both ends of a dash, so with a width of 3 the line shows dashes of
    // 8 and gaps of 2. The dash setting stays inside the save and restore, which keeps the head's
    // outline solid.
    double dash[] = {5, 5};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, col);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    double a = std::atan2(y1 - cy, x1 - cx);
    shape(
        cr,
        [=](cairo_t* c) {
            // The tip lies 7 beyond the curve's end, and the rear corners are turned 2.2 radians
            // from the heading, about 3.5 behind the end and 4.9 to each side. Leave that room
            // when choosing x1 and y1.
            polygon(c, {x1 + 7 * std::cos(a), y1 + 7 * std::sin(a), x1 + 6 * std::cos(a + 2.2),
                        y1 + 6 * std::sin(a + 2.2), x1 + 6 * std::cos(a - 2.2), y1 + 6 * std::sin(a - 2.2)});
        },
        col, kFine, false);
}

void puckAt(cairo_t* cr, double x, double y) {
    shape(
        cr, [=](cairo_t* c) { ellipse(c, x, y, 7, 3.5); }, hex(0x2A2F52), kInner, false);
}

// (x, y) is the top of the front post and the net extends about 36 away from it. It goes right
// when the mouth faces left and is mirrored otherwise, so x marks the goal line in both cases.
void goalAt(cairo_t* cr, double x, double y, bool mouthLeft) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (!mouthLeft) {
        cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    // The path is left open along the ice: the fill closes it by itself, but the strokes do not,
    // so no bar is drawn across the base.
    cairo_move_to(cr, 0, 44);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 26, 0);
    cairo_curve_to(cr, 36, 0, 36, 14, 34, 44);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::red);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Background of a help picture: a little rink.
void diagramRink(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, 2, 2, 216, 146, 14);
    // The path is kept for the gradient fill below, while the clip stays on to round off the
    // boards, which are plain rectangles across the full width.
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 150);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::skyTop.r, pal::skyTop.g, pal::skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, pal::skyBottom.r, pal::skyBottom.g, pal::skyBottom.b);
    // A second stop at the same offset makes a hard edge between sky and ice at y 75 instead of a
    // blend. The boards, from 62 to 76, cover that seam.
    cairo_pattern_add_color_stop_rgb(g, 0.5, pal::iceTop.r, pal::iceTop.g, pal::iceTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::iceBottom.r, pal::iceBottom.g, pal::iceBottom.b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 62, 220, 14);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 72, 220, 4);
    setColor(cr, pal::yellow);
    cairo_fill(cr);
    cairo_restore(cr);
    // The border is stroked after the clip is gone, so its outer half is kept.
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, 2, 2, 216, 146, 14);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The page number chooses the scene, and the cases need no order. The rink covers nearly the whole
// 220 x 150 picture, so it must be drawn before anything else; a number without a case leaves it
// empty.
void tutorial(cairo_t* cr, int page) {
    diagramRink(cr);
    switch (page) {
    case 5: // left and right move the skater
        skater(cr, 110, 70, 1.1, pal::red, true);
        miniKey(cr, 14, 108, 40, 34, pal::green);
        miniKey(cr, 60, 108, 40, 34, pal::green);
        arrowIcon(cr, 34, 124, 10, M_PI);
        arrowIcon(cr, 80, 124, 10, 0);
        // Drawn after the key and its arrow, so that the finger lies on top of the right-hand key.
        touch(cr, 80, 126);
        curvedArrow(cr, 130, 118, 160, 112, 190, 118, pal::blue);
        break;
    case 6: // jump
        skater(cr, 100, 46, 1.0, pal::red, true);
        miniKey(cr, 166, 108, 40, 34, pal::green);
        arrowIcon(cr, 186, 124, 10, -M_PI / 2);
        touch(cr, 186, 126);
        curvedArrow(cr, 70, 124, 64, 40, 84, 22, pal::blue);
        break;
    case 1: // kick the puck into the goal
        skater(cr, 70, 72, 1.0, pal::red, true);
        puckAt(cr, 100, 108);
        goalAt(cr, 170, 68, true);
        // The control point lies high above both ends, so the shot is a lob. It ends at (180, 92),
        // inside the goal, which starts at x 170 and reaches down to y 112.
        curvedArrow(cr, 104, 102, 150, 50, 180, 92, pal::orange);
        miniKey(cr, 14, 108, 40, 34, pal::red);
        kickGlyph(cr, 34, 124, 0.5);
        touch(cr, 34, 126);
        break;
    case 2: // hit a power-up with the puck
        plate(
            cr, [](cairo_t* c) { circle(c, 150, 46, 20); }, pal::green, 2);
        effectIcon(cr, Effect::Ice, 136, 30, 28);
        puckAt(cr, 70, 100);
        // The arrow ends at x 130, the left edge of the disc centred on 150 with radius 20. Moving
        // the disc means moving this end too.
        curvedArrow(cr, 74, 94, 100, 30, 130, 46, pal::orange);
        skater(cr, 160, 90, 0.9, pal::blue, false);
        effectIcon(cr, Effect::Ice, 176, 58, 22);
        break;
    case 3: // the touch layout: arrows left, jump and kick right
        skater(cr, 110, 62, 1.0, pal::red, true);
        // The two pairs mirror each other: both leave 10 at the picture's side and 4 between their
        // keys, from 10 to 82 and from 138 to 210.
        miniKey(cr, 10, 110, 34, 30, pal::green);
        miniKey(cr, 48, 110, 34, 30, pal::green);
        miniKey(cr, 138, 110, 34, 30, pal::green);
        miniKey(cr, 176, 110, 34, 30, pal::red);
        arrowIcon(cr, 27, 124, 8, M_PI);
        arrowIcon(cr, 65, 124, 8, 0);
        arrowIcon(cr, 155, 124, 8, -M_PI / 2);
        kickGlyph(cr, 193, 124, 0.45);
        break;
    case 4: // score more than the other side before the clock runs out
        // The goals have their posts at 18 and 202 and nets 36 deep, so both run off the picture
        // and just their front parts show.
        goalAt(cr, 18, 64, false);
        goalAt(cr, 202, 64, true);
        skater(cr, 72, 70, 0.9, pal::red, true);
        skater(cr, 148, 70, 0.9, pal::blue, false);
        puckAt(cr, 110, 104);
        plate(
            cr, [](cairo_t* c) { circle(c, 110, 32, 20); }, pal::white, 2);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 110, 32);
        // Starting at the centre and closing the path turns the arc into a pie slice. It sweeps
        // clockwise from the top by 1.4 pi, or 70 percent of the dial.
        cairo_arc(cr, 110, 32, 15, -M_PI / 2, M_PI * 0.9);
        cairo_close_path(cr);
        setColor(cr, pal::orange, 0.85);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 110, 32);
        cairo_line_to(cr, 110, 19);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
}

// Thumbnails of the sibling apps: a rounded tile with one emblem each.
void thumb(cairo_t* cr, int kind) {
    // The array is indexed directly by kind, which must lie between 0 and 7. The colours, the
    // cases below and the names in addShop share that order, so a new tile needs an entry in all
    // three.
    const Rgb backs[] = {pal::purple,   pal::blue,  pal::orange, pal::pink,
                         hex(0x3A3F5C), pal::green, pal::red,    hex(0x6FB8E8)};
    Rgb back = backs[kind];
    plate(
        cr, [](cairo_t* c) { roundRect(c, 4, 4, 120, 114, 26); }, back, 5);
    cairo_save(cr);
    cairo_new_path(cr);
    roundRect(cr, 4, 4, 120, 114, 26);
    // The glows reach up to 24 from centres that may lie near the edge, so the clip holds them
    // inside the tile. It is lifted before the emblem is drawn.
    cairo_clip(cr);
    Random rnd(300 + kind);
    for (int i = 0; i < 6; ++i) {
        glow(cr, rnd.range(10, 118), rnd.range(10, 110), rnd.range(10, 24), lighter(back, 0.6), 0.35);
    }
    cairo_restore(cr);
    switch (kind) {
    case 0: // Quartzleague: a crystal
        shape(
            cr,
            [](cairo_t* c) {
                polygon(c, {64, 16, 92, 44, 64, 104, 36, 44});
            },
            hex(0xD9B8FF));
        flat(
            cr,
            [](cairo_t* c) {
                // Shares the top and bottom points of the crystal but is narrower, which makes it
                // read as the front facet.
                polygon(c, {64, 16, 74, 44, 64, 104, 54, 44});
            },
            hex(0xEEDDFF), kFine);
        break;
    case 1: // Cobaltfield: a pitch and a ball
        shape(
            cr, [](cairo_t* c) { roundRect(c, 20, 34, 88, 58, 8); }, pal::green);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 64, 36);
        cairo_line_to(cr, 64, 90);
        circle(cr, 64, 63, 12);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        shape(
            cr, [](cairo_t* c) { circle(c, 88, 40, 12); }, pal::white);
        break;
    case 2: // Amberfield: sun over a field
        shape(
            cr, [](cairo_t* c) { circle(c, 64, 50, 24); }, pal::yellow);
        shape(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 12, 100);
                cairo_curve_to(c, 40, 74, 88, 74, 116, 100);
                cairo_line_to(c, 116, 116);
                cairo_line_to(c, 12, 116);
                cairo_close_path(c);
            },
            hex(0xE8A03A), kOutline, false);
        break;
    case 3: // Pearltap: a pearl in a shell
        shape(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 22, 80);
                cairo_curve_to(c, 22, 30, 106, 30, 106, 80);
                // Closing the path draws the flat base at y 80, and the pearl, centred on 76, is
                // drawn over that line.
                cairo_close_path(c);
            },
            hex(0xFFC1DC));
        shape(
            cr, [](cairo_t* c) { circle(c, 64, 76, 16); }, hex(0xF6F4FF));
        break;
    case 4: // Onyxgrid: a grid with one lit cell
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // i counts columns and j rows, so the lit cell is the middle one of the top row.
                // Cells of 22 at a step of 26 leave gaps of 4.
                Rgb col = (i == 1 && j == 0) ? pal::yellow : hex(0x59608A);
                shape(
                    cr, [=](cairo_t* c) { roundRect(c, 26 + i * 26, 26 + j * 26, 22, 22, 5); }, col, kInner);
            }
        }
        break;
    case 5: // Jadecourt: a court with a net and a ball
        shape(
            cr,
            [](cairo_t* c) {
                // The far side is 40 wide and the near side 68, which gives the court its depth.
                polygon(c, {30, 96, 44, 40, 84, 40, 98, 96});
            },
            hex(0x2E9E62));
        flat(
            cr, [](cairo_t* c) { roundRect(c, 30, 62, 68, 6, 2); }, pal::white, kInner);
        shape(
            cr, [](cairo_t* c) { circle(c, 84, 30, 9); }, pal::yellow);
        break;
    case 6: // Rubytrack: a track with a ruby
        shape(
            cr, [](cairo_t* c) { ellipse(c, 64, 66, 46, 30); }, hex(0x3A3F5C));
        // Laid over the dark ellipse, it leaves a ring of that colour as the track.
        flat(
            cr, [](cairo_t* c) { ellipse(c, 64, 66, 28, 14); }, pal::green, kInner);
        gem(cr, 64, 62, 14, pal::red);
        break;
    case 7: // Opaltower: a tower with an opal on top
        shape(
            cr,
            [](cairo_t* c) {
                polygon(c, {48, 108, 54, 48, 74, 48, 80, 108});
            },
            pal::silver);
        shape(
            cr, [](cairo_t* c) { roundRect(c, 44, 40, 40, 12, 3); }, pal::silver);
        // The gem's lower tip falls at 26 + 14 = 40, exactly the top of the ledge, so it appears
        // to stand on it.
        gem(cr, 64, 26, 14, hex(0xA8F0E0));
        break;
    }
}

// The order matters: social uses the value as an index into its colour list, so a new entry needs
// a colour at the same position as well as a case.
enum class Social { Play, Store, Video, Chat, Like, Knob };

void social(cairo_t* cr, Social s) {
    const Rgb cols[] = {pal::orange, pal::green, pal::red, pal::cyan, pal::blue, pal::purple};
    plate(
        cr, [](cairo_t* c) { circle(c, 24, 22, 20); }, cols[static_cast<int>(s)], 3);
    switch (s) {
    case Social::Play:
        icon(cr, [](cairo_t* c) { polygon(c, {18, 12, 33, 22, 18, 32}); });
        break;
    case Social::Store:
        icon(cr, [](cairo_t* c) { roundRect(c, 13, 17, 22, 17, 3); });
        cairo_save(cr);
        cairo_new_path(cr);
        // The angles give the upper half circle, so the handle stands on the bag's top edge at y
        // 17. Two strokes of 4 and 2 leave it white with an ink edge of 1.
        cairo_arc(cr, 24, 17, 6, M_PI, 2 * M_PI);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    case Social::Video:
        icon(cr, [](cairo_t* c) {
            roundRect(c, 11, 15, 18, 14, 3);
            polygon(c, {29, 20, 37, 15, 37, 29, 29, 24});
        });
        break;
    case Social::Chat:
        icon(cr, [](cairo_t* c) {
            roundRect(c, 11, 12, 26, 17, 7);
            polygon(c, {16, 27, 15, 34, 23, 28});
        });
        break;
    case Social::Like:
        icon(
            cr,
            [](cairo_t* c) {
                roundRect(c, 11, 20, 6, 13, 1.5);
                cairo_new_sub_path(c);
                cairo_move_to(c, 19, 20);
                cairo_line_to(c, 24, 11);
                cairo_curve_to(c, 28, 10, 28, 14, 27, 18);
                cairo_line_to(c, 35, 18);
                cairo_curve_to(c, 38, 19, 37, 23, 35, 23);
                cairo_curve_to(c, 37, 25, 35, 28, 34, 28);
                cairo_curve_to(c, 35, 31, 33, 33, 31, 33);
                cairo_line_to(c, 19, 33);
                cairo_close_path(c);
            },
            kInner);
        break;
    case Social::Knob:
        icon(cr, [](cairo_t* c) { circle(c, 24, 22, 11); });
        // The mark runs from y 12 to 21, just inside the rim and short of the centre at 22, so the
        // dial seems to be turned straight up.
        flat(
            cr, [](cairo_t* c) { roundRect(c, 22.5, 12, 3, 9, 1.5); }, pal::ink, 0);
        break;
    }
}

void logo(cairo_t* cr) {
    plate(
        cr, [](cairo_t* c) { circle(c, 75, 72, 68); }, pal::navy, 6);
    flat(
        cr, [](cairo_t* c) { circle(c, 75, 72, 56); }, darker(pal::blue, 0.15), kInner);
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of pi / 8 make a full turn. The radius of 62 is midway between the inner
        // disc's 56 and the rim's 68, which centres the dots in the border.
        double a = i * M_PI / 8;
        flat(
            cr, [=](cairo_t* c) { circle(c, 75 + 62 * std::cos(a), 72 + 62 * std::sin(a), 2.2); },
            pal::yellow, 0);
    }
    // The maker's mark: a chevron under a star.
    shape(
        cr,
        [](cairo_t* c) {
            polygon(c, {36, 48, 56, 48, 75, 92, 94, 48, 114, 48, 84, 112, 66, 112});
        },
        pal::white);
    shape(
        cr, [](cairo_t* c) { star(c, 75, 40, 15, 6.5, 5); }, pal::yellow);
    // Goes last and over the full disc, so that the shine covers the dots and the mark as well.
    glossOn(
        cr, [](cairo_t* c) { circle(c, 75, 72, 68); }, 0.35);
}

} // namespace

// The sizes given here are the units the drawing functions work in, and they differ from the
// numbers in some names: the picture named 600x600 is laid out on 150 x 150.
void addShop(Catalog& c) {
    // The pair behind is drawn first, and the larger coin is laid over both.
    c.add("store_ico_coin", 56, 56, [](cairo_t* cr) {
        coin(cr, 20, 34, 14);
        coin(cr, 36, 34, 14);
        coin(cr, 28, 20, 15);
    });
    c.add("store_ico_diamond", 56, 56, [](cairo_t* cr) {
        gem(cr, 18, 36, 12, pal::cyan);
        gem(cr, 38, 36, 12, pal::cyan);
        gem(cr, 28, 22, 15, lighter(pal::cyan, 0.2));
    });
    const char* thumbs[] = {"qzl_thumb256x256",      "cbf_thumb256x256",      "amf_thumb256x256",
                            "pearltap_thumb256x256", "onx_thumb256x256",      "jadecourt_thumb256x256",
                            "rbt_thumb256x256",      "opaltower_thumb256x256"};
    // The callback takes i by value, since the loop variable is gone once the loop ends. The same
    // number selects the name and the emblem.
    for (int i = 0; i < 8; ++i) {
        c.add(
            thumbs[i], 128, 128, [i](cairo_t* cr) { thumb(cr, i); }, false);
    }
    c.add("offer_title4", 130, 64, [](cairo_t* cr) {
        // The tails come before the banner, which starts at x 22 and ends at 108 and so hides
        // their inner ends by 8 on each side.
        plate(
            cr,
            [](cairo_t* k) {
                polygon(k, {30, 22, 4, 22, 14, 36, 4, 50, 30, 50});
            },
            darker(pal::red, 0.2), 2);
        plate(
            cr,
            [](cairo_t* k) {
                polygon(k, {100, 22, 126, 22, 116, 36, 126, 50, 100, 50});
            },
            darker(pal::red, 0.2), 2);
        plate(
            cr, [](cairo_t* k) { roundRect(k, 22, 12, 86, 36, 10); }, pal::red);
        shape(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 65, 44);
                // The two curves mirror each other about x 65, running from the lower point up to
                // the notch at y 22 and back down.
                cairo_curve_to(k, 40, 30, 50, 12, 65, 22);
                cairo_curve_to(k, 80, 12, 90, 30, 65, 44);
                cairo_close_path(k);
            },
            pal::pink, kOutline);
        for (double x : {36.0, 94.0}) {
            shape(
                cr, [x](cairo_t* k) { star(k, x, 30, 8, 3.5, 5); }, pal::yellow, kInner, false);
        }
    });
    c.add("rate_ico", 170, 70, [](cairo_t* cr) {
        for (int i = 0; i < 5; ++i) {
            // d runs from -2 to 2 around the middle star. It gives radii 14, 18, 22, 18, 14 at x
            // 17, 51, 85, 119, 153 and y 56, 44, 40, 44, 56, and the tilt grows outwards with it.
            double d = i - 2;
            double r = i == 2 ? 22 : (std::abs(d) == 1 ? 18 : 14);
            double x = 85 + d * 34, y = 40 + d * d * 4;
            shape(
                cr, [=](cairo_t* k) { star(k, x, y, r, r * 0.45, 5, d * 0.12); }, pal::gold);
        }
    });
    c.add("ico_offline", 120, 90, [](cairo_t* cr) {
        shape(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 24, 70);
                // cairo joins each arc to the end of the previous one with a straight line, so the
                // three arcs and the closing line form one cloud outline. The order of the arcs,
                // left to right, matters for that.
                cairo_arc(k, 30, 52, 18, M_PI * 0.6, M_PI * 1.45);
                cairo_arc(k, 58, 36, 24, M_PI * 1.1, M_PI * 1.9);
                cairo_arc(k, 88, 52, 18, M_PI * 1.4, M_PI * 2.4);
                cairo_close_path(k);
            },
            hex(0xEAF4FF));
        for (int i = 0; i < 3; ++i) {
            // The bars are 8, 15 and 22 high. Subtracting h from 64 keeps their feet on one line.
            double h = 8 + i * 7;
            flat(
                cr, [=](cairo_t* k) { roundRect(k, 44 + i * 11, 64 - h, 7, h, 2); }, pal::grey, kInner);
        }
        // The strike comes last so that it crosses both the cloud and the bars, and its two
        // strokes leave 1.75 of ink on each side.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 30);
        cairo_line_to(cr, 80, 68);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::red);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    c.add("vesk_logo600x600", 150, 150, logo);
    const std::pair<const char*, Social> links[] = {
        {"vesk_social_veskplayHD", Social::Play}, {"vesk_social_googleHD", Social::Store},
        {"vesk_social_youtubeHD", Social::Video}, {"vesk_social_twitterHD", Social::Chat},
        {"vesk_social_facebookHD", Social::Like}, {"vesk_social_knobbet", Social::Knob}};
    for (const auto& [name, s] : links) {
        // The callback needs a copy of its own: links ends with this function, and C++17 does not
        // let a lambda capture a name from a structured binding.
        Social so = s;
        c.add(name, 48, 48, [so](cairo_t* cr) { social(cr, so); });
    }
    // Counts from 1 to 6 because the number is both part of the name and the case that tutorial
    // draws.
    for (int i = 1; i <= 6; ++i) {
        c.add(
            "tutorial" + std::to_string(i), 220, 150, [i](cairo_t* cr) { tutorial(cr, i); }, false);
    }
}

} // namespace artgen
