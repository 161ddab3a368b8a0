// Coins, gems, medals, cups, stars, achievement tiles, locks, statistics icons and stat rows.

#include "Catalog.hpp"
#include "Effects.hpp"
#include "Style.hpp"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// All parts scale with r, but the outline widths do not. The lip adds r * 0.18 below the disc,
// which the caller has to leave room for.
void coin(cairo_t* cr, double cx, double cy, double r) {
    plate(
        cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, pal::gold, r * 0.18);
    flat(
        cr, [=](cairo_t* c) { circle(c, cx, cy, r * 0.72); }, darker(pal::gold, 0.08), kFine);
    // Drawn without gloss, since the plate below has already been given one.
    shape(
        cr, [=](cairo_t* c) { star(c, cx, cy, r * 0.5, r * 0.22, 5); }, lighter(pal::gold, 0.55), kFine,
        false);
}

void gem(cairo_t* cr, double cx, double cy, double r) {
    auto outlinePath = [=](cairo_t* c) {
        polygon(c, {cx - r, cy - r * 0.35, cx - r * 0.55, cy - r * 0.8, cx + r * 0.55, cy - r * 0.8, cx + r,
                    cy - r * 0.35, cx, cy + r});
    };
    shape(cr, outlinePath, pal::cyan);
    // The top facet reuses the four upper corners of the silhouette, so a change to one must be
    // made in both.
    flat(
        cr,
        [=](cairo_t* c) {
            polygon(c, {cx - r, cy - r * 0.35, cx + r, cy - r * 0.35, cx + r * 0.55, cy - r * 0.8,
                        cx - r * 0.55, cy - r * 0.8});
        },
        lighter(pal::cyan, 0.55), kFine);
    // The middle facet shares the bottom tip with the silhouette, and its upper edge lies on the
    // lower edge of the top facet.
    flat(
        cr,
        [=](cairo_t* c) {
            polygon(c, {cx - r * 0.45, cy - r * 0.35, cx + r * 0.45, cy - r * 0.35, cx, cy + r});
        },
        lighter(pal::cyan, 0.25), kFine);
}

void medal(cairo_t* cr, Rgb col) {
    // Ribbon tails under the disc, then the disc with a ridged rim.
    shape(
        cr,
        [](cairo_t* c) {
            polygon(c, {18, 38, 28, 38, 22, 58, 16, 52, 10, 56});
        },
        pal::red, kInner, false);
    shape(
        cr,
        [](cairo_t* c) {
            polygon(c, {32, 38, 42, 38, 50, 56, 44, 52, 38, 58});
        },
        pal::blue, kInner, false);
    // Eighteen shallow points, 24 outside and 21.5 inside, make the ridged rim. It reaches down to
    // y 50 and so covers the ribbon tops at y 38.
    plate(
        cr, [](cairo_t* c) { star(c, 30, 26, 24, 21.5, 18); }, col, 2.5);
    flat(
        cr, [](cairo_t* c) { circle(c, 30, 26, 16); }, darker(col, 0.06), kInner);
    // The flat disc paints over part of the plate's gloss and has none of its own, so it is
    // glossed separately.
    glossOn(
        cr, [](cairo_t* c) { circle(c, 30, 26, 16); }, 0.5);
}

// Paints from back to front: handles, stem, foot, bowl, mouth, star. Everything is laid out around
// x = 35 with fixed coordinates, so a caller wanting another size scales the context, as statIcon
// does.
void cup(cairo_t* cr, Rgb col) {
    auto bowl = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 12, 8);
        cairo_line_to(c, 58, 8);
        cairo_curve_to(c, 58, 36, 48, 48, 35, 48);
        cairo_curve_to(c, 22, 48, 12, 36, 12, 8);
        cairo_close_path(c);
    };
    // The handles are full rings centred at x 11 and 59. The bowl, drawn later, hides their inner
    // parts. Stroking 8 of ink and then 4.5 of colour leaves an ink edge of 1.75 on each side.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 35 + side * 24, 20, 9, 0, 2 * M_PI);
        cairo_set_line_width(cr, 8);
        setColor(cr, pal::ink);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4.5);
        setColor(cr, darker(col, 0.05));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The stem starts at y 46, two points above the bottom of the bowl, so the bowl overlaps it
    // and no gap appears.
    shape(
        cr, [](cairo_t* c) { roundRect(c, 30, 46, 10, 16, 2); }, darker(col, 0.1), kOutline, false);
    plate(
        cr, [](cairo_t* c) { roundRect(c, 18, 62, 34, 14, 4); }, pal::navy, 3);
    shape(cr, bowl, col);
    // The mouth spans 35 - 23 = 12 to 35 + 23 = 58, the same x range as the bowl's rim. It must
    // follow the bowl in order to cover that straight top edge.
    flat(
        cr, [](cairo_t* c) { ellipse(c, 35, 8, 23, 3.5); }, darker(col, 0.25), kInner);
    shape(
        cr, [](cairo_t* c) { star(c, 35, 27, 9, 4, 5); }, lighter(col, 0.55), kInner, false);
}

