#pragma once

#include "Style.hpp"

namespace artgen {

// Our own glyph shapes for the digits, the signs and the few letters the art needs (group
// letters, the title). Each glyph is a skeleton of strokes in a unit box; drawing it strokes the
// skeleton thick with round ends, in ink first and then in colour, so it reads as a fat cartoon
// letter with an ink outline.
class Glyphs {
public:
    // Skeleton of ch inside the box (x, y, w, h); false when there is no such glyph.
    static bool path(cairo_t* cr, char ch, double x, double y, double w, double h);
    // Relative width of a glyph (1 = a digit).
    static double advance(char ch);
    // Fat glyph with outline, gradient and gloss. stroke = the colour stroke's width.
    static void draw(cairo_t* cr, char ch, double x, double y, double w, double h, double stroke, Rgb fill,
                     double outline = kOutline);
};

} // namespace artgen
