#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

namespace artgen {

// Every drawing works in points of the 720 x 480 stage (scale 1); the context is scaled for the
// atlas scale before a drawing function runs.

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t); // toward white
Rgb darker(Rgb c, double t);  // toward ink

namespace pal {
constexpr Rgb ink = hex(0x1E2240);
constexpr Rgb white = hex(0xFFFFFF);
constexpr Rgb red = hex(0xE8413C);
constexpr Rgb blue = hex(0x2F6FE4);
constexpr Rgb yellow = hex(0xFFD23F);
constexpr Rgb green = hex(0x3DBE5A);
constexpr Rgb orange = hex(0xFF9B2E);
constexpr Rgb gold = hex(0xFFC02E);
constexpr Rgb silver = hex(0xC9D3E0);
constexpr Rgb bronze = hex(0xD98A4E);
constexpr Rgb skyTop = hex(0x3A9CF0);
constexpr Rgb skyBottom = hex(0xCFEFFF);
constexpr Rgb iceTop = hex(0xC9E6F7);
constexpr Rgb iceBottom = hex(0xF3FAFF);
constexpr Rgb cyan = hex(0x5CD3F2);
constexpr Rgb pink = hex(0xFF7DB8);
constexpr Rgb purple = hex(0x8A5CE6);
constexpr Rgb slime = hex(0x8BD43A);
constexpr Rgb navy = hex(0x2B3A78);
constexpr Rgb grey = hex(0x9AA6B8);
constexpr Rgb haze = hex(0xB8D4F0);
} // namespace pal

// Outline widths at scale 1: around a silhouette, inside a shape, fine detail.
constexpr double kOutline = 2.0;
constexpr double kInner = 1.5;
constexpr double kFine = 1.0;
// How far a lip (the darker copy under a button or plate) sits below its face.
constexpr double kLip = 3.0;

using Path = std::function<void(cairo_t*)>;

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// The top-lit vertical gradient of a fill: 32 % toward white at y0, 8 % toward ink at y1.
void setVGradient(cairo_t* cr, Rgb base, double y0, double y1);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void polygon(cairo_t* cr, std::initializer_list<double> xy);

// Foreground shape: gradient fill, gloss at its upper left, ink outline.
void shape(cairo_t* cr, const Path& p, Rgb base, double outline = kOutline, bool gloss = true);
// A union of overlapping parts (clouds, puffs): one outline around the whole, gradient, gloss.
void blob(cairo_t* cr, const Path& p, Rgb base, double outline = kOutline);
// Flat fill and outline without gloss (inner details).
void flat(cairo_t* cr, const Path& p, Rgb fill, double outline = kInner);
// Buttons, plates, coins, medals: a darker lip under the face, a white band over the face's top
// 40 %, the gloss and the outline.
void plate(cairo_t* cr, const Path& p, Rgb base, double lip = kLip);
// A white gloss ellipse clipped to the current path's fill area.
void glossOn(cairo_t* cr, const Path& p, double alpha = 0.55);
// White icon with an ink ring, the look of every icon that sits on a button.
void icon(cairo_t* cr, const Path& p, double outline = kOutline);
// Stroked icon element (a line art part drawn as a white stroke with an ink edge).
void iconStroke(cairo_t* cr, const Path& p, double width);
// Flat cast shadow, offset to the lower right by the caller.
void castShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// Soft radial glow (particles, highlights).
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

} // namespace artgen