// Laid out on a 36 x 44 grid and scaled to w x h, each axis on its own. Line widths scale along
// with it: at 26 x 34 the factors are about 0.72 across and 0.77 down.
void lock(cairo_t* cr, double w, double h) {
    double k = w / 36;
    cairo_save(cr);
    cairo_scale(cr, k, h / 44 / 1);
    cairo_new_path(cr);
    // The arc runs over the top from (8, 17) to (28, 17) and continues into the right leg. The
    // left leg is a separate sub-path, and the round caps close the joint between them.
    cairo_arc(cr, 18, 17, 10, M_PI, 2 * M_PI);
    cairo_line_to(cr, 28, 22);
    cairo_move_to(cr, 8, 22);
    cairo_line_to(cr, 8, 17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::silver);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The body starts at y 20 and must come after the shackle, so that it hides the leg ends at y
    // 22 and their round caps.
    plate(
        cr, [](cairo_t* c) { roundRect(c, 3, 20, 30, 20, 5); }, pal::gold, 2.5);
    // The circle and the slot overlap between y 29 and 31, so they fill as one keyhole. An outline
    // of 0 skips the stroke.
    flat(
        cr,
        [](cairo_t* c) {
            circle(c, 18, 28, 3);
            cairo_rectangle(c, 16.8, 29, 2.4, 6);
        },
        pal::ink, 0);
    cairo_restore(cr);
}

void tile(cairo_t* cr, bool unlocked) {
    if (unlocked) {
        plate(
            cr, [](cairo_t* c) { roundRect(c, 2, 2, 60, 57, 14); }, pal::gold);
        // The white star lies under a smaller yellow one and shows as a thick border around it.
        shape(
            cr, [](cairo_t* c) { star(c, 32, 30, 19, 8.5, 5); }, pal::white, kOutline, false);
        flat(
            cr, [](cairo_t* c) { star(c, 32, 31, 11, 5, 5); }, pal::yellow, kFine);
    } else {
        plate(
            cr, [](cairo_t* c) { roundRect(c, 2, 2, 60, 57, 14); }, hex(0x8C97AD));
        cairo_save(cr);
        // The lock is 26 wide, so an offset of 19 centres it at x 32, the middle of the plate.
        cairo_translate(cr, 19, 10);
        lock(cr, 26, 34);
        cairo_restore(cr);
    }
}

// A character drawn as one flat shape (trophy-room counter).
void silhouette(cairo_t* cr) {
    const Rgb body = hex(0x6F7FA6);
    shape(
        cr,
        [](cairo_t* c) {
            roundRect(c, 14, 46, 32, 34, 10);
            roundRect(c, 15, 78, 12, 12, 4);
            roundRect(c, 33, 78, 12, 12, 4);
        },
        body, kOutline, false);
    shape(
        cr, [](cairo_t* c) { circle(c, 30, 26, 22); }, body, kOutline, false);
    // A half circle closed by its straight chord forms a darker cap over the head. It has the
    // head's radius, but its centre is two points higher, so it rises slightly above it.
    flat(
        cr,
        [](cairo_t* c) {
            cairo_arc(c, 30, 24, 22, M_PI, 2 * M_PI);
            cairo_close_path(c);
        },
        darker(body, 0.25), kOutline);
}

// Selects the picture in statIcon. Scored and Received share one there and are told apart only by
// the arrow that addTrophies adds.
enum class Stat { Matches, Victories, Draws, Defeats, Scored, Received, Difference, Points };

