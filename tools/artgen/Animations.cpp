// Frame sequences of the atlas "atlas". Each sequence is one function of time t in [0, 1).

#include "Catalog.hpp"
#include "Random.hpp"
#include "Style.hpp"
#include "game/assets/AssetList.hpp"

#include <cmath>
#include <functional>

namespace artgen {

namespace {

double ease(double t) {
    return 1 - (1 - t) * (1 - t);
}

// Ice chips where the puck lands.
void bounce(cairo_t* cr, double t) {
    double a = 1 - t;
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, 24, 24, 4 + 18 * ease(t), 2 + 3 * ease(t));
    setColor(cr, pal::white, 0.8 * a);
    cairo_set_line_width(cr, 2 * a + 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    Random rnd(5);
    for (int i = 0; i < 7; ++i) {
        double vx = rnd.range(-22, 22), vy = rnd.range(-26, -12);
        double x = 24 + vx * t, y = 24 + vy * t + 34 * t * t;
        double r = rnd.range(1.5, 2.8) * (1 - 0.5 * t);
        cairo_save(cr);
        cairo_new_path(cr);
        star(cr, x, y, r * 1.4, r * 0.6, 4, t * 3 + i);
        setColor(cr, i % 2 ? pal::white : lighter(pal::cyan, 0.4), a);
        cairo_fill_preserve(cr);
        setColor(cr, mix(pal::ink, pal::cyan, 0.4), a * 0.8);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// The swish of a swing: a crescent that sweeps forward and fades.
void kick(cairo_t* cr, double t) {
    double sweep = 0.15 + 0.85 * ease(std::min(1.0, t * 1.6));
    double fade = t < 0.5 ? 1 : 1 - (t - 0.5) * 2;
    double a0 = -M_PI * 0.75, a1 = a0 + M_PI * 0.95 * sweep + 0.05;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 30, 26, a0, a1);
    cairo_arc_negative(cr, 34, 32, 18, a1, a0);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(30, 30, 14, 30, 30, 28);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.95 * fade);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
    cairo_fill_preserve(cr);
    setColor(cr, mix(pal::ink, pal::haze, 0.5), 0.7 * fade);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        double a = a0 + (a1 - a0) * (0.3 + i * 0.3);
        glow(cr, 30 + 30 * std::cos(a), 30 + 30 * std::sin(a), 4, pal::white, fade);
    }
    cairo_restore(cr);
}

// Impact star where stick or head meets the puck.
void hit(cairo_t* cr, double t) {
    double s = 0.4 + 0.8 * ease(t), a = t < 0.3 ? 1 : 1 - (t - 0.3) / 0.7;
    glow(cr, 28, 28, 26 * s, pal::yellow, 0.7 * a);
    cairo_save(cr);
    cairo_push_group(cr);
    shape(
        cr, [=](cairo_t* k) { star(k, 28, 28, 22 * s, 9 * s, 8, t * 0.6); }, pal::yellow, 0.6 + 1.2 * s,
        false);
    shape(
        cr, [=](cairo_t* k) { star(k, 28, 28, 12 * s, 5 * s, 8, t * 0.6 + 0.2); }, pal::white, kInner, false);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
    cairo_restore(cr);
}

// Puffs of snow spraying from the skates at a take-off.
void smoke(cairo_t* cr, double t) {
    double a = 1 - t;
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            double d = (8 + i * 9) * ease(t) + 4;
            double x = 40 + side * d, y = 26 - i * 3 * ease(t);
            double r = (5 + i * 1.5) * (0.6 + 0.6 * ease(t));
            cairo_save(cr);
            cairo_push_group(cr);
            cairo_new_path(cr);
            circle(cr, x, y, r);
            setVGradient(cr, hex(0xEAF4FF), y - r, y + r);
            cairo_fill_preserve(cr);
            setColor(cr, mix(pal::ink, pal::haze, 0.55));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, a * 0.9);
            cairo_restore(cr);
        }
    }
}

// Tears running down: three drops per stream at staggered phases, so the loop has no seam.
// The tears are placed by the centre of a tall frame that sits above the crying character's head, one
// of them mirrored and narrowed: the drops are drawn low and off-centre in it so that both leave the
// eyes of a face turned a little aside and run down the cheeks (the frame's empty part is trimmed).
void cry(cairo_t* cr, double t) {
    for (int i = 0; i < 3; ++i) {
        double p = std::fmod(t + i / 3.0, 1.0);
        double x = 52 + std::sin(p * 3) * 2, y = 149 + p * 28;
        double r = 2.6 + p * 1.2;
        cairo_save(cr);
        cairo_push_group(cr);
        shape(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, x, y - r * 2.2);
                cairo_curve_to(k, x + r * 0.4, y - r, x + r, y - r * 0.4, x + r, y + 0.2 * r);
                cairo_arc(k, x, y + 0.2 * r, r, 0, M_PI);
                cairo_curve_to(k, x - r, y - r * 0.4, x - r * 0.4, y - r, x, y - r * 2.2);
                cairo_close_path(k);
            },
            hex(0x7CC8F5), kInner);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, p < 0.8 ? 1 : (1 - p) * 5);
        cairo_restore(cr);
    }
}

} // namespace

void addAnimations(Catalog& c) {
    struct Seq {
        std::string_view prefix;
        double w, h;
        std::function<void(cairo_t*, double)> draw;
        bool loop;
    };
    const Seq seqs[] = {
        {"Ball_Bounce", 48, 30, bounce, false}, {"Player_Kick", 60, 60, kick, false},
        {"Player_Hit", 56, 56, hit, false},     {"Smoke_Jump", 80, 34, smoke, false},
        {"Player_Cry", 60, 190, cry, true},
    };
    for (const auto& anim : rinkmash::AssetList::animations()) {
        for (const auto& s : seqs) {
            if (s.prefix != anim.prefix) {
                continue;
            }
            for (int i = 0; i < anim.frames; ++i) {
                // A one-shot ends on an empty frame's predecessor; a loop never repeats a frame.
                double t = anim.loop ? double(i) / anim.frames : double(i) / (anim.frames - 1) * 0.95;
                auto draw = s.draw;
                c.addFrame(rinkmash::AssetList::frameName(anim.prefix, i), s.w, s.h,
                           [draw, t](cairo_t* cr) { draw(cr, t); });
            }
        }
    }
}

} // namespace artgen
