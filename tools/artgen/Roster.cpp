// The roster's bodies and hands, one pair per team in its flag's colours, and the registration of
// every roster picture (the heads come from People.cpp and Mascots.cpp).

#include "Catalog.hpp"
#include "Faces.hpp"
#include "Nations.hpp"
#include "Style.hpp"

#include <cmath>

namespace artgen {

namespace {

// How the second colour runs over the jersey.
enum class Kit {
    // A value is drawn twice, by kitPattern on the jersey and by sleevePattern on the arm. Neither
    // switch has a default, so a new value needs a case in both; without one the jersey stays
    // plain and the sleeve gets just its cuff.
    Hoops,
    Yoke,
    Band,
    NarrowBand,
    NordicCross,
    BorderedCross,
    SwissCross,
    Tricolour,
    Wedge,
    Chevron,
    Stripes,
    Lower,
    Sash
};

// Rows are filled by position, so a change in the field order must be followed in every row of
// kTeams. The two names are separate strings and need not share an ending, as with body_finlandia
// and hand_finland.
struct Team {
    const char* body;
    const char* hand;
    // main fills the jersey and sleeve, second carries the pattern and the socks, and trim is a
    // third colour that some kits ignore. A two-colour team repeats second in trim.
    Rgb main, second, trim;
    Kit kit;
    Rgb glove;
    // It stands last so that a row can leave it out and get navy; the three rows with navy or
    // charcoal shirts give their own lighter value.
    Rgb pants = pal::navy;
};

// The table must outlive addRoster, because the drawing callbacks registered there hold references
// to its rows.
const Team kTeams[] = {
    {"body_default", "hand_default", nat::greyBlue, nat::white, nat::white, Kit::Hoops, nat::white},
    {"body_canada", "hand_canada", nat::white, nat::red, nat::red, Kit::Yoke, nat::red},
    {"body_sweden", "hand_sweden", nat::blue, nat::yellow, nat::yellow, Kit::NordicCross, nat::yellow},
    {"body_czech", "hand_czech", nat::white, nat::red, nat::blue, Kit::Wedge, nat::blue},
    {"body_france", "hand_france", nat::navy, nat::white, nat::red, Kit::Hoops, nat::white, hex(0x3A4068)},
    {"body_slovakia", "hand_slovakia", nat::white, nat::blue, nat::red, Kit::Tricolour, nat::blue},
    {"body_norway", "hand_norway", nat::red, nat::navy, nat::white, Kit::BorderedCross, nat::navy},
    {"body_denmark", "hand_denmark", nat::red, nat::white, nat::white, Kit::NordicCross, nat::white},
    {"body_austria", "hand_austria", nat::red, nat::white, nat::white, Kit::Band, nat::white},
    {"body_russia", "hand_russia", nat::red, nat::blue, nat::white, Kit::Chevron, nat::blue},
    {"body_usa", "hand_usa", nat::navy, nat::red, nat::white, Kit::Stripes, nat::red, hex(0x3A4068)},
    {"body_belarus", "hand_belarus", nat::red, nat::green, nat::white, Kit::Lower, nat::green},
    {"body_finlandia", "hand_finland", nat::white, nat::navy, nat::navy, Kit::NordicCross, nat::navy},
    {"body_switzerland", "hand_switzerland", nat::red, nat::white, nat::white, Kit::SwissCross, nat::red},
    {"body_latvia", "hand_latvia", nat::maroon, nat::white, nat::white, Kit::NarrowBand, nat::maroon},
    {"body_germany", "hand_germany", nat::charcoal, nat::red, nat::gold, Kit::Tricolour, nat::charcoal,
     hex(0x4A4E68)},
    {"body_slovenia", "hand_slovenia", nat::blue, nat::white, nat::red, Kit::Sash, nat::red},
};

// The body picture: 40 x 26 at scale 1; its top edge sits 27 below the head's centre.
constexpr double kBodyW = 40, kBodyH = 26;
// The hands picture: 36 x 22; its centre sits 7 beside the body's centre line at shoulder height,
// the glove at its left end (the game mirrors the second arm).
constexpr double kHandW = 36, kHandH = 22;

// Adds the outline to the current path without painting, so that body can fill, clip, stroke and
// gloss the same shape. It spans x 6 to 34 and y 0.5 to 15, and the gradients in body use those
// same y limits.
void jersey(cairo_t* cr) {
    roundRect(cr, 6, 0.5, 28, 14.5, 6.5);
}

// Spans the whole picture width and relies on the clip set by body to cut it to the jersey.
void band(cairo_t* cr, double y, double h, Rgb c) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y, kBodyW, h);
    setColor(cr, c);
    cairo_fill(cr);
}

