/*
 * Checks the number displays and the glyph atlas they draw from: one display shortens large values
 * to a few characters, the other turns a wheel per digit. The fixture builds an atlas with
 * fixed-size glyphs, which the tests hand to the displays they build. A value set directly can be
 * read back at once, while an animated roll moves only as the juggler of UIContext is advanced by
 * hand.
 */
#include "platform/display/DisplayTestSupport.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/error/Error.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/display/UIContext.hpp"
#include "veske/font/AFontManager.hpp"
#include "veske/font/numberField/NumberFieldManager.hpp"
#include "veske/font/numbers/AnimatedVerticalTwistNumberDisplay.hpp"
#include "veske/font/numbers/ShortenedNumberDisplay.hpp"

#include <gtest/gtest.h>

#include <climits>

using veske::AnimatedVerticalTwistNumberDisplay;
using veske::NumberFieldManager;
using veske::ShortenedNumberDisplay;

namespace {

class NumberFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fallback font goes in before the atlas is requested, so that the glyphs drawn into
        // it have the fixed test metrics.
        platform::Fonts::setFallback(std::make_shared<platform::test::FixedFont>());
        atlas = manager.atlasFor("big_noodle_titling", 10, 0xFFFFFF, nullptr);
    }
    static void advance(double seconds) {
        // The tolerance absorbs the rounding error of summing 1/60: a sum just below the target
        // would otherwise add one step too many. With it, advance(1.0) makes 60 steps.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            veske::UIContext::juggler().advanceTime(1.0 / 60);
        }
    }
    // What a shortened display reads, highest shown cell first.
    static std::string reads(const ShortenedNumberDisplay& d) {
        std::string s;
        // Cell 0 is the rightmost, so the walk starts at the last index. Testing before the
        // decrement lets the unsigned index stop at 0 without wrapping; an empty list gives an
        // empty string.
        for (std::size_t i = d.cells().size(); i-- > 0;) {
            if (d.cells()[i]->visible() && d.cellCodes()[i] >= 0) {
                s += char(d.cellCodes()[i]);
            }
        }
        return s;
    }

    NumberFieldManager manager;
    std::shared_ptr<platform::TextureAtlas> atlas;
};

TEST_F(NumberFieldTest, OneAtlasPerStyleWithEveryGlyphNamedByItsCode) {
    // Size and decimal colour follow each other without a separator: 24 and 16777215 give
    // 2416777215.
    EXPECT_EQ(NumberFieldManager::getAtlasName("F", 24, 16777215), "numbers_F_2416777215");
    for (char c : std::string(NumberFieldManager::GLYPHS)) {
        EXPECT_TRUE(atlas->getTexture(std::to_string(int(c)))) << c;
    }
    EXPECT_EQ(manager.atlasFor("big_noodle_titling", 10, 0xFFFFFF, nullptr), atlas);
    auto glow =
        std::make_shared<veske::FilterList>(1, std::make_shared<platform::GlowFilter>(0, 1, 2, 2, 4, 2));
    EXPECT_NE(manager.atlasFor("big_noodle_titling", 10, 0xFFFFFF, glow), atlas)
        << "filters make another style";
    manager._disposeTextures();
    EXPECT_THROW(manager.createNewNumberDisplay(3, 0, "big_noodle_titling", 10),
                 platform::IllegalOperationError);
}

TEST_F(NumberFieldTest, ShortenedTexts) {
    ShortenedNumberDisplay d(atlas, 9);
    struct Case {
        int value;
        bool upper;
        std::string text;
    };
    // Shortening starts at 10000 and cuts rather than rounds: 12345678 gives 12M, and INT_MAX,
    // 2147483647, gives 2147M. INT_MIN is written out in full; its negation would not fit an int.
    for (const auto& c : {Case{9999, true, "9999"}, Case{10000, true, "10K"}, Case{12345678, true, "12M"},
                          Case{-50, true, "-50"}, Case{10000, false, "10k"},
                          Case{INT_MIN, true, "-2147483648"}, Case{INT_MAX, true, "2147M"}}) {
        d.useUpperCaseForShortNum = c.upper;
        EXPECT_EQ(d.getStringFromInt(c.value), c.text) << c.value;
    }
}

