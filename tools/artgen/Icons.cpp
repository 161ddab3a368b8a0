// Button icons: white shapes with an ink ring, centred in their box.

#include "Catalog.hpp"
#include "Style.hpp"

#include <cmath>

namespace artgen {

namespace {

// The coordinates below are plain numbers drawn for this box, with 19 as its middle. Changing S
// would resize the box but leave the shapes where they are.
constexpr double S = 38; // box of a standard icon

// Bust whose size is scaled by k, hung from its top edge. The head spans 0.5k to 15.5k below top
// and the flat bottom lies at 30k. The shoulder curve's control points sit at 18k, but the curve
// itself peaks at 21k, which leaves a 5.5k gap under the head. With top 3 and k 1.15 the bottom is
// at 37.5, just inside a box of 38.
void person(cairo_t* c, double cx, double top, double k) {
    circle(c, cx, top + 8 * k, 7.5 * k);
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - 13 * k, top + 30 * k);
    cairo_curve_to(c, cx - 13 * k, top + 18 * k, cx + 13 * k, top + 18 * k, cx + 13 * k, top + 30 * k);
    cairo_close_path(c);
}

// Has the signature of a path callback, so it can be handed to icon() by name. It stays left of x
// = 19 and is symmetric about y = 19, which leaves the right half of the box for the waves or the
// cross.
void speaker(cairo_t* c) {
    polygon(c, {5, 14, 11, 14, 19, 6, 19, 32, 11, 24, 5, 24});
}

// Walks round the rim in 32 steps of 11.25 degrees, starting at the top. Out of four steps the
// first two lie on the outer radius ro and the next two on ri, so a tooth has a flat crown, a
// sloping flank, a flat valley and another flank. The hole is a second outline in the same path,
// so the fill rule of the caller decides whether the middle stays open.
void gear(cairo_t* c, double cx, double cy, double ro, double ri, double hole) {
    const int teeth = 8;
    cairo_new_sub_path(c);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4) - M_PI / 2;
        double r = (i % 4 == 0 || i % 4 == 1) ? ro : ri;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(c, x, y);
        } else {
            cairo_line_to(c, x, y);
        }
    }
    cairo_close_path(c);
    circle(c, cx, cy, hole);
}

// Triangle from its tip backwards: the base centre lies len behind the tip against angle, and the
// corners lie half to either side of it. A tip at (4, 12) with angle pi, len 12 and half 8 has its
// base centre at (16, 12) and its corners at (16, 4) and (16, 20).
void arrowHead(cairo_t* c, double tipX, double tipY, double angle, double len, double half) {
    double bx = tipX - len * std::cos(angle), by = tipY - len * std::sin(angle);
    double nx = -std::sin(angle) * half, ny = std::cos(angle) * half;
    polygon(c, {tipX, tipY, bx + nx, by + ny, bx - nx, by - ny});
}