// A stripe with a thin ink edge either side, as the style's inner lines.
void inkedBand(cairo_t* cr, double y, double h, Rgb c) {
    // The dark band goes first and the coloured one covers all but 0.5 at each edge. For y 9.2 and
    // h 1.6 the dark runs from 8.7 to 11.3 and the colour from 9.2 to 10.8.
    band(cr, y - 0.5, h + 1, darker(c, 0.6));
    band(cr, y, h, c);
}

// Must run inside the jersey clip, since many shapes deliberately pass the shirt's edges. It
// paints over a jersey already filled with the main colour, which shows wherever a case draws
// nothing.
void kitPattern(cairo_t* cr, const Team& t) {
    switch (t.kit) {
    case Kit::Hoops:
        inkedBand(cr, 9.2, 1.6, t.second);
        inkedBand(cr, 11.8, 1.6, t.second);
        // The hoops' dark edges meet at 11.3, and this band from 10.9 to 11.7 turns that seam into
        // a trim line. When trim equals second it is skipped, as it would merge the two hoops into
        // one broad one.
        if (t.trim.r != t.second.r || t.trim.g != t.second.g || t.trim.b != t.second.b) {
            band(cr, 10.9, 0.8, t.trim);
        }
        break;
    case Kit::Yoke:
        // Starts above the jersey's top at 0.5, so the clip hides the upper dark edge and the
        // colour reaches the collar.
        inkedBand(cr, -1, 5.2, t.second);
        inkedBand(cr, 10.4, 1.4, t.second);
        inkedBand(cr, 12.6, 1.4, t.second);
        break;
    case Kit::Band:
        inkedBand(cr, 5.2, 4.6, t.second);
        break;
    case Kit::NarrowBand:
        inkedBand(cr, 6.4, 2.4, t.second);
        inkedBand(cr, 12.2, 1.2, t.second);
        break;
    case Kit::NordicCross:
    case Kit::BorderedCross: {
        // The cross sits toward the front (the left, where the figure looks).
        bool bordered = t.kit == Kit::BorderedCross;
        double cx = 16.5, cy = 7;
        // Both bars go into one path and are filled once, so they join without a seam. The calls
        // below must run from wide to narrow, each leaving a rim of the one before.
        auto cross = [&](double w, Rgb c) {
            cairo_new_path(cr);
            cairo_rectangle(cr, cx - w / 2, -1, w, 17);
            cairo_rectangle(cr, 0, cy - w / 2, kBodyW, w);
            setColor(cr, c);
            cairo_fill(cr);
        };
        // The plain cross shows 0.5 of dark edge around 3.6 of colour. The bordered one has widths
        // 6.4, 5.4 and 3.0, which leaves 0.5 of dark and 1.2 of trim on each side of the second
        // colour.
        cross(bordered ? 6.4 : 4.6, darker(bordered ? t.trim : t.second, 0.55));
        cross(bordered ? 5.4 : 3.6, bordered ? t.trim : t.second);
        if (bordered) {
            cross(3.0, t.second);
        }
        break;
    }
    case Kit::SwissCross:
        flat(
            cr,
            [](cairo_t* k) {
                // The two bars share the centre (15.5, 7.7): 13.8 + 3.4 / 2 across and 3.2 + 9 / 2
                // down. Moving one means moving the other.
                cairo_rectangle(k, 13.8, 3.2, 3.4, 9);
                cairo_rectangle(k, 11, 6, 9, 3.4);
            },
            t.second, kFine);
        inkedBand(cr, 13.2, 1.2, t.second);
        break;
    case Kit::Tricolour:
        inkedBand(cr, 5.4, 3, t.second);
        // The dark edge of this band begins at 7.9 and covers the last 0.5 of the band above, so a
        // single line parts the two colours.
        inkedBand(cr, 8.4, 3, t.trim);
        break;
    case Kit::Wedge:
        band(cr, 8, 9, t.second);
        cairo_new_path(cr);
        // The triangle starts at x 0 although the shirt starts at 6, so its visible left side runs
        // from about y 2.8 to 13.2. Its tip at (17, 8) meets the top of the lower half.
        polygon(cr, {0, 0, 17, 8, 0, 16});
        setColor(cr, t.trim);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 17, 8);
        cairo_line_to(cr, 0, 16);
        cairo_move_to(cr, 17, 8);
        cairo_line_to(cr, 40, 8);
        setColor(cr, pal::ink, 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        break;
    case Kit::Chevron:
        // The trim chevron has its point at y 8.5 and the second colour's at 11.9. Each is stroked
        // 3.2 wide in a dark shade and again 2.2 wide in colour, and the preserved path keeps the
        // two strokes aligned.
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            double y = 3.5 + i * 3.4;
            cairo_move_to(cr, 4, y);
            cairo_line_to(cr, 20, y + 5);
            cairo_line_to(cr, 36, y);
            setColor(cr, darker(i == 0 ? t.trim : t.second, 0.6));
            cairo_set_line_width(cr, 3.2);
            cairo_stroke_preserve(cr);
            setColor(cr, i == 0 ? t.trim : t.second);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
        break;
    case Kit::Stripes:
        // Each pair fills 2.6, exactly the step, so the stripes touch. They run from 7.6 to 15.4,
        // just past the hem at 15, and leave the chest free for the stars.
        for (int i = 0; i < 3; ++i) {
            band(cr, 7.6 + i * 2.6, 1.3, t.second);
            band(cr, 8.9 + i * 2.6, 1.3, t.trim);
        }
        for (double x : {11.0, 15.0}) {
            cairo_new_path(cr);
            star(cr, x, 4.2, 1.5, 0.65, 5);
            setColor(cr, t.trim);
            cairo_fill(cr);
        }
        break;
    case Kit::Lower:
        inkedBand(cr, 9.5, 7, t.second);
        // Comes after the inked band because it covers that band's upper dark edge, which lies
        // between 9 and 9.5.
        band(cr, 8.4, 1.1, t.trim);
        break;
    case Kit::Sash:
        // One diagonal is stroked three times, widest first, leaving 0.4 of dark and 0.8 of trim
        // on each side. Its ends lie above and below the shirt so that the clip cuts them along
        // the outline.
        cairo_new_path(cr);
        cairo_move_to(cr, 34, -1);
        cairo_line_to(cr, 6, 16);
        setColor(cr, darker(t.second, 0.6));
        cairo_set_line_width(cr, 5.4);
        cairo_stroke_preserve(cr);
        setColor(cr, t.trim);
        cairo_set_line_width(cr, 4.6);
        cairo_stroke_preserve(cr);
        setColor(cr, t.second);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
        break;
    }
}

