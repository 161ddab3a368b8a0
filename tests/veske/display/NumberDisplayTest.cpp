/*
 * Checks a row of digit cells that draws an int, both at rest and while it animates. The helpers
 * turn cell textures back into text and positions, so expectations read like the row on screen.
 * Cell 0 is the ones digit and higher cells stand to its left. The table covers clamping, minus
 * signs and alignment; the later tests step the animation clock to look inside a pop, a fade and
 * an early stop.
 */
#include "veske/display/UiTestPackage.hpp"

#include "platform/error/Error.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using veske::NumberDisplay;

namespace {

class NumberDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::ensureAssets(); }
};

// The glyph a cell shows, by texture: '0'..'9', '-' for the minus, '?' for anything else.
char glyphOf(const platform::Image& cell, const std::string& suffix) {
    // Works by comparing textures, so it needs uitest::tex to give an equal one each time for the
    // same name. The suffix must be the one the cell was drawn with, otherwise the result is '?'.
    for (int d = 0; d <= 9; ++d) {
        if (cell.texture() == uitest::tex(std::to_string(d) + suffix)) {
            return char('0' + d);
        }
    }
    return cell.texture() == uitest::tex("minus" + suffix) ? '-' : '?';
}

// The shown cells from the highest down: what the row reads.
std::string shown(const NumberDisplay& d) {
    std::string s;
    // The test comes before the decrement, so the unsigned index visits cell 0 last and the loop
    // ends without wrapping.
    for (std::size_t i = d.cells().size(); i-- > 0;) {
        if (d.cells()[i]->visible()) {
            s += glyphOf(*d.cells()[i], d.numberSuffix());
        }
    }
    return s;
}

// Runs from cell 0 upwards, the reverse of shown(): a left-aligned "99" gives {30, 10}.
std::vector<double> xs(const NumberDisplay& d) {
    std::vector<double> out;
    for (const auto& c : d.cells()) {
        if (c->visible()) {
            out.push_back(c->x());
        }
    }
    return out;
}