TEST_F(NumberFieldTest, AShortenedDisplayShowsTheLastCharactersOfItsText) {
    // The full text is 123K; three cells have room for its last three characters only.
    ShortenedNumberDisplay three(atlas, 3, 123456);
    EXPECT_EQ(reads(three), "23K");
    ShortenedNumberDisplay fresh(atlas, 3, -1);
    for (const auto& cell : fresh.cells()) {
        EXPECT_TRUE(cell->visible()) << "built with -1 keeps its 0 glyphs";
    }
    fresh.setValue(-50);
    EXPECT_EQ(reads(fresh), "-50");
    fresh._setText("12");
    // The value on record is still -50, so setting it again changes nothing and the text 12 stays.
    fresh.setValue(-50);
    EXPECT_EQ(reads(fresh), "12") << "the value and the text keep separate records";
    try {
        ShortenedNumberDisplay none(atlas, 0);
        FAIL();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.message(), "ShortenedIntDisplay - maxDigits has to be > 0");
    }
    EXPECT_THROW(ShortenedNumberDisplay(nullptr, 3), platform::ArgumentError);
}

TEST_F(NumberFieldTest, CentredWidthCountsOneLetterSpacingPerCell) {
    ShortenedNumberDisplay d(atlas, 4, 123, ShortenedNumberDisplay::CENTER);
    d.setLetterSpacing(2);
    double glyph = d.cells()[0]->width();
    // Three of the four cells show a digit, and the spacing after the last digit counts too: 3 *
    // (glyph + 2), not 3 * glyph + 2 * 2.
    EXPECT_EQ(d._width(), 3 * (glyph + 2));
}

TEST_F(NumberFieldTest, OdometerPositions) {
    struct Case {
        double value;
        std::vector<double> wheels; // ones first
        double suffix;
    };
    // At 19.5 the ones wheel is halfway from 9 to 10 and takes the tens wheel along, from 1 to
    // 1.5. 12345 is shown as 12 with the suffix wheel one position further, and a negative value
    // leaves the wheels at 0.
    for (const auto& c : {Case{123, {3, 2, 1, 0, 0, 0}, 10}, Case{12345, {2, 1, 0, 0, 0, 0}, 11},
                          Case{19.5, {9.5, 1.5, 0, 0, 0, 0}, 10}, Case{-40, {0, 0, 0, 0, 0, 0}, 10}}) {
        SCOPED_TRACE(c.value);
        auto odometer = AnimatedVerticalTwistNumberDisplay::create(atlas);
        odometer->setValue(c.value);
        EXPECT_EQ(odometer->wheelPositions(), c.wheels);
        EXPECT_EQ(odometer->suffixWheel()->currentValue(), c.suffix);
    }
    EXPECT_THROW(AnimatedVerticalTwistNumberDisplay(nullptr), platform::ArgumentError);
    auto odometer = AnimatedVerticalTwistNumberDisplay::create(atlas);
    try {
        odometer->setTransition("wobble");
        FAIL();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid transiton: wobble");
    }
}

TEST_F(NumberFieldTest, ALongRollTakesLongerAndEndsOnTheValue) {
    auto odometer = AnimatedVerticalTwistNumberDisplay::create(atlas);
    odometer->animateValue(2500);
    EXPECT_DOUBLE_EQ(odometer->totalDuration(), 2.0);
    advance(1.0);
    EXPECT_TRUE(odometer->animating());
    double midway = odometer->wheelPositions()[0];
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 2500);
    // Together with the first second this makes 2.05 s, just past the 2.0 s duration, so rounding
    // in the steps cannot leave the roll unfinished.
    advance(1.05);
    EXPECT_FALSE(odometer->animating());
    // After a roll the positions are not reduced to one digit: each wheel holds the value divided
    // by its power of ten and cut, so 2500 / 1000 leaves 2 on the fourth.
    EXPECT_EQ(odometer->wheelPositions(), (std::vector<double>{2500, 250, 25, 2, 0, 0}));
    EXPECT_DOUBLE_EQ(AnimatedVerticalTwistNumberDisplay::customEase(0.5), 0.5);
    EXPECT_DOUBLE_EQ(AnimatedVerticalTwistNumberDisplay::customEase(1), 1);
}

} // namespace