void statIcon(cairo_t* cr, Stat s) {
    switch (s) {
    case Stat::Matches:
        plate(
            cr, [](cairo_t* c) { roundRect(c, 4, 6, 32, 28, 6); }, pal::blue, 2);
        flat(
            cr, [](cairo_t* c) { roundRect(c, 4, 6, 32, 8, 4); }, pal::red, kInner);
        flat(
            cr,
            [](cairo_t* c) {
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 2; ++j) {
                        // The cells start at x 9, 17.5 and 26 and at y 17 and 24, which keeps them
                        // below the red strip ending at y 14.
                        roundRect(c, 9 + i * 8.5, 17 + j * 7, 5, 4, 1);
                    }
                }
            },
            pal::white, 0);
        break;
    case Stat::Victories:
        cairo_save(cr);
        // Shrinks the cup's fixed layout to about 40 x 40. The factors differ slightly, 0.57
        // across and 0.51 down, so the cup becomes a little squatter and its outlines thinner.
        cairo_scale(cr, 40.0 / 70, 40.0 / 78);
        cup(cr, pal::gold);
        cairo_restore(cr);
        break;
    case Stat::Draws:
        plate(
            cr, [](cairo_t* c) { circle(c, 20, 19, 16); }, pal::orange, 2.5);
        flat(
            cr,
            [](cairo_t* c) {
                // The radius is half the bar height, so both ends are fully round.
                roundRect(c, 11, 12, 18, 5, 2.5);
                roundRect(c, 11, 21, 18, 5, 2.5);
            },
            pal::white, kInner);
        break;
    case Stat::Defeats:
        plate(
            cr, [](cairo_t* c) { circle(c, 20, 19, 16); }, pal::red, 2.5);
        // The two diagonals are separate sub-paths crossing at (20, 19), the centre of the disc.
        // Ink 7 wide under white 4 wide leaves an edge of 1.5.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 13, 12);
        cairo_line_to(cr, 27, 26);
        cairo_move_to(cr, 27, 12);
        cairo_line_to(cr, 13, 26);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    // Both cases draw the same goal here; the direction comes from goalArrow, called afterwards.
    case Stat::Scored:
    case Stat::Received: {
        // A goal with the puck going in (scored) or out (received).
        miniGoal(cr, 10, 4, 1.1);
        break;
    }
    case Stat::Difference:
        plate(
            cr, [](cairo_t* c) { circle(c, 20, 19, 16); }, pal::purple, 2.5);
        flat(
            cr,
            [](cairo_t* c) {
                // The first two bars share the centre (14, 12.75) and form a plus at the upper
                // left. The third is the minus at the lower right.
                roundRect(c, 9, 11, 10, 3.5, 1.5);
                roundRect(c, 12.25, 7.75, 3.5, 10, 1.5);
                roundRect(c, 21, 23, 10, 3.5, 1.5);
            },
            pal::white, kFine);
        break;
    case Stat::Points:
        shape(
            cr, [](cairo_t* c) { star(c, 20, 21, 18, 8, 5); }, pal::gold);
        break;
    }
}