TEST_F(NumberDisplayTest, DrawingTable) {
    // Glyphs "0".."9" and "minus" are 20 x 30: pivot (10, 15).
    struct Case {
        std::string name;
        int cells;
        bool negatives;
        int mode;
        std::vector<int> values;
        std::string reads;
        std::vector<double> x; // shown cells, cell 0 first
        double visibleWidth;
    };
    const int L = NumberDisplay::TOP_LEFT, R = NumberDisplay::TOP_RIGHT, C = NumberDisplay::CENTER;
    // With negatives on, one cell is kept for the sign, so three cells hold -99 at the lowest.
    // With them off, a negative value turns the cells already shown into minus signs, which is why
    // -1 looks different after 0, after 12 and at construction. Left alignment puts the highest
    // shown digit at x 10; right alignment fixes the ones digit at -10.
    const std::vector<Case> cases = {
        {"2 cells clamp 150 to 99", 2, false, L, {150}, "99", {30, 10}, 40},
        {"0 is one 0 glyph", 3, false, L, {0}, "0", {10}, 20},
        {"7 cells hold 1234567", 7, false, L, {1234567}, "1234567", {130, 110, 90, 70, 50, 30, 10}, 140},
        {"-1 after 0: one minus", 3, false, L, {0, -1}, "-", {10}, 20},
        {"-1 after 12: two minus", 3, false, L, {12, -1}, "--", {30, 10}, 40},
        {"built with -1: every cell a minus, stacked", 3, false, L, {-1}, "---", {10, 10, 10}, 20},
        {"1 cell with negatives on: a minus", 1, true, L, {-5}, "-", {10}, 20},
        {"3 cells, -1234 clamps to -99", 3, true, L, {-1234}, "-99", {50, 30, 10}, 60},
        {"7 cells right, -500 ends at 0", 7, true, R, {-500}, "-500", {-10, -30, -50, -70}, 80},
        {"centre: 123 about 0", 3, false, C, {123}, "123", {20, 0, -20}, 60},
        {"the smallest int", 3, true, L, {INT_MIN}, "-99", {50, 30, 10}, 60},
        {"the largest int", 3, false, R, {INT_MAX}, "999", {-10, -30, -50}, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first value goes through the constructor and the rest through setNumber, as the two
        // draw a negative value differently.
        NumberDisplay d(c.cells, c.values.front(), c.mode, "", c.negatives);
        for (std::size_t i = 1; i < c.values.size(); ++i) {
            d.setNumber(c.values[i]);
        }
        // Clamping affects the drawing alone: number() returns the value as given, even INT_MIN.
        EXPECT_EQ(d.number(), c.values.back());
        EXPECT_EQ(shown(d), c.reads);
        EXPECT_EQ(xs(d), c.x);
        EXPECT_EQ(d.visibleDigitsWidth(), c.visibleWidth);
        // Depends on the number of cells, not on how many are shown: three cells give 60 x 30 even
        // for "0".
        EXPECT_EQ(d.maxSize(), (platform::Point{c.cells * 20.0, 30.0}));
        for (const auto& cell : d.cells()) {
            EXPECT_EQ(cell->y(), 15) << "the top of every cell lies at 0";
        }
    }
}

TEST_F(NumberDisplayTest, MaxDigitsOutsideOneToNineIsRefused) {
    for (int n : {0, -3, 10}) {
        // Braces matter here: NumberDisplay(n) as a statement would declare a variable n instead
        // of building a display.
        EXPECT_THROW(NumberDisplay{n}, platform::ArgumentError) << n;
    }
    // The extra parentheses keep the macro from splitting the braced arguments at their commas.
    EXPECT_THROW((NumberDisplay{2, 0, 0, "x"}), platform::ArgumentError) << "a suffix without glyphs";
}

TEST_F(NumberDisplayTest, APopSwellsSwapsAtHalfTimeAndShrinks) {
    // Going from 99 to 100 changes each of the three cells and brings in the highest one.
    NumberDisplay d(3, 99, NumberDisplay::TOP_LEFT);
    d.numberAnimateTo(100);
    EXPECT_EQ(d.number(), 100);
    const auto& top = *d.cells()[2];
    EXPECT_TRUE(top.visible());
    EXPECT_EQ(top.alpha(), 0) << "a cell coming in starts transparent";
    // Exactly the end of the first half: the scale is at its peak, but the glyph and the alpha
    // change with the next frame.
    uitest::advance(0.25);
    EXPECT_NEAR(top.scaleX(), 1.3, 1e-9);
    EXPECT_EQ(glyphOf(top, ""), '0') << "the glyph changes when the second half starts";
    EXPECT_EQ(top.alpha(), 0);
    uitest::advance(1.0 / 60);
    EXPECT_EQ(glyphOf(top, ""), '1');
    uitest::advance(0.25);
    EXPECT_EQ(shown(d), "100");
    for (const auto& cell : d.cells()) {
        EXPECT_EQ(cell->scaleX(), 1);
        EXPECT_EQ(cell->alpha(), 1);
    }
}

TEST_F(NumberDisplayTest, CellsThatVanishFadeWhereTheyStoodWhileTheOnesDigitMovesAtOnce) {
    struct Case {
        int mode;
        double onesBefore, onesAfter;
    };
    // Left-aligned, the ones digit stands at 50 in "100" and at 10 when "5" is alone.
    // Right-aligned, it is at -10 both times.
    for (const auto& c : {Case{NumberDisplay::TOP_LEFT, 50, 10}, Case{NumberDisplay::TOP_RIGHT, -10, -10}}) {
        SCOPED_TRACE(c.mode);
        NumberDisplay d(3, 100, c.mode);
        ASSERT_EQ(d.cells()[0]->x(), c.onesBefore);
        double tensX = d.cells()[1]->x();
        d.numberAnimateTo(5);
        EXPECT_EQ(d.cells()[0]->x(), c.onesAfter);
        // Half of the 0.25 fade, hence an alpha of 0.5. The next step reaches 0.255, just past its
        // end, and the last one lets the ones digit finish its second half.
        uitest::advance(0.125);
        EXPECT_NEAR(d.cells()[1]->alpha(), 0.5, 0.02);
        EXPECT_EQ(d.cells()[1]->x(), tensX);
        uitest::advance(0.13);
        EXPECT_FALSE(d.cells()[1]->visible());
        EXPECT_FALSE(d.cells()[2]->visible());
        uitest::advance(0.25);
        EXPECT_EQ(shown(d), "5");
    }
}

TEST_F(NumberDisplayTest, NoPopForAnEqualValueAndStopAnimationsDrawsTheStoredValue) {
    NumberDisplay d(3, 42);
    d.numberAnimateTo(42);
    // The shown cells keep still; only the hidden top cell runs its (idle) fade.
    EXPECT_FALSE(veske::UIContext::juggler().containsTweens(d.cells()[0]));
    EXPECT_FALSE(veske::UIContext::juggler().containsTweens(d.cells()[1]));
    d.numberAnimateTo(57);
    // Stops before the swap at 0.25, when the cells still carry the old glyphs, so stopAnimations
    // has to draw 57 itself.
    uitest::advance(0.2);
    d.stopAnimations();
    EXPECT_EQ(shown(d), "57");
    for (const auto& cell : d.cells()) {
        EXPECT_EQ(cell->scaleX(), 1);
        EXPECT_FALSE(veske::UIContext::juggler().containsTweens(cell));
    }
    // No leftover step may alter the row later.
    uitest::advance(1);
    EXPECT_EQ(shown(d), "57");
}

TEST_F(NumberDisplayTest, AnotherSuffixRedrawsAtOnceInCellsOfTheSameSize) {
    NumberDisplay d(3, 12);
    d.setNumberSuffix("b");
    EXPECT_EQ(shown(d), "12");
    EXPECT_EQ(d.cells()[0]->texture(), uitest::tex("2b"));
    EXPECT_EQ(d.cells()[0]->width(), 20);
    EXPECT_EQ(d.cells()[0]->height(), 30);
    // With negatives on, -7 takes two cells, a minus and the digit, in place of a row of minus
    // signs.
    d.setShowNegativeNumber(true);
    d.setNumber(-7);
    EXPECT_EQ(shown(d), "-7");
}

} // namespace
