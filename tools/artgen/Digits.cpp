// The two digit styles and their signs, and the group letters. Every glyph of a style shares one
// cell, because the number display sizes its cells from the "0".

#include "Catalog.hpp"
#include "Glyphs.hpp"

#include <string>

namespace artgen {

namespace {

// The suffix is appended to each glyph's catalogue name, so the plain style registers "7" and
// "minus" and the bold one "7b" and "minusb".
struct DigitStyle {
    std::string suffix;
    double w, h, stroke;
    Rgb fill;
};

} // namespace

void addDigits(Catalog& c) {
    const DigitStyle plain{"", 30, 42, 7.5, hex(0xF4F8FF)};
    const DigitStyle bold{"b", 20, 28, 5.2, pal::yellow};
    for (const auto& st : {plain, bold}) {
        for (char d = '0'; d <= '9'; ++d) {
            // st is a reference into a temporary list, so the callback captures it by value and
            // does not depend on this loop or function still running.
            c.add(
                std::string(1, d) + st.suffix, st.w, st.h,
                [st, d](cairo_t* cr) { Glyphs::draw(cr, d, 0, 0, st.w, st.h, st.stroke, st.fill); }, false);
        }
        c.add(
            "minus" + st.suffix, st.w, st.h,
            [st](cairo_t* cr) { Glyphs::draw(cr, '-', 0, 0, st.w, st.h, st.stroke, st.fill); }, false);
    }
    // Only the width departs from the digit cell. The dots get a stroke a tenth heavier than the
    // digits, 7.5 * 1.1 = 8.25 here.
    c.add(
        "colon", 16, plain.h,
        [plain](cairo_t* cr) { Glyphs::draw(cr, ':', 0, 0, 16, plain.h, plain.stroke * 1.1, plain.fill); },
        false);
    c.add(
        "colonb", 12, bold.h,
        [bold](cairo_t* cr) { Glyphs::draw(cr, ':', 0, 0, 12, bold.h, bold.stroke * 1.1, bold.fill); },
        false);
    c.add(
        "plusb", bold.w, bold.h,
        [bold](cairo_t* cr) { Glyphs::draw(cr, '+', 0, 0, bold.w, bold.h, bold.stroke, bold.fill); }, false);
    c.add(
        "slashb", 16, bold.h,
        [bold](cairo_t* cr) { Glyphs::draw(cr, '/', 0, 0, 16, bold.h, bold.stroke, bold.fill); }, false);

    for (char letter : {'A', 'B'}) {
        // A 36-wide letter starting at x 2 leaves 2 units free on both sides of the 40-wide cell.
        c.add(std::string(1, letter), 40, 44,
              [letter](cairo_t* cr) { Glyphs::draw(cr, letter, 2, 0, 36, 44, 8, pal::gold); });
    }
}

} // namespace artgen
