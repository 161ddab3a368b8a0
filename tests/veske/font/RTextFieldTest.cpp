/*
 * Checks how text fields draw, measure and share their textures, and how the font manager that
 * creates them behaves. A field takes its texture from the text field manager, which keys textures
 * by a name made from what affects the pixels and counts their users. Only one font manager may
 * exist at a time, so the fixture creates it for each test and destroys it afterwards.
 */
#include "platform/display/DisplayTestSupport.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/error/Error.hpp"
#include "veske/font/AFontManager.hpp"
#include "veske/font/textField/RegExpHelper.hpp"
#include "veske/font/textField/TextFieldManager.hpp"

#include <gtest/gtest.h>

using veske::AFontManager;
using veske::RTextFieldPtr;

namespace {

// Fixed metrics: a glyph of size s is s wide, and a line s high.
class RTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Fonts::setFallback(std::make_shared<platform::test::FixedFont>());
        AFontManager::_TEXT_SCALE = 1.2;
        fonts = AFontManager::create();
    }
    void TearDown() override {
        // The manager has to go here, or the next create() would throw because an instance exists.
        // The text scale is static and would otherwise carry over into later tests.
        fonts.reset();
        AFontManager::_TEXT_SCALE = 1;
    }
    static RTextFieldPtr field(int size = 24, std::uint32_t color = 0xFFFFFF,
                               veske::FilterListPtr filters = nullptr) {
        return AFontManager::_getFont("poetsen_one", size, color, std::move(filters));
    }
    static veske::TextFieldManager& manager() { return *AFontManager::textFieldManager(); }

    std::unique_ptr<AFontManager> fonts;
};

TEST_F(RTextFieldTest, FieldsThatDrawAlikeShareOneTextureFreedWithItsLastUser) {
    auto a = field();
    auto b = field();
    a->_setText("OK");
    b->_setText("OK");
    ASSERT_TRUE(a->shownTexture());
    EXPECT_EQ(a->shownTexture(), b->shownTexture());
    EXPECT_EQ(manager().numTextures(), 1u);
    // This local reference keeps the texture object alive, so that it can still be asked whether
    // it is disposed after both fields have let go.
    auto shared = a->shownTexture();
    a->dispose();
    EXPECT_FALSE(shared->disposed());
    EXPECT_EQ(b->shownTexture(), shared);
    b->dispose();
    EXPECT_TRUE(shared->disposed());
    EXPECT_EQ(manager().numTextures(), 0u);
}

TEST_F(RTextFieldTest, WhatATextChangeReleasesDependsOnDisposeWhenSetText) {
    for (bool release : {true, false}) {
        SCOPED_TRACE(release);
        auto f = field();
        f->_disposeWhenSetText = release;
        f->_setText("A");
        auto first = f->shownTexture();
        f->_setText("B");
        EXPECT_EQ(first->disposed(), release);
        // With the flag set, the texture of A is freed as B is drawn and one remains; without it,
        // A stays beside B.
        EXPECT_EQ(manager().numTextures(), release ? 1u : 2u);
        f->dispose();
        // The next round expects an exact texture count, so it has to start from an empty manager.
        manager()._dispose();
    }
}

TEST_F(RTextFieldTest, WhichSettingChangesDrawAgain) {
    auto f = field();
    int redraws = 0;
    f->_signalRedrawFont().add([&] { ++redraws; });
    f->_setText("Hi");
    auto drawn = f->shownTexture();
    // Copied as a string, because the field's name changes with the later redraws while the
    // comparisons need the old one.
    auto key = *f->textureName();
    f->_setText("Hi");
    // The signal fires for each call, the repeated text included, but the field is still counted
    // as one user of the texture.
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(manager().numUsers(key), 1u) << "the same text twice draws once";
    f->_alignC();
    EXPECT_EQ(*f->textureName(), key) << "the alignment alone draws nothing";
    f->_setColorRedraw(0xFF0000);
    EXPECT_NE(f->shownTexture(), drawn);
    EXPECT_EQ(f->_colorRedraw(), 0xFF0000u);
    f->_setFontSize(40);
    // This setter takes the size in render pixels: 40 + 10 = 50. Multiplied by the text scale
    // first, it would be 48 + 10 = 58.
    EXPECT_EQ(f->nativeHeight(), 50) << "a size change reaches the drawing";
}

TEST_F(RTextFieldTest, SizesScaleByTheTextScaleAndTheTextureIsTheTextPlusTen) {
    auto f = field(24);
    // 24 * 1.2 = 28.8, cut to a whole 28.
    EXPECT_EQ(f->renderSize(), 28);
    f->_setText("OK");
    EXPECT_EQ(f->shownTexture()->width(), 2 * 28 + 10);
    EXPECT_EQ(f->shownTexture()->height(), 28 + 10);
    // Measured from outside, the field is divided by the text scale again: 66 texture pixels read
    // as 55, and the logical scale stays 1.
    EXPECT_NEAR(f->width(), 66 / 1.2, 1e-9);
    EXPECT_EQ(f->_width(), 55);
    EXPECT_NEAR(f->logicalScaleX(), 1, 1e-12);
    f->_setText("");
    // An empty text is stored as a single space.
    EXPECT_EQ(*f->_getText(), " ");
}

