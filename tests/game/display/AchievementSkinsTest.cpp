/*
 * Checks the game's own look of the achievement tooltip, tile and pop-up: their texts, fonts,
 * pictures and margins, and when the tooltip is on the stage. The tests make a display, give it a
 * fake achievement where one is needed, and read the finished parts back. The text lookup and the
 * shared tooltip are static, so the fixture installs its own lookup and the touch test puts back
 * the tooltip class it replaces.
 */
#include "veske/display/FakeAchievement.hpp"
#include "veske/display/UiTestPackage.hpp"

#include "game/display/CustomAchDisplay.hpp"
#include "game/display/CustomAchPopUp.hpp"
#include "game/display/CustomAchRollOver.hpp"

#include <gtest/gtest.h>

using rinkmash::CustomAchDisplay;
using rinkmash::CustomAchRollOver;
using uitest::FakeAchievement;
using veske::UnlockProgress;

namespace {

class AchievementSkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ensureAssets();
        // Title and description are looked up as the achievement's ID with _T and _D added. Other
        // keys give an empty text.
        CustomAchRollOver::getString = [](const std::string& key) {
            return key == "ROOKIE_T"   ? std::string("Rookie")
                   : key == "ROOKIE_D" ? std::string("Score a goal")
                                       : "";
        };
    }
};

TEST_F(AchievementSkinsTest, TheDescriptionEndsInTheProgressAndAnUnlockedOneReadsFullyDone) {
    struct Case {
        bool unlocked;
        UnlockProgress progress;
        std::string ending;
    };
    // The percentage is rounded up, so 1 of 3 reads 34% and not 33%. Being unlocked outweighs the
    // progress: 2 of 5 would be 40% but reads 100%.
    for (const auto& c :
         {Case{false, UnlockProgress::none(), " 0%"}, Case{false, UnlockProgress::of(37, 100), " 37%"},
          Case{false, UnlockProgress::of(1, 3), " 34%"}, Case{false, UnlockProgress::full(), " 100%"},
          Case{true, UnlockProgress::of(2, 5), " 100%"}}) {
        SCOPED_TRACE(c.ending);
        auto tip = veske::DefaultAchmntRollOver::create<CustomAchRollOver>();
        tip->setAchievement(
            std::make_shared<FakeAchievement>("ROOKIE", "English", "", c.unlocked, c.progress));
        EXPECT_EQ(tip->titleTF()->text(), "Rookie");
        EXPECT_EQ(tip->descriptionTF()->text(), "Score a goal" + c.ending);
    }
}

// The bubble's rim is thick: every text of the game's tooltip keeps TEXT_MARGIN_X from both of its
// edges, a long description included.
TEST_F(AchievementSkinsTest, TheTooltipsTextsKeepClearOfTheBubblesRim) {
    auto tip = veske::DefaultAchmntRollOver::create<CustomAchRollOver>();
    tip->setAchievement(
        std::make_shared<FakeAchievement>("ROOKIE", "English", "", false, UnlockProgress::none()));
    ASSERT_TRUE(tip->background());
    const double width = tip->background()->width();
    for (const auto& field : {tip->titleTF(), tip->descriptionTF()}) {
        SCOPED_TRACE(field->text());
        // These are the bounds of the drawn text within its field, so the field's own x is added
        // below to compare with the bubble. The field's box could be wider than its letters and
        // would say nothing about the margin.
        const auto text = field->textBounds();
        EXPECT_GE(field->x() + text.x, CustomAchRollOver::TEXT_MARGIN_X);
        // The right edge gets half a unit of slack for fractions in the measured width.
        EXPECT_LE(field->x() + text.x + text.width, width - CustomAchRollOver::TEXT_MARGIN_X + 0.5);
    }
}

TEST_F(AchievementSkinsTest, TheSkinsUseTheirFontsAndPictures) {
    auto tip = veske::DefaultAchmntRollOver::create<CustomAchRollOver>();
    EXPECT_EQ(tip->titleTF()->fontName(), "Poetsen");
    EXPECT_EQ(tip->titleTF()->fontSize(), 16);
    EXPECT_EQ(tip->descriptionTF()->fontSize(), 13);
    EXPECT_EQ(tip->rewardTF()->fontSize(), 15);
    // No achievement has been set yet, so the background must come from creation itself.
    ASSERT_TRUE(tip->background()) << "the skin \"cash\" is there for the first layout";

    for (bool unlocked : {true, false}) {
        auto tile = veske::DefaultAchmntDisplay::create<CustomAchDisplay>();
        tile->setAchievement(FakeAchievement::make("ROOKIE", unlocked));
        // The tile hands out its graphic as a general display object; the texture can be read
        // after the cast to Image.
        auto image = std::dynamic_pointer_cast<platform::Image>(tile->graphic());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->texture(), uitest::tex(unlocked ? "achiev_bg1" : "achiev_bg2"));
    }

    auto popUp = std::make_shared<rinkmash::CustomAchPopUp>("Rookie", uitest::tex("achiev_bg1"));
    EXPECT_EQ(popUp->titleField()->fontName(), "Poetsen");
}

TEST_F(AchievementSkinsTest, TheGameTileShowsItsTooltipOnlyWhileTheFingerIsDown) {
    // The class is static and used by all tiles, so the old value is kept and put back at the end.
    auto saved = veske::DefaultAchmntDisplay::defaultAchRollOverClass;
    // The shared tooltip is made once and reused. One left over from earlier would still be of the
    // old class and hide the change made next.
    veske::DefaultAchmntDisplay::releaseSharedRollOver();
    veske::DefaultAchmntDisplay::defaultAchRollOverClass = [] {
        return platform::DisplayObjectPtr(veske::DefaultAchmntRollOver::create<CustomAchRollOver>());
    };
    auto stage = platform::Stage::create(720, 480);
    auto tile = veske::DefaultAchmntDisplay::create<CustomAchDisplay>();
    tile->setAchievement(FakeAchievement::make("ROOKIE"));
    tile->setPosition(300, 20);
    stage->addChild(tile);
    // The point (320, 40) lies inside the tile, whose corner is at (300, 20).
    stage->touch(0, platform::TouchInput::Phase::Down, 320, 40);
    auto tooltip = veske::DefaultAchmntDisplay::rollOverSharedInstance();
    ASSERT_TRUE(dynamic_cast<CustomAchRollOver*>(tooltip.get()));
    EXPECT_EQ(tooltip->parent(), stage.get());
    EXPECT_EQ(tooltip->y(), 20 + 40 + 2) << "a top-row tile has its tooltip below";
    stage->touch(0, platform::TouchInput::Phase::Up, 320, 40);
    // Lifting the finger takes the tooltip off the stage but does not destroy it; the shared
    // instance waits for the next touch.
    EXPECT_EQ(tooltip->parent(), nullptr);
    // Released before the old class is put back, so that a later test does not receive this test's
    // instance.
    veske::DefaultAchmntDisplay::releaseSharedRollOver();
    veske::DefaultAchmntDisplay::defaultAchRollOverClass = saved;
}

} // namespace