// x is the left end of the boot, where the low toe points the way the figure looks. The blade ends
// at y 25.4, inside the picture height of 26.
void skate(cairo_t* cr, double x) {
    shape(
        cr,
        [x](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, x, 24);
            cairo_line_to(k, x, 22.2);
            cairo_curve_to(k, x, 21, x + 2, 20.6, x + 4, 20.6);
            cairo_line_to(k, x + 9.5, 20.2);
            cairo_line_to(k, x + 9.5, 24);
            cairo_close_path(k);
        },
        hex(0x3E4466), kInner, false);
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        circle(cr, x + 5.2 + i * 2, 21.4, 0.55);
    }
    setColor(cr, pal::white, 0.9);
    cairo_fill(cr);
    shape(
        cr, [x](cairo_t* k) { roundRect(k, x + 0.6, 24, 9.2, 1.4, 0.7); }, hex(0xE8EEF6), kFine, false);
}

// Paints from back to front, so each layer hides the raw ends of the one before: the boots cover
// the sock bottoms, the pants the sock tops, and the jersey the top of the pants.
void body(cairo_t* cr, const Team& t) {
    // Socks, then skates, pants and jersey over them.
    for (double x : {10.5, 22.5}) {
        shape(
            cr, [x](cairo_t* k) { roundRect(k, x, 18, 7, 4.5, 1.5); }, t.second, kInner, false);
        cairo_new_path(cr);
        cairo_rectangle(cr, x + 0.8, 19.4, 5.4, 1.1);
        setColor(cr, t.main);
        cairo_fill(cr);
    }
    skate(cr, 9.2);
    skate(cr, 21.2);
    shape(
        cr, [](cairo_t* k) { roundRect(k, 8, 12.5, 24, 7.2, 3); }, t.pants, kOutline, false);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 15.5);
    cairo_line_to(cr, 20, 19.4);
    setColor(cr, pal::ink, 0.7);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // The clip lasts until the matching restore. The outline is stroked after that, since the clip
    // would cut away its outer half.
    cairo_save(cr);
    cairo_new_path(cr);
    jersey(cr);
    setVGradient(cr, t.main, 0.5, 15);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    kitPattern(cr, t);
    // The top light over the pattern too.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0.5, 0, 15);
    // White fades out by mid-shirt at y 7.75, then a faint ink shade grows towards the hem.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, pal::ink.r, pal::ink.g, pal::ink.b, 0.08);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kBodyW, 16);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_new_path(cr);
    jersey(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    glossOn(
        cr, [](cairo_t* k) { jersey(k); }, 0.45);
}