TEST_F(RTextFieldTest, VerticalCentringInAFixedHeight) {
    auto f = field(25); // 30 render pixels: a native height of 40
    f->_setText("X");
    ASSERT_EQ(f->nativeHeight(), 40);
    f->_setHeight(100);
    f->_alignVC();
    // The text is 40 / 1.2 = 33.3 high in logical units, so half of the remaining 66.7 gives 33
    // once cut to whole pixels.
    EXPECT_EQ(f->verticalShift(), 33);
    f->setLogicalY(10.7);
    // The logical position is cut as well, from 10.7 to 10, and the shift is added on top.
    // Aligning to the top removes the shift and leaves 10.
    EXPECT_EQ(f->y(), 10 + 33);
    f->_alignVT();
    EXPECT_EQ(f->y(), 10);
}

TEST_F(RTextFieldTest, HtmlFontSizesInSingleQuotesAreScaledOnceAtEveryDrawing) {
    auto f = field();
    f->_setText("<font size='20'>Hi</font>");
    EXPECT_EQ(f->laidOutHtml(), "<font size='24'>Hi</font>");
    // Each drawing scales the stored source text, not the previous result. Scaling 24 a second
    // time would give 28.
    f->_setColorRedraw(0x00FF00);
    EXPECT_EQ(f->laidOutHtml(), "<font size='24'>Hi</font>");
    EXPECT_EQ(*f->_getText(), "<font size='20'>Hi</font>");
    // Sizes in double quotes are passed through as they are.
    f->_setText("<font size=\"20\">Hi</font>");
    EXPECT_EQ(f->laidOutHtml(), "<font size=\"20\">Hi</font>");
    // Tag and attribute match in either case, other attributes may come first, and a tag left open
    // is scaled too: 10 becomes 12 and 5 becomes 6.
    EXPECT_EQ(
        veske::RegExpHelper::_resizeFontSizeInHtml("<FONT color='#fff' SIZE='10'>a</FONT><font size='5'>b"),
        "<FONT color='#fff' SIZE='12'>a</FONT><font size='6'>b");
}

TEST_F(RTextFieldTest, EveryInputThatChangesThePixelsKeepsTexturesApart) {
    auto glow =
        std::make_shared<veske::FilterList>(1, std::make_shared<platform::GlowFilter>(0, 1, 2, 2, 4, 2));
    auto strong =
        std::make_shared<veske::FilterList>(1, std::make_shared<platform::GlowFilter>(0, 1, 2, 2, 10, 3));
    auto plain = field(24);
    plain->_setText("Go");
    auto variants = std::vector<RTextFieldPtr>{field(24, 0xFFFFFF, glow), field(24, 0xFFFFFF, strong),
                                               field(24), field(24), field(24)};
    // The last three variants start out like the plain field and get one changed setting each. It
    // is set before the text, so that the first drawing already uses it.
    variants[2]->_setWidth(200);
    variants[3]->_leftOffset = 4;
    variants[4]->_setLetterSpacing(2);
    for (auto& v : variants) {
        v->_setText("Go");
        EXPECT_NE(v->shownTexture(), plain->shownTexture()) << *v->textureName();
    }
    auto sameGlow = field(24, 0xFFFFFF, glow);
    sameGlow->_setText("Go");
    EXPECT_EQ(sameGlow->shownTexture(), variants[0]->shownTexture());
    // This field is created with the same list object as the earlier ones, so its drop shadow has
    // to go into a list of its own.
    auto own = field(24, 0xFFFFFF, glow);
    own->_addDropShadow();
    EXPECT_EQ(glow->size(), 1u) << "adding a filter never changes a style's shared list";
}

TEST_F(RTextFieldTest, TheManagerForgetsDisposedFieldsAndDisposesTheRestOnce) {
    auto a = field();
    auto b = field();
    a->_setText("a");
    b->_setText("b");
    EXPECT_EQ(manager().numTextFields(), 2u);
    a->dispose();
    EXPECT_EQ(manager().numTextFields(), 1u);
    {
        // Leaves scope without being disposed. The count falls back to 1, so the manager does not
        // keep a field alive by listing it.
        auto gone = field();
        gone->_setText("c");
    }
    EXPECT_EQ(manager().numTextFields(), 1u);
    manager()._dispose();
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(manager().numTextures(), 0u);
}

TEST_F(RTextFieldTest, AFieldWithoutManagerRefusesToDraw) {
    veske::RTextField lonely("poetsen_one", 12);
    try {
        lonely._setText("x");
        FAIL();
    } catch (const platform::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "Don't use RTextField directly! Use TextFieldManager.createNewTextField()");
    }
}

TEST(AFontManagerTest, OneManagerAtATime) {
    auto message = [](auto fn) {
        try {
            fn();
        } catch (const platform::Error& e) {
            return e.message();
        }
        // Built as a std::string because a lambda with a deduced return type needs the same type
        // in each return.
        return std::string("no error");
    };
    // Both refusals are checked before create(), as they depend on no instance being left over
    // from an earlier test.
    EXPECT_EQ(message([] { AFontManager::getInstance(); }),
              "Instance of AFontManager not yet created. Instantiate custom FontManager first!");
    EXPECT_EQ(message([] { AFontManager::_getFont("x"); }),
              "AFontManager not initialized. Cannot use _getFont without initialization.");
    auto first = AFontManager::create();
    EXPECT_EQ(message([] { AFontManager::create(); }),
              "Instance of AFontManager already exists. Use AFontManager.getInstance() to access it.");
    EXPECT_EQ(&AFontManager::getInstance(), first.get());
    EXPECT_NE(AFontManager::numberFieldManager(), nullptr);
}

} // namespace