// Miniature of a touch layout: a screen with the button pictures where the layout puts them.
void layoutPicture(cairo_t* cr, bool split) {
    // The numbers assume the 90 by 60 box that both layout icons are registered with. The screen
    // is painted first, then the ice strip inset by two units, then the keys, and the symbols last
    // so that they stay on top.
    shape(
        cr, [](cairo_t* c) { roundRect(c, 2, 2, 86, 56, 9); }, hex(0x9FD3F5), kOutline, false);
    // cairo_save does not cover the current path, so the path is cleared explicitly before the
    // strip is added.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 4, 38, 82, 18);
    setColor(cr, pal::iceBottom);
    cairo_fill(cr);
    cairo_restore(cr);
    auto key = [&](double x, double y, double w, double h, Rgb col) {
        plate(
            cr, [=](cairo_t* c) { roundRect(c, x, y, w, h, 4); }, col, 1.5);
    };
    // Small triangle pointing up, or sideways by the sign of dir; dir has no effect when up is
    // true. For (14.5, 45.5) with dir -1 the corners are (17.5, 41.5) and (17.5, 49.5) and the tip
    // is (11, 45.5), so it points left.
    auto tri = [&](double cx, double cy, double dir, bool up) {
        icon(
            cr,
            [=](cairo_t* c) {
                if (up) {
                    polygon(c, {cx - 4, cy + 2.5, cx + 4, cy + 2.5, cx, cy - 3.5});
                } else {
                    polygon(c, {cx - 3 * dir, cy - 4, cx - 3 * dir, cy + 4, cx + 3.5 * dir, cy});
                }
            },
            1.2);
    };
    // The unsplit layout is one row of four equal keys. A symbol's x is the key's left edge plus
    // half its width, such as 7 + 7.5 = 14.5, so moving a key means moving its symbol too.
    if (!split) {
        key(7, 40, 15, 12, pal::green);
        key(24, 40, 15, 12, pal::green);
        key(51, 40, 15, 12, pal::green);
        key(68, 40, 15, 12, pal::red);
        tri(14.5, 45.5, -1, false);
        tri(31.5, 45.5, 1, false);
        tri(58.5, 46, 1, true);
        circle(cr, 75.5, 45.5, 3);
        flat(
            cr, [](cairo_t* c) { circle(c, 75.5, 45.5, 3); }, pal::white, 1.2);
    } else {
        // The two lower keys span x 7 to 21 and 23 to 37, and the wide key above them covers the
        // same 7 to 37. The red key stands alone on the right and is as tall as both rows
        // together.
        key(7, 42, 14, 10, pal::green);
        key(23, 42, 14, 10, pal::green);
        key(7, 26, 30, 11, hex(0x7FC8F0));
        key(56, 28, 27, 24, pal::red);
        tri(14, 46.5, -1, false);
        tri(30, 46.5, 1, false);
        tri(22, 31.5, 1, true);
        flat(
            cr, [](cairo_t* c) { circle(c, 69.5, 39, 5); }, pal::white, 1.2);
    }
}

} // namespace