// The two outlines mirror each other about x = 11: the tip is at x 21 for in and at x 1 for out,
// both at y 28. Colour repeats the meaning, green for in and red for out.
void goalArrow(cairo_t* cr, bool in) {
    cairo_save(cr);
    cairo_new_path(cr);
    if (in) {
        polygon(cr, {1, 25, 11, 25, 11, 19, 21, 28, 11, 37, 11, 31, 1, 31});
    } else {
        polygon(cr, {21, 25, 11, 25, 11, 19, 1, 28, 11, 37, 11, 31, 21, 31});
    }
    setColor(cr, in ? pal::green : pal::red);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kInner);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void addTrophies(Catalog& c) {
    // The centre sits above the middle of the box to make room for the lip: 15.5 + 14 + 2.52, plus
    // 1 for half the outline, ends at 33.02 of 34.
    c.add("ico_coin", 34, 34, [](cairo_t* cr) { coin(cr, 17, 15.5, 14); });
    c.add("ico_diamant", 34, 34, [](cairo_t* cr) { gem(cr, 17, 17, 14); });
    const std::pair<const char*, Rgb> medals[] = {{"medal_gold", pal::gold},
                                                  {"medal_silver", pal::silver},
                                                  {"medal_bronze", pal::bronze},
                                                  {"medal_green", pal::green}};
    for (const auto& [name, col] : medals) {
        // C++17 does not let a lambda capture a structured binding, so the colour is copied to a
        // plain variable first. Capturing that by value also keeps the drawing independent of this
        // function's local array.
        Rgb m = col;
        c.add(
            name, 60, 60, [m](cairo_t* cr) { medal(cr, m); }, false);
    }
    const std::pair<const char*, Rgb> cups[] = {
        {"pohar_gold", pal::gold}, {"pohar_silver", pal::silver}, {"pohar_bronze", pal::bronze}};
    for (const auto& [name, col] : cups) {
        Rgb m = col;
        c.add(name, 70, 80, [m](cairo_t* cr) { cup(cr, m); });
    }
    c.add("star", 20, 20, [](cairo_t* cr) {
        shape(
            cr, [](cairo_t* k) { star(k, 10, 10.5, 9, 4, 5); }, pal::gold, kInner);
    });
    // A five-pointed star of radius 22 reaches 22 above its centre but only about 17.8 below it,
    // so a centre at 25 instead of 24 brings it nearer the middle of the box.
    c.add("star2", 48, 48, [](cairo_t* cr) {
        shape(
            cr, [](cairo_t* k) { star(k, 24, 25, 22, 10, 5); }, pal::gold);
    });
    c.add(
        "achiev_bg1", 64, 64, [](cairo_t* cr) { tile(cr, true); }, false);
    c.add(
        "achiev_bg2", 64, 64, [](cairo_t* cr) { tile(cr, false); }, false);
    c.add("player_silhouette", 60, 92, silhouette);
    c.add("ico_lock", 36, 44, [](cairo_t* cr) { lock(cr, 36, 44); });
    // Here the lock's grid shrinks by 30 / 36 = 0.83 across and 36 / 44 = 0.82 down, so its
    // proportions barely change.
    c.add("ico_lock2", 30, 36, [](cairo_t* cr) { lock(cr, 30, 36); });

    const std::pair<const char*, Stat> stats[] = {
        {"ico_matches", Stat::Matches},      {"ico_victories", Stat::Victories},
        {"ico_draws", Stat::Draws},          {"ico_defeats", Stat::Defeats},
        {"ico_score1", Stat::Scored},        {"ico_score2", Stat::Received},
        {"ico_diference", Stat::Difference}, {"ico_points", Stat::Points}};
    for (const auto& [name, s] : stats) {
        Stat st = s;
        c.add(name, 40, 42, [st](cairo_t* cr) {
            statIcon(cr, st);
            // The arrow is painted after the icon and therefore lies on top of the goal. The other
            // statistics must skip it, because goalArrow would draw an outward arrow for anything
            // but Scored.
            if (st == Stat::Scored || st == Stat::Received) {
                goalArrow(cr, st == Stat::Scored);
            }
        });
    }
    const std::pair<const char*, Effect> rows[] = {
        {"ico_strenght", Effect::Strength}, {"ico_speed", Effect::Speed}, {"ico_jump", Effect::Jump}};
    for (const auto& [name, e] : rows) {
        Effect eff = e;
        c.add(name, 36, 36, [eff](cairo_t* cr) { effectIcon(cr, eff, 0, 0, 36); });
    }
    c.add("offer_title1", 52, 52, [](cairo_t* cr) {
        // Fourteen blunt points, 24 outside and 18 inside, form a burst. The 0.1 radian turn, just
        // under 6 degrees, tilts the first tip off the vertical.
        shape(
            cr, [](cairo_t* k) { star(k, 26, 26, 24, 18, 14, 0.1); }, pal::red);
        shape(
            cr,
            [](cairo_t* k) {
                // Both bars are centred on (26, 26), the centre of the burst, so they cross as an
                // even plus 18 points wide and high.
                roundRect(k, 17, 23, 18, 6, 2);
                roundRect(k, 23, 17, 6, 18, 2);
            },
            pal::white, kInner, false);
    });
}

} // namespace artgen