// The sleeve repeats the jersey's pattern so that each team's arms are its own.
void sleevePattern(cairo_t* cr, const Team& t, double len) {
    // Draws a bar across the sleeve, centred on at. Its height from -5 to 5 exceeds the sleeve's
    // half width of 4, so hand must have set the clip.
    auto ring = [&](double at, double w, Rgb c) {
        cairo_new_path(cr);
        cairo_rectangle(cr, at - w / 2 - 0.5, -5, w + 1, 10);
        setColor(cr, darker(c, 0.6));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, at - w / 2, -5, w, 10);
        setColor(cr, c);
        cairo_fill(cr);
    };
    // Along the sleeve x runs from the shoulder (-len / 2) to the cuff (len / 2).
    switch (t.kit) {
    case Kit::Hoops:
    case Kit::Stripes:
        ring(0.5, 1.6, t.second);
        ring(3.2, 1.6, t.kit == Kit::Stripes ? t.trim : t.second);
        break;
    case Kit::Yoke:
        // With len about 18.8 the bar runs from -11.4 to -3.4, past the sleeve's rounded shoulder
        // end at -10.4.
        ring(-len / 2 + 2, 8, t.second);
        break;
    case Kit::Band:
    case Kit::NarrowBand:
        ring(0.5, t.kit == Kit::Band ? 4.4 : 2.4, t.second);
        break;
    case Kit::Tricolour:
        ring(-0.8, 2.4, t.second);
        ring(1.6, 2.4, t.trim);
        break;
    case Kit::SwissCross:
        cairo_new_path(cr);
        cairo_rectangle(cr, -0.9, -2.8, 1.8, 5.6);
        cairo_rectangle(cr, -2.8, -0.9, 5.6, 1.8);
        setColor(cr, t.second);
        cairo_fill(cr);
        break;
    case Kit::Wedge:
    case Kit::Sash:
        ring(-1, 7, t.trim);
        break;
    case Kit::Chevron:
        cairo_new_path(cr);
        cairo_move_to(cr, -2, -5);
        cairo_line_to(cr, 1.5, 0);
        cairo_line_to(cr, -2, 5);
        setColor(cr, t.second);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        break;
    case Kit::Lower:
        ring(-len / 2 + 3, 6, t.second);
        break;
    // The cross kits keep a plain sleeve and get just the cuff below.
    case Kit::NordicCross:
    case Kit::BorderedCross:
        break;
    }
    // The cuff next to the glove.
    Rgb cuff = t.kit == Kit::BorderedCross ? t.trim : t.second;
    // Drawn last because it may overlap the pattern: the second hoop's dark edge ends at 4.5,
    // while the cuff's begins at about 3.8.
    ring(len / 2 - 3.8, 2.6, cuff);
}

void hand(cairo_t* cr, const Team& t) {
    // The sleeve from the shoulder (hidden behind the body) down to the cuff, then the glove.
    const double sx = 24, sy = 6, gx = 7.5, gy = 15;
    // The glove lies down and to the left, so the angle is about 151 degrees and len about 18.8.
    // Local x therefore grows towards the glove, as sleevePattern expects.
    double angle = std::atan2(gy - sy, gx - sx), len = std::hypot(gx - sx, gy - sy);
    auto sleeve = [=](cairo_t* k) {
        // The restore undoes the rotation but keeps the path, because cairo fixes points in place
        // as they are added and does not save the path with the state.
        cairo_save(k);
        cairo_translate(k, (sx + gx) / 2, (sy + gy) / 2);
        cairo_rotate(k, angle);
        roundRect(k, -len / 2 - 1, -4, len + 2, 8, 4);
        cairo_restore(k);
    };
    shape(cr, sleeve, t.main, kOutline, false);
    cairo_save(cr);
    cairo_new_path(cr);
    sleeve(cr);
    cairo_clip(cr);
    // The transform comes after the clip, as sleeve applies the same one itself and would
    // otherwise be turned twice.
    cairo_translate(cr, (sx + gx) / 2, (sy + gy) / 2);
    cairo_rotate(cr, angle);
    sleevePattern(cr, t, len);
    cairo_restore(cr);
    // The outline is stroked again because the pattern reaches the path's edge and paints over the
    // inner half of the line.
    cairo_new_path(cr);
    sleeve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    blob(
        cr,
        [=](cairo_t* k) {
            circle(k, gx, gy, 5);
            circle(k, gx + 3.2, gy - 3.6, 2.4);
        },
        t.glove);
    cairo_new_path(cr);
    cairo_arc(cr, gx + 0.5, gy + 0.5, 3, 0.2, 1.6);
    setColor(cr, darker(t.glove, 0.35), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

} // namespace

// The callbacks refer to the table rows themselves, not to copies, so t must stay a reference in
// this loop.
void addRoster(Catalog& c) {
    for (const auto& t : kTeams) {
        c.add(t.body, kBodyW, kBodyH, [&t](cairo_t* cr) { body(cr, t); });
        c.add(t.hand, kHandW, kHandH, [&t](cairo_t* cr) { hand(cr, t); });
    }
    faces::addPeople(c);
    faces::addMascots(c);
}

} // namespace artgen
