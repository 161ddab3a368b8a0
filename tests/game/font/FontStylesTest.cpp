/*
 * Checks the ready-made text styles and the glow filter lists they share. The fixture installs a
 * fixed fallback font and a text scale of 1.2, then each table row makes one style and compares
 * its font name, rendered size, colour and filters. A second table looks inside the filter lists
 * themselves and needs no font set-up.
 */
#include "game/font/FontManager.hpp"
#include "game/font/FontPresets.hpp"
#include "platform/display/DisplayTestSupport.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/GlowFilter.hpp"

#include <gtest/gtest.h>

#include <functional>

using rinkmash::FontManager;
using rinkmash::FontPresets;

namespace {

class FontStylesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Fonts::setFallback(std::make_shared<platform::test::FixedFont>());
        // The scale is static and outlives the fixture, so TearDown sets it back to 1; otherwise
        // later tests in the same process would see enlarged text.
        veske::AFontManager::_TEXT_SCALE = 1.2;
        fonts = veske::AFontManager::create<FontManager>();
    }
    void TearDown() override {
        fonts.reset();
        veske::AFontManager::_TEXT_SCALE = 1;
    }
    std::unique_ptr<FontManager> fonts;
};

TEST_F(FontStylesTest, StylesGiveTheirFontSizeColourAndSharedFilterList) {
    struct Case {
        std::string name;
        std::function<veske::RTextFieldPtr()> make;
        // Size after scaling, with the fraction dropped: 24 * 1.2 = 28.8 gives 28, and 36 * 1.2 =
        // 43.2 gives 43.
        int renderSize;
        std::uint32_t color;
        // Compared as a pointer, so a style must hand out the preset's own list; null means the
        // field carries no filters.
        veske::FilterListPtr filters;
    };
    const std::vector<Case> cases = {
        {"classic", [] { return FontManager::_getFontStyleClassic(); }, 28, 0xFFFFFF,
         FontPresets::filterStandardGlow()},
        {"classic lock message without filters",
         [] { return FontManager::_getFontStyleClassic(24, 0xFE3A3B, false); }, 28, 0xFE3A3B, nullptr},
        {"large white", [] { return FontManager::_getFontStyleLargeWhite(); }, 28, 0xFFFFFF,
         FontPresets::filterStrongGlow()},
        {"large white, black at 36", [] { return FontManager::_getFontStyleLargeWhite(36, 0); }, 43, 0,
         FontPresets::filterStrongGlow()},
        {"medium white", [] { return FontManager::_getFontStyleMediumWhite(); }, 24, 0xFFFFFF,
         FontPresets::filterStrongGlow()},
        {"huge gold", [] { return FontManager::_getFontStyleHugeGold(); }, 43, 0xFDC904,
         FontPresets::filterStrongGlow()},
        {"huge gold, custom filter left out", [] { return FontManager::_getFontStyleHugeGoldCustomFilter(); },
         43, 0xFDC904, nullptr},
        {"shop bonus", [] { return FontManager::_getFontStyleShopBonus(); }, 15, 0, nullptr},
        {"team name", [] { return FontManager::_getFontTeamNameBlack(); }, 26, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = c.make();
        EXPECT_EQ(field->fontName(), "poetsen_one");
        EXPECT_EQ(field->renderSize(), c.renderSize);
        EXPECT_EQ(field->_colorValue, c.color);
        EXPECT_EQ(field->filters(), c.filters);
    }
}

TEST(FontPresetsTest, FilterListsAreBuiltOnceWithTheirGlows) {
    // Two calls must return the same list, not two equal ones.
    EXPECT_EQ(FontPresets::filterStrongGlow(), FontPresets::filterStrongGlow());
    struct Case {
        veske::FilterListPtr list;
        double blur, strength;
        int quality;
        std::size_t count;
    };
    for (const auto& c : {Case{FontPresets::filterStandardGlow(), 2, 4, 2, 1},
                          Case{FontPresets::filterStrongGlow(), 2, 10, 3, 1},
                          Case{FontPresets::filterShadowStrongGlow(), 5, 10, 1, 2}}) {
        // A wrong count ends the test here, before front() could be called on an empty list.
        ASSERT_EQ(c.list->size(), c.count);
        // Just the first filter is examined, so the glow has to come first in the two-entry shadow
        // list. A filter of another type makes the cast null.
        auto* glow = dynamic_cast<platform::GlowFilter*>(c.list->front().get());
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->color, 0u);
        EXPECT_EQ(glow->alpha, 1);
        EXPECT_EQ(glow->blurX, c.blur);
        EXPECT_EQ(glow->blurY, c.blur);
        EXPECT_EQ(glow->strength, c.strength);
        EXPECT_EQ(glow->quality, c.quality);
    }
}

} // namespace
