#include "platform/display/Bitmap.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextEngine.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TextMarkup.hpp"
#include "platform/display/TtfFont.hpp"
#include "platform/error/Error.hpp"

#include "DisplayTestSupport.hpp"

#include <filesystem>
#include <fstream>

using namespace platform;
using platform::test::FixedFont;

namespace {

class FixedFonts : public ::testing::Test {
protected:
    void SetUp() override {
        // "Fixed": 10 pixels a character at size 10, no Cyrillic; the fallback: 20 pixels, everything.
        Fonts::registerSource("Fixed", std::make_shared<FixedFont>(10, 0x400));
        Fonts::setFallback(std::make_shared<FixedFont>(20));
    }
    void TearDown() override {
        Fonts::unregister("Fixed");
        Fonts::setFallback(nullptr); // back to DejaVu on next use
    }
    static TextFormat fmt(HAlign a = HAlign::Left, double leading = 0) {
        TextFormat f;
        f.font = "Fixed";
        f.size = 10;
        f.align = a;
        f.leading = leading;
        return f;
    }
    static std::vector<double> lineX(const TextLayout& l) {
        std::vector<double> v;
        for (auto& ln : l.lines) {
            v.push_back(ln.x);
        }
        return v;
    }
    static std::vector<double> lineW(const TextLayout& l) {
        std::vector<double> v;
        for (auto& ln : l.lines) {
            v.push_back(ln.width);
        }
        return v;
    }
};

} // namespace

TEST_F(FixedFonts, WordWrapAndAlignment) {
    struct Case {
        const char* text;
        double width;
        HAlign align;
        std::vector<double> widths;
        std::vector<double> xs;
    } cases[] = {
        {"aaa bb cccc", 65, HAlign::Left, {60, 40}, {0, 0}},
        {"aaa bb cccc", 65, HAlign::Center, {60, 40}, {2.5, 12.5}},
        {"aaa bb cccc", 65, HAlign::Right, {60, 40}, {5, 25}},
        {"abcdefghij", 35, HAlign::Left, {30, 30, 30, 10}, {0, 0, 0, 0}}, // a word wider than the box
        {"ab   cd", 25, HAlign::Right, {20, 20}, {5, 5}},                 // spaces at the break vanish
        {"a\n\nb", 0, HAlign::Left, {10, 0, 10}, {0, 0, 0}},             // breaks, an empty line
        {"one two", 0, HAlign::Center, {70}, {0}},                        // no width: no wrapping
    };
    for (const auto& c : cases) {
        LayoutOptions o;
        o.width = c.width;
        TextLayout l = TextEngine::layout(c.text, fmt(c.align), o);
        EXPECT_EQ(lineW(l), c.widths) << c.text;
        EXPECT_EQ(lineX(l), c.xs) << c.text;
    }
    LayoutOptions single;
    single.multiline = false;
    EXPECT_EQ(TextEngine::layout("a\nb", fmt(), single).lines.size(), 1u);
}

TEST_F(FixedFonts, LineMetricsLeadingAndGlyphPositions) {
    LayoutOptions o;
    o.width = 30;
    TextLayout l = TextEngine::layout("ab cd", fmt(HAlign::Left, 3), o);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(l.lines[1].y, 13);       // 8 + 2, then 3 of leading
    EXPECT_DOUBLE_EQ(l.textHeight, 23);
    EXPECT_DOUBLE_EQ(l.glyphs[2].baseline, 21); // "c": second line's baseline
    EXPECT_DOUBLE_EQ(l.glyphs[3].x, 10);
    // Letter spacing widens every character.
    TextFormat spaced = fmt();
    spaced.letterSpacing = 2;
    EXPECT_DOUBLE_EQ(TextEngine::layout("abc", spaced).textWidth, 36);
}

TEST_F(FixedFonts, MissingCharactersComeFromTheFallback) {
    TextLayout l = TextEngine::layout("aЖa", fmt());
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_NE(l.glyphs[1].face, l.glyphs[0].face);
    EXPECT_DOUBLE_EQ(l.textWidth, 40);
    // An unknown font name uses the fallback for everything.
    TextFormat unknown = fmt();
    unknown.font = "NoSuchFont";
    EXPECT_DOUBLE_EQ(TextEngine::layout("ab", unknown).textWidth, 40);
}

// A registered font whose file no longer opens (damaged after it was registered) draws in the
// fallback face instead of stopping the text that uses it.
TEST_F(FixedFonts, AFontThatWillNotOpenDrawsInTheFallback) {
    struct Broken : FontSource {
        std::shared_ptr<FontFace> open(int, bool) override {
            throw IOError("Cannot open font broken.ttf", 2032);
        }
    };
    Fonts::registerSource("Broken", std::make_shared<Broken>());
    EXPECT_EQ(Fonts::face("Broken", 20, false), Fonts::fallback(20, false));
    TextFormat broken = fmt();
    broken.font = "Broken";
    EXPECT_DOUBLE_EQ(TextEngine::layout("ab", broken).textWidth, 40);
    Fonts::unregister("Broken");
}