// Registers the icons by name with their box size and a drawing callback. Inside a callback the
// order of calls is the stacking order: a later icon(), flat() or stroke covers what came before,
// so details have to follow the body they sit on.
void addIcons(Catalog& c) {
    // Shortcut for a square icon made of a single path with the default ring. The path is captured
    // by value because the parameter p is gone once this call returns, while the callback may run
    // later.
    auto simple = [&](const char* name, double size, Path p) {
        c.add(name, size, size, [p](cairo_t* cr) { icon(cr, p); });
    };

    simple("btn_ico_arrow", 40, [](cairo_t* k) {
        polygon(k, {5, 15, 21, 15, 21, 6, 36, 20, 21, 34, 21, 25, 5, 25});
    });
    // The shaft is stroked first and ends at x = 15. The head's base lies at x = 16, so the head
    // painted over it hides the join.
    c.add("btn_ico_back", S, S, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 30, 31);
                cairo_curve_to(k, 34, 16, 26, 11, 15, 12);
            },
            6);
        icon(cr, [](cairo_t* k) { arrowHead(k, 4, 12, M_PI, 12, 8); });
    });
    c.add("btn_ico_cancel", S, S, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                // Both bars belong to one path and are stroked in one call. With two calls the ink
                // ring of the second bar would cut across the first.
                cairo_move_to(k, 10, 10);
                cairo_line_to(k, 28, 28);
                cairo_move_to(k, 28, 10);
                cairo_line_to(k, 10, 28);
            },
            7);
    });
    c.add("btn_ico_okay", S, S, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                // A single unbroken line, so the corner at (16, 27) is a join and not two loose
                // ends.
                cairo_move_to(k, 8, 19);
                cairo_line_to(k, 16, 27);
                cairo_line_to(k, 31, 10);
            },
            7);
    });
    c.add("btn_ico_plus", S, S, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 8, 19);
                cairo_line_to(k, 30, 19);
                cairo_move_to(k, 19, 8);
                cairo_line_to(k, 19, 30);
            },
            7);
    });
    simple("btn_ico_play", S, [](cairo_t* k) { polygon(k, {10, 5, 33, 19, 10, 33}); });
    // The second triangle's base at x = 18 lies one unit left of the first one's tip at x = 19, so
    // the pair reads as one mark.
    simple("btn_ico_play2", S, [](cairo_t* k) {
        polygon(k, {4, 7, 19, 19, 4, 31});
        polygon(k, {18, 7, 34, 19, 18, 31});
    });
    simple("btn_ico_player", S, [](cairo_t* k) { person(k, 19, 3, 1.15); });
    // Two separate icon() calls, back figure first, so the ink ring of the front figure cuts it
    // clear of the one behind. The back figure is slightly smaller and stands four units higher.
    c.add("btn_ico_multiplayer", S, S, [](cairo_t* cr) {
        icon(cr, [](cairo_t* k) { person(k, 25, 2, 0.95); });
        icon(cr, [](cairo_t* k) { person(k, 13, 6, 1.0); });
    });
    // The door is a notch in the outline, from x 16 to 22, and not a second shape, so it stays
    // open whatever fill rule is used.
    simple("btn_ico_mainmenu", S, [](cairo_t* k) {
        polygon(k, {19, 4, 35, 18, 31, 18, 31, 33, 22, 33, 22, 24, 16, 24, 16, 33, 7, 33, 7, 18, 3, 18});
    });
    simple("btn_ico_options", S, [](cairo_t* k) { gear(k, 19, 19, 16, 11.5, 5.5); });
    c.add("btn_ico_restart", S, S, [](cairo_t* cr) {
        // The arc runs from -0.2 pi to 1.3 pi, three quarters of a circle, clockwise on screen
        // because y points down. The head is derived from this same end angle, so the two move
        // together.
        const double end = M_PI * 1.3;
        iconStroke(
            cr, [=](cairo_t* k) { cairo_arc(k, 19, 20, 11, -M_PI * 0.2, end); }, 6);
        // Head at the end of the arc, along its direction of travel.
        double ex = 19 + 11 * std::cos(end), ey = 20 + 11 * std::sin(end);
        // Tangent of the circle at the end of the arc. Here it is about (0.81, -0.59), pointing up
        // and to the right.
        double tx = -std::sin(end), ty = std::cos(end);
        // The tip is pushed 8 units past the arc's end, from about (12.5, 11.1) to (19.0, 6.4). As
        // the head is 12 long, its base falls 4 units behind the end and covers the end of the
        // stroke.
        icon(cr, [=](cairo_t* k) { arrowHead(k, ex + tx * 8, ey + ty * 8, std::atan2(ty, tx), 12, 8); });
    });
    c.add("btn_ico_sound1", S, S, [](cairo_t* cr) {
        icon(cr, speaker);
        iconStroke(
            cr,
            [](cairo_t* k) {
                // cairo_arc draws a line from the current point to its start, so a fresh subpath
                // is needed before the second arc or the two waves would be connected. Both are
                // centred on the speaker's front edge at x = 19.
                cairo_new_sub_path(k);
                cairo_arc(k, 19, 19, 7, -0.8, 0.8);
                cairo_new_sub_path(k);
                cairo_arc(k, 19, 19, 13, -0.8, 0.8);
            },
            3);
    });
    c.add("btn_ico_sound2", S, S, [](cairo_t* cr) {
        // Two beamed notes, struck through: the music is off, the effects still play.
        icon(cr, [](cairo_t* k) {
            // The right edge of each stem lines up with the right edge of its note head: 11 + 5.5
            // = 16.5 and 27 + 5.5 = 32.5. Stems and beam are one polygon that ends at the heads'
            // centre height.
            ellipse(k, 11, 29, 5.5, 4.2);
            ellipse(k, 27, 26, 5.5, 4.2);
            cairo_new_sub_path(k);
            polygon(k, {13.5, 29, 13.5, 9, 32.5, 5, 32.5, 26, 29.5, 26, 29.5, 11, 16.5, 13.6, 16.5, 29});
        });
        cairo_save(cr);
        // The bar is stroked by hand because it is red and not icon white. Ink of width 7 goes
        // down first and red of 3.5 on top, leaving 1.75 of ink on either side;
        // cairo_stroke_preserve keeps the line for the second pass.
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 6);
        cairo_line_to(cr, 33, 33);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::red);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    c.add("btn_ico_sound3", S, S, [](cairo_t* cr) {
        icon(cr, speaker);
        iconStroke(
            cr,
            [](cairo_t* k) {
                // The cross takes the space right of the speaker where the sound waves are in
                // btn_ico_sound1, centred on the same height of 19.
                cairo_move_to(k, 24, 13);
                cairo_line_to(k, 34, 25);
                cairo_move_to(k, 34, 13);
                cairo_line_to(k, 24, 25);
            },
            3.5);
    });
    simple("btn_ico_achievements", S, [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 9, 5);
        cairo_line_to(k, 29, 5);
        cairo_curve_to(k, 29, 19, 24, 23, 19, 23);
        cairo_curve_to(k, 14, 23, 9, 19, 9, 5);
        cairo_close_path(k);
        cairo_new_sub_path(k);
        // A handle is a crescent: the outer half circle of radius 5 one way, a short step inwards,
        // then the half circle of radius 2.5 back the other way. The right handle swaps cairo_arc
        // and cairo_arc_negative to mirror it.
        cairo_arc(k, 9, 11, 5, M_PI * 0.5, M_PI * 1.5);
        cairo_line_to(k, 9, 8.5);
        cairo_arc_negative(k, 9, 11, 2.5, M_PI * 1.5, M_PI * 0.5);
        cairo_close_path(k);
        cairo_new_sub_path(k);
        cairo_arc_negative(k, 29, 11, 5, M_PI * 0.5, -M_PI * 0.5);
        cairo_line_to(k, 29, 8.5);
        cairo_arc(k, 29, 11, 2.5, -M_PI * 0.5, M_PI * 0.5);
        cairo_close_path(k);
        cairo_new_sub_path(k);
        // The stem overlaps the bowl above and the foot below by one unit, so no gap opens between
        // the parts.
        cairo_rectangle(k, 16.5, 22, 5, 7);
        roundRect(k, 10, 28, 18, 6, 2);
    });
    c.add("btn_ico_controls", S, S, [](cairo_t* cr) {
        icon(cr, [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 10, 11);
            cairo_line_to(k, 28, 11);
            cairo_curve_to(k, 36, 11, 38, 30, 32, 30);
            cairo_curve_to(k, 28, 30, 26, 24, 19, 24);
            cairo_curve_to(k, 12, 24, 10, 30, 6, 30);
            cairo_curve_to(k, 0, 30, 2, 11, 10, 11);
            cairo_close_path(k);
        });
        flat(
            cr,
            [](cairo_t* k) {
                // The directional cross is two bars sharing the centre (11.5, 17.2). It is painted
                // after the body, like the two buttons.
                cairo_rectangle(k, 8, 16, 7, 2.4);
                cairo_rectangle(k, 10.3, 13.7, 2.4, 7);
            },
            pal::ink, 0);
        flat(
            cr, [](cairo_t* k) { circle(k, 27, 15.5, 2); }, pal::red, 0);
        flat(
            cr, [](cairo_t* k) { circle(k, 30.5, 19, 2); }, pal::green, 0);
    });
    c.add("btn_ico_controls1", 90, 60, [](cairo_t* cr) { layoutPicture(cr, false); });
    c.add("btn_ico_controls2", 90, 60, [](cairo_t* cr) { layoutPicture(cr, true); });
    c.add("btn_ico_credits", 44, 44, [](cairo_t* cr) {
        // A scroll of names.
        icon(cr, [](cairo_t* k) { roundRect(k, 9, 6, 26, 32, 4); });
        // The rolls are painted after the sheet and are three units wider on either side, so they
        // cover its top and bottom ends.
        icon(cr, [](cairo_t* k) { roundRect(k, 6, 4, 32, 6, 3); });
        icon(cr, [](cairo_t* k) { roundRect(k, 6, 34, 32, 6, 3); });
        flat(
            cr,
            [](cairo_t* k) {
                for (int i = 0; i < 4; ++i) {
                    // Rows start at y 14, 19, 24 and 29, alternately 16 and 12 wide. The last one
                    // ends at 31, above the lower roll at 34.
                    roundRect(k, 14, 14 + i * 5, i % 2 ? 12 : 16, 2, 1);
                }
            },
            hex(0x9FB3D1), 0);
    });
    c.add("btn_ico_endtournament", S, S, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 8, 5);
                cairo_line_to(k, 8, 34);
            },
            3);
        icon(cr, [](cairo_t* k) {
            cairo_move_to(k, 9, 6);
            cairo_curve_to(k, 17, 2, 23, 10, 33, 6);
            cairo_line_to(k, 33, 22);
            cairo_curve_to(k, 23, 26, 17, 18, 9, 22);
            cairo_close_path(k);
        });
        flat(
            cr,
            [](cairo_t* k) {
                for (int r = 0; r < 3; ++r) {
                    for (int q = 0; q < 4; ++q) {
                        // Keeps the cells whose row and column add up to an even number. Row 0
                        // gets squares at x 10 and 21.6, row 1 at 15.8 and 27.4, which gives the
                        // chequered pattern over the cloth.
                        if ((r + q) % 2 == 0) {
                            cairo_rectangle(k, 10 + q * 5.8, 7.5 + r * 4.8, 5.8, 4.8);
                        }
                    }
                }
            },
            pal::ink, 0);
    });
    c.add("btn_ico_free", S, S, [](cairo_t* cr) {
        // Built from the bottom up: box, lid, ribbon, bow. The lid overlaps the box by two units,
        // the ribbon crosses both, and the bow's loops meet at the middle, x = 19.
        icon(cr, [](cairo_t* k) { roundRect(k, 6, 16, 26, 18, 3); });
        icon(cr, [](cairo_t* k) { roundRect(k, 4, 11, 30, 7, 2); });
        flat(
            cr, [](cairo_t* k) { cairo_rectangle(k, 16.5, 11, 5, 23); }, pal::red, kFine);
        flat(
            cr,
            [](cairo_t* k) {
                ellipse(k, 14, 8, 5, 3.2);
                ellipse(k, 24, 8, 5, 3.2);
            },
            pal::red, kFine);
    });
    simple("btn_ico_groups", S, [](cairo_t* k) {
        // Tiles of 12 with a gap of 4 and a margin of 5, which adds up to 38.
        roundRect(k, 5, 5, 12, 12, 3);
        roundRect(k, 21, 5, 12, 12, 3);
        roundRect(k, 5, 21, 12, 12, 3);
        roundRect(k, 21, 21, 12, 12, 3);
    });
    c.add("btn_ico_groupstats", S, S, [](cairo_t* cr) {
        icon(
            cr,
            [](cairo_t* k) {
                for (int i = 0; i < 4; ++i) {
                    // Rows repeat every 8 units and are 5 high, so the gap is 3 and the last row
                    // ends at y = 34.
                    roundRect(k, 12, 5 + i * 8, 22, 5, 2);
                    roundRect(k, 4, 5 + i * 8, 5, 5, 2);
                }
            },
            1.5);
    });
    c.add("btn_ico_help", S, S, [](cairo_t* cr) {
        icon(cr, [](cairo_t* k) {
            circle(k, 19, 19, 15);
            circle(k, 19, 19, 7);
        });
        cairo_save(cr);
        cairo_new_path(cr);
        // The even-odd rule turns the two circles into a ring clip from radius 8 to 14, one unit
        // inside the white ring's edges at 7 and 15, so the red bands leave its ink line alone.
        // The restore below drops both the clip and the fill rule.
        circle(cr, 19, 19, 14);
        circle(cr, 19, 19, 8);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2 + M_PI / 4;
            // Each band is a wedge from the centre, 0.3 radians to either side of a diagonal. Its
            // radius of 20 reaches past the ring on purpose, as the clip trims it.
            cairo_move_to(cr, 19, 19);
            cairo_arc(cr, 19, 19, 20, a - 0.3, a + 0.3);
            cairo_close_path(cr);
        }
        setColor(cr, pal::red);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    c.add("btn_ico_kick", 40, 40, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 29, 4);
                cairo_line_to(k, 14, 29);
                cairo_curve_to(k, 12, 33, 10, 33, 4, 33);
            },
            5);
        flat(
            cr, [](cairo_t* k) { ellipse(k, 31, 31, 6, 3.5); }, hex(0x2A2F52), kInner);
        // A smaller, lighter ellipse 1.5 units higher than the dark one makes the disc look like
        // it has a top face and a rim.
        flat(
            cr, [](cairo_t* k) { ellipse(k, 31, 29.5, 5, 2.2); }, hex(0x4A5384), 0);
    });
    c.add("btn_ico_kostage", S, S, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 5, 8);
                cairo_line_to(k, 14, 8);
                cairo_line_to(k, 14, 30);
                cairo_line_to(k, 5, 30);
                cairo_move_to(k, 14, 19);
                cairo_line_to(k, 24, 19);
            },
            3.5);
        icon(
            cr, [](cairo_t* k) { star(k, 30, 19, 7, 3.2, 5); }, 1.5);
    });
    c.add("btn_ico_stats", S, S, [](cairo_t* cr) {
        icon(cr, [](cairo_t* k) {
            // Three columns share the bottom line y = 34 and differ in height: the middle one is
            // tallest, then the left, then the right. Neighbours overlap by one unit.
            roundRect(k, 13, 14, 12, 20, 1.5);
            roundRect(k, 3, 21, 11, 13, 1.5);
            roundRect(k, 24, 25, 11, 9, 1.5);
        });
        icon(
            cr, [](cairo_t* k) { star(k, 19, 7, 6.5, 3, 5); }, 1.5);
    });
    c.add("btn_ico_surrender", S, S, [](cairo_t* cr) {
        iconStroke(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 9, 5);
                cairo_line_to(k, 9, 34);
            },
            3);
        icon(cr, [](cairo_t* k) {
            cairo_move_to(k, 10, 7);
            cairo_curve_to(k, 18, 3, 24, 11, 33, 7);
            // The free edge bends inwards between its corners, unlike the straight one of
            // btn_ico_endtournament.
            cairo_curve_to(k, 30, 13, 30, 17, 33, 23);
            cairo_curve_to(k, 24, 27, 18, 19, 10, 23);
            cairo_close_path(k);
        });
    });
    simple("btn_ico_winscreen", S, [](cairo_t* k) {
        polygon(k, {4, 12, 12, 19, 19, 6, 26, 19, 34, 12, 31, 30, 7, 30});
    });
    c.add("google_play", 44, 44, [](cairo_t* cr) {
        plate(
            cr, [](cairo_t* k) { circle(k, 22, 20, 18); }, pal::green, 2.5);
        icon(
            cr,
            [](cairo_t* k) {
                // The same kind of pad as in btn_ico_controls, with its own coordinates to fit the
                // round plate. A change to one outline does not reach the other.
                cairo_new_sub_path(k);
                cairo_move_to(k, 14, 14);
                cairo_line_to(k, 30, 14);
                cairo_curve_to(k, 37, 14, 37, 29, 32, 29);
                cairo_curve_to(k, 28, 29, 27, 25, 22, 25);
                cairo_curve_to(k, 17, 25, 16, 29, 12, 29);
                cairo_curve_to(k, 7, 29, 7, 14, 14, 14);
                cairo_close_path(k);
            },
            1.5);
        flat(
            cr,
            [](cairo_t* k) {
                cairo_rectangle(k, 12, 18.3, 6, 2);
                cairo_rectangle(k, 14, 16.3, 2, 6);
            },
            pal::ink, 0);
        flat(
            cr, [](cairo_t* k) { circle(k, 29, 19.3, 1.8); }, pal::red, 0);
    });
    c.add("instagram", 44, 44, [](cairo_t* cr) {
        // Share: a camera on a warm plate.
        plate(
            cr, [](cairo_t* k) { roundRect(k, 3, 3, 38, 34, 11); }, pal::pink, 2.5);
        icon(
            cr,
            [](cairo_t* k) {
                roundRect(k, 10, 12, 24, 18, 5);
                // The lens is centred in the camera body, which spans x 10 to 34 and y 12 to 30.
                circle(k, 22, 21, 5.5);
            },
            1.5);
        flat(
            cr, [](cairo_t* k) { circle(k, 29.5, 15.5, 1.5); }, pal::ink, 0);
    });
    c.add("rate_btn_rate", 56, 40, [](cairo_t* cr) {
        shape(
            cr, [](cairo_t* k) { star(k, 28, 21.5, 19, 8.5, 5); }, pal::gold);
    });
    c.add("rate_btn_later", 40, 40, [](cairo_t* cr) {
        icon(cr, [](cairo_t* k) { circle(k, 20, 20, 16); });
        iconStroke(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 20, 11);
                cairo_line_to(k, 20, 20);
                cairo_line_to(k, 27, 24);
            },
            1.5);
        cairo_save(cr);
        cairo_new_path(cr);
        // Traces the hands again in ink of width 3, which covers the white core of 1.5 so that
        // they show dark on the white dial. The points have to match those above.
        cairo_move_to(cr, 20, 11);
        cairo_line_to(cr, 20, 20);
        cairo_line_to(cr, 27, 24);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
}

} // namespace artgen