TEST(TextMarkup, SubsetAndLiteralFallback) {
    TextFormat base;
    base.size = 10;
    base.color = 0x111111;
    auto runs = TextMarkup::parse("<font size='20' color='#ff0000'>A<b>B</b></font>C<br/>&lt;x&gt;&#x41;<i>y</i>&bogus;",
                                  base, true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, U"A");
    EXPECT_EQ(runs[0].size, 20);
    EXPECT_EQ(runs[0].color, 0xFF0000u);
    EXPECT_EQ(runs[1].text, U"B");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].size, 20);
    EXPECT_EQ(runs[2].text, U"C\n<x>A<i>y</i>&bogus;"); // unknown markup stays as written
    EXPECT_EQ(runs[2].color, 0x111111u);
    // Malformed attributes and plain text mode leave the characters alone.
    EXPECT_EQ(TextMarkup::parse("<font size=20>x", base, true)[0].text, U"<font size=20>x");
    EXPECT_EQ(TextMarkup::parse("<b>x</b>", base, false)[0].text, U"<b>x</b>");
    EXPECT_EQ(TextMarkup::decodeUtf8("k\xC5\xAF\xC5\x88\xFF"), U"kůň\uFFFD");
}

TEST_F(FixedFonts, TextFieldAutoScaleAutoSizeAndBounds) {
    TextField shrink(50, 20, "abcdefghij", fmt());
    shrink.setWordWrap(false);
    shrink.setAutoScale(true);
    EXPECT_DOUBLE_EQ(shrink.effectiveFontSize(), 5);
    EXPECT_DOUBLE_EQ(shrink.width(), 50); // the box stays

    TextField grow(50, 10, "aaaa bbbb cccc", fmt());
    grow.setAutoSize(TextField::AutoSize::Vertical);
    EXPECT_DOUBLE_EQ(grow.height(), 30);
    grow.setAutoSize(TextField::AutoSize::Horizontal);
    EXPECT_DOUBLE_EQ(grow.width(), 140);
    EXPECT_DOUBLE_EQ(grow.height(), 10);

    TextFormat centred = fmt(HAlign::Center);
    centred.verticalAlign = VAlign::Center;
    TextField box(100, 50, "abcd", centred);
    EXPECT_EQ(box.textBounds(), (Rectangle{30, 20, 40, 10}));
    EXPECT_FALSE(box.touchable());
    centred.verticalAlign = VAlign::Bottom;
    box.setFormat(centred);
    EXPECT_DOUBLE_EQ(box.textBounds().y, 40);
}

TEST_F(FixedFonts, TextFieldDrawsAtTheContentScaleWithFilterRoom) {
    auto stage = Stage::create(100, 100);
    stage->setViewPort({0, 0, 200, 200});
    auto tf = std::make_shared<TextField>(100, 20, "ab", fmt());
    stage->addChild(tf);
    NullRenderer r(200, 200);
    stage->renderFrame(r);
    auto tex = tf->texture();
    ASSERT_TRUE(tex);
    EXPECT_DOUBLE_EQ(tex->scale(), 2);
    // Two 20-pixel glyphs at double size, plus the gutter.
    EXPECT_NEAR(tex->root()->pixelWidth(), 44, 1);
    auto plain = tex->root()->pixelWidth();
    tf->addFilter(std::make_shared<GlowFilter>(0x000000, 1, 4, 4, 2, 2));
    stage->renderFrame(r);
    EXPECT_GT(tf->texture()->root()->pixelWidth(), plain);
    // A new text frees the old picture.
    auto old = tf->texture();
    tf->setText("xyz");
    EXPECT_TRUE(old->disposed());
}

TEST(TtfText, DiacriticsAndSecondScriptsDrawFromRealFonts) {
    std::string bebas = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = 24;
    f.color = 0x202020;
    TextLayout l = TextEngine::layout("Příliš žluťoučký kůň", f);
    EXPECT_GT(l.textWidth, 150);
    Bitmap b(int(l.textWidth) + 4, int(l.textHeight) + 4);
    TextEngine::draw(l, b, 2, 2);
    int ink = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            ink += (b.getPixel(x, y) >> 24) > 128;
        }
    }
    EXPECT_GT(ink, 300);
    // Háčky sit above the cap height: something is drawn in the top rows (Ř / ž / ť).
    int top = 0;
    for (int x = 0; x < b.width(); ++x) {
        top += (b.getPixel(x, 3) >> 24) > 0;
    }
    EXPECT_GT(top, 0);
    if (std::filesystem::exists(bebas)) {
        Fonts::registerFont("Bebas", bebas);
        TextFormat bf;
        bf.font = "Bebas";
        bf.size = 24;
        // Bebas Neue has Latin and Cyrillic but no Greek: Ω comes from DejaVu.
        TextLayout mixed = TextEngine::layout("AЖΩ", bf);
        ASSERT_EQ(mixed.glyphs.size(), 3u);
        EXPECT_EQ(mixed.glyphs[0].face, mixed.glyphs[1].face);
        EXPECT_NE(mixed.glyphs[0].face, mixed.glyphs[2].face);
        EXPECT_NE(mixed.glyphs[2].face->glyph(U'Ω'), nullptr);
        Fonts::unregister("Bebas");
    }
}

namespace {

// A face reads its glyphs from the file as it was read once, not from the file on the device:
// every size shares that one copy, and a glyph first met mid-match costs no file access.
TEST(TtfText, FacesDrawFromTheFileReadOnceEvenWhenItIsGoneFromTheDevice) {
    const std::filesystem::path original = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(std::filesystem::exists(original));
    const auto copy = std::filesystem::temp_directory_path() / "rinkmash-face-test.ttf";
    std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing);
    TtfFont font(copy.string());
    auto small = font.open(12, false);
    std::filesystem::remove(copy);
    auto large = font.open(40, false);
    ASSERT_NE(small->glyph(U'Ж'), nullptr);
    ASSERT_NE(large->glyph(U'Ж'), nullptr);
    EXPECT_GT(large->glyph(U'Ж')->height, small->glyph(U'Ж')->height);
}

} // namespace
