/*
 * Checks the achievement tile, its hover tooltip, the timed pop-up, the achievements window and
 * two image helpers by driving them on a 720 x 480 stage and reading back positions, sizes and
 * visibility. The base fixture makes a new stage for each test and drops the tooltip that tiles
 * share, so one test's tooltip cannot turn up in the next. The window fixture adds a replacement
 * tile factory, which has to be in place before a window is built and is put back afterwards.
 * Input arrives as stage touches and time passes through uitest::advance, so results can be
 * asserted straight after each call.
 */
#include "veske/display/FakeAchievement.hpp"
#include "veske/display/UiTestPackage.hpp"

#include "platform/display/Quad.hpp"
#include "veske/display/AdvancedImage.hpp"
#include "veske/display/ClippedImage.hpp"
#include "veske/display/achievement/DefaultAchmntDisplay.hpp"
#include "veske/display/achievement/DefaultAchmntPopUp.hpp"
#include "veske/display/achievement/DefaultAchmntRollOver.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/window/AWindowOwner.hpp"
#include "veske/window/achievement/DefaultAchmntWindow.hpp"

#include <gtest/gtest.h>

using platform::TouchInput;
using uitest::FakeAchievement;
using veske::DefaultAchmntDisplay;
using veske::DefaultAchmntPopUp;
using veske::DefaultAchmntRollOver;
using veske::DefaultAchmntWindow;

namespace {

using Phase = TouchInput::Phase;

class AchievementViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ensureAssets();
        stage = platform::Stage::create(720, 480);
    }
    // The shared tooltip is held in static state and so outlives the stage of the test that showed
    // it. Without this release the next test could start with a tooltip that still carries the
    // previous achievement.
    void TearDown() override { DefaultAchmntDisplay::releaseSharedRollOver(); }

    platform::StagePtr stage;
};

TEST_F(AchievementViewsTest, TooltipPlacement) {
    // A 40 x 40 tile and a 124 x 60 tooltip on a 720-wide stage.
    struct Case {
        std::string name;
        double tileX, tileY;
        platform::Point offset;
    };
    // Offsets are relative to the tile, not the stage. Centring gives 20 - 62 = -42, and above
    // gives -(60 + 2) = -62. With the tile at y = 30 the top would land at -32, so the tooltip
    // flips below. At x = 690 a centred tooltip would end at 772, so its left edge moves to 690 -
    // 94 = 596 and its right edge to 720. At x = 10 it would start at -32, and an offset of 10
    // starts it at 20 instead.
    const std::vector<Case> cases = {
        {"centred above", 300, 200, {20 - 62, -(60 + 2)}},
        {"top row: below, 2 under the tile", 300, 30, {20 - 62, 40 + 2}},
        {"far right: flush with the stage's right edge", 690, 200, {720 - 690 - 124, -62}},
        {"far left: half a tile from the stage's left edge", 10, 200, {20 - 10, -62}},
    };
    auto tooltip = std::make_shared<platform::Quad>(124, 60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = std::make_shared<platform::Quad>(40, 40);
        tile->setPosition(c.tileX, c.tileY);
        // The tile has to be on the stage, because the offset depends on where it stands there,
        // and not only on the two sizes.
        stage->addChild(tile);
        EXPECT_EQ(DefaultAchmntDisplay::getCorrectPositionOffset(*tile, *tooltip, 720), c.offset);
        tile->removeFromParent();
    }
}

TEST_F(AchievementViewsTest, TheEngineTileIsAGreenOrRedDiscAndAHoverShowsTheSharedTooltip) {
    for (bool unlocked : {true, false}) {
        auto tile = DefaultAchmntDisplay::create();
        tile->setAchievement(FakeAchievement::make("ROOKIE", unlocked));
        auto image = std::dynamic_pointer_cast<platform::Image>(tile->graphic());
        ASSERT_TRUE(image);
        EXPECT_EQ(tile->width(), 20);
        EXPECT_EQ(tile->height(), 20);
        // The graphic is drawn into a bitmap, so the colour is read from the pixel at the centre
        // of the 20 x 20 tile, well away from the disc's edge. Values are ARGB: opaque green when
        // unlocked, opaque red when locked.
        const auto* pixels = image->texture()->root()->bitmap();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->getPixel(10, 10), unlocked ? 0xFF008000u : 0xFFFF0000u);
    }

    auto grid = std::make_shared<platform::Sprite>();
    stage->addChild(grid);
    auto tile = DefaultAchmntDisplay::create();
    tile->setAchievement(FakeAchievement::make("ROOKIE"));
    tile->setPosition(300, 200);
    grid->addChild(tile);
    // A second tile added after the hovered one makes the depth check mean something. The tooltip
    // must come last, at index 2, and not merely right after its own tile.
    auto other = DefaultAchmntDisplay::create();
    other->setPosition(400, 200);
    grid->addChild(other);
    stage->touch(0, Phase::Hover, 310, 210);
    auto tooltip = DefaultAchmntDisplay::rollOverSharedInstance();
    EXPECT_EQ(tooltip->parent(), grid.get());
    EXPECT_EQ(grid->getChildIndex(tooltip.get()), grid->numChildren() - 1) << "above every tile";
    EXPECT_TRUE(tooltip->visible());
    auto* view = dynamic_cast<DefaultAchmntRollOver*>(tooltip.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleTF()->text(), "ROOKIE title");
    // Moving off the tile has to detach the tooltip as well as hide it, since the same instance
    // joins the parent of whichever tile is hovered next.
    stage->touch(0, Phase::Hover, 600, 400);
    EXPECT_FALSE(tooltip->visible());
    EXPECT_EQ(tooltip->parent(), nullptr);
    tile->dispose();
    EXPECT_FALSE(tooltip->disposed()) << "the shared tooltip is nobody's to dispose";
}

// The same tooltip is laid out twice, first without and then with the reward line, so the second
// pass also proves that resetGraphic recomputes the height instead of keeping the earlier one.
TEST_F(AchievementViewsTest, TheTooltipEndsBelowItsLastShownLine) {
    auto tip = DefaultAchmntRollOver::create();
    tip->setBackground(veske::AAssets::getScale9Image("cash"));
    tip->setAchievement(FakeAchievement::make("ROOKIE"));
    for (bool reward : {false, true}) {
        SCOPED_TRACE(reward);
        // Setting the flag is followed by resetGraphic, which does the layout; the positions below
        // are read only after that call.
        tip->showReward = reward;
        tip->resetGraphic();
        const auto& desc = *tip->descriptionTF();
        EXPECT_EQ(desc.x(), 5);
        EXPECT_EQ(desc.boxWidth(), 114);
        EXPECT_EQ(desc.y(), 5 + tip->titleTF()->textBounds().height + 5);
        EXPECT_EQ(tip->rewardLabelTF()->visible(), reward);
        EXPECT_EQ(tip->rewardTF()->visible(), reward);
        // The last visible line decides the height: the reward label when it is shown, otherwise
        // the description. A 5-point margin follows it, and across the width 5 + 114 + 5 gives the
        // fixed 124.
        double end = reward ? tip->rewardLabelTF()->y() + tip->rewardLabelTF()->boxHeight()
                            : desc.y() + desc.boxHeight();
        EXPECT_EQ(tip->background()->imageHeight(), end + 5);
        EXPECT_EQ(tip->background()->imageWidth(), 124);
    }
}

// Two pop-ups overlap in time to show that each runs its own four-second clock. The first is shown
// at 0 s and the second at 1 s, so the first must be gone by 4.1 s while the second is only 3.1 s
// old.
TEST_F(AchievementViewsTest, APopUpSlidesInWaitsSlidesOutAndLeavesAfterFourSeconds) {
    auto first = std::make_shared<DefaultAchmntPopUp>("Rookie");
    DefaultAchmntPopUp::show(first, *stage);
    // The pop-up itself is placed 130 points left of the stage, and the slide moves its content
    // from 0 to 130, which brings it level with the stage's left edge.
    EXPECT_EQ(first->x(), -130);
    EXPECT_EQ(first->y(), 32);
    EXPECT_EQ(first->titleField()->y(), 5) << "no icon";
    EXPECT_EQ(first->background()->imageHeight(), first->titleField()->textBounds().height + 10);
    EXPECT_EQ(first->background()->y(), 2);

    // Halfway through the one-second slide the content should be near half of 130. The tolerance
    // of 3 allows for time being advanced in steps.
    uitest::advance(0.5);
    EXPECT_NEAR(first->content()->x(), 65, 3);
    uitest::advance(0.5);
    auto second = std::make_shared<DefaultAchmntPopUp>("Veteran", uitest::tex("achiev_bg1"));
    DefaultAchmntPopUp::show(second, *stage);
    EXPECT_EQ(second->titleField()->y(), 45) << "under the 40-point icon";
    uitest::advance(2.0);
    EXPECT_NEAR(first->content()->x(), 130, 1e-9) << "waiting";
    uitest::advance(1.1);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(second->parent(), stage.get()) << "each on its own timing";
    // The clock now stands at 5.1 s, so the second pop-up is 4.1 s old. The extra tenth puts the
    // check just past the end of the animation rather than right on it.
    uitest::advance(1.0);
    EXPECT_TRUE(second->disposed());
}

// A tile whose picture is a 40 x 40 image.
class SquareTile : public DefaultAchmntDisplay {
public:
    using DefaultAchmntDisplay::DefaultAchmntDisplay;

protected:
    void resetDisplay() override { setGraphic(std::make_shared<platform::Image>(uitest::tex("achiev_bg1"))); }
};

// A minimal window owner that records the id of each game event reaching it. It keeps only a
// reference to the layer, so the layer must outlive it.
class Owner : public veske::AWindowOwner {
public:
    explicit Owner(platform::DisplayObjectContainer& layer) : _layer(layer) {}
    void processGameEvent(const std::string& id, bool, const platform::Value&) override {
        events.push_back(id);
    }
    std::vector<std::string> events;

protected:
    platform::DisplayObjectContainer* windowLayer() const override { return &_layer; }

private:
    platform::DisplayObjectContainer& _layer;
};

class AchievementWindowTest : public AchievementViewsTest {
protected:
    // The tile factory is a static shared by all windows, so the old one is saved before it is
    // replaced. Square tiles of a known 40 x 40 size make the layout numbers predictable.
    void SetUp() override {
        AchievementViewsTest::SetUp();
        saved = DefaultAchmntWindow::defaultAchDisplayClass;
        DefaultAchmntWindow::defaultAchDisplayClass = [] {
            return DefaultAchmntDisplay::create<SquareTile>();
        };
    }
    void TearDown() override {
        // Putting the factory back keeps later tests from getting square tiles.
        DefaultAchmntWindow::defaultAchDisplayClass = saved;
        AchievementViewsTest::TearDown();
    }
    // Both animation times are zeroed before the window joins the stage, so its final layout can
    // be read at once. Passing no list is a different case from passing an empty one.
    std::shared_ptr<DefaultAchmntWindow> open(std::optional<DefaultAchmntWindow::AchievementList> list) {
        auto w = std::make_shared<DefaultAchmntWindow>(std::move(list));
        w->animationIn = 0;
        w->animationOut = 0;
        w->setBackground(veske::AAssets::getScale9Image("cash"));
        stage->addChild(w);
        return w;
    }
    // Ids run from A0 upwards, and those with an even number are unlocked.
    static DefaultAchmntWindow::AchievementList achievements(int n) {
        DefaultAchmntWindow::AchievementList list;
        for (int i = 0; i < n; ++i) {
            list.push_back(FakeAchievement::make("A" + std::to_string(i), i % 2 == 0));
        }
        return list;
    }
    DefaultAchmntWindow::DisplayFactory saved;
};

TEST_F(AchievementWindowTest, LayoutTable) {
    struct Case {
        std::string name;
        std::optional<DefaultAchmntWindow::AchievementList> list;
        std::vector<platform::Point> tiles; // a few by index: 0, 4, 5, 10
        double titleY, titleWidth, backgroundHeight;
    };
    // Tiles are 40 wide with gaps of 5, inside margins of 10. Three take 3 * 40 + 2 * 5 = 130 of
    // the minimum 150 x 100 area, so the first sits at 10 + (150 - 130) / 2 = 20 across and 10 +
    // (100 - 40) / 2 = 40 down. Eleven need three rows, 3 * 40 + 2 * 5 = 130 high, which puts the
    // title at 10 + 130 + 5 = 145 and the background's end at 145 + 25 + 10 = 180.
    const std::vector<Case> cases = {
        {"no list: the minimum area", std::nullopt, {}, 115, 120, 150},
        {"three tiles centred in the minimum area", achievements(3), {{20, 40}}, 115, 120, 150},
        {"eleven tiles in rows of 5, 5 and 1",
         achievements(11),
         {{10, 10}, {190, 10}, {10, 55}, {10, 100}},
         145,
         190,
         180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(c.list);
        const auto& tiles = w->tiles();
        EXPECT_EQ(tiles.size(), c.list ? c.list->size() : 0u);
        // These indices cover the first tile, the end of row one and the starts of rows two and
        // three. Each case checks only as many as it lists, so the three-tile case never reads
        // past index 0.
        const std::vector<std::size_t> picks = {0, 4, 5, 10};
        for (std::size_t i = 0; i < c.tiles.size(); ++i) {
            const auto& t = *tiles[picks[i]];
            EXPECT_EQ((platform::Point{t.x(), t.y()}), c.tiles[i]) << "tile " << picks[i];
        }
        const auto& back = *w->backButton();
        EXPECT_EQ(back.x(), 10);
        EXPECT_EQ(back.y(), c.titleY);
        EXPECT_EQ(back.width(), 25);
        EXPECT_EQ(back.buttonID(), veske::GameEvent::CLOSE_WINDOW);
        const auto& title = *w->titleField();
        EXPECT_EQ(title.text(), "Achievements");
        EXPECT_EQ(title.x(), 40);
        EXPECT_EQ(title.y(), c.titleY);
        EXPECT_EQ(title.boxWidth(), c.titleWidth);
        EXPECT_EQ(title.boxHeight(), 25);
        // The bottom row holds the 25-point back button, a gap of 5 and the title, between two
        // margins of 10: 190 + 25 + 5 + 20 = 240, the same as five tiles (220) plus margins.
        EXPECT_EQ(w->background()->imageWidth(), c.titleWidth + 25 + 5 + 20);
        EXPECT_EQ(w->background()->imageHeight(), c.backgroundHeight);
        w->dispose();
    }
}

TEST_F(AchievementWindowTest, TheBackButtonClosesTheWindowAndTheOwnerNeverSeesIt) {
    auto layer = std::make_shared<platform::Sprite>();
    stage->addChild(layer);
    Owner owner(*layer);
    auto w = std::make_shared<DefaultAchmntWindow>(achievements(2));
    w->animationIn = 0;
    w->animationOut = 0;
    ASSERT_TRUE(owner.openExternalWindow(w));
    // The bounds are taken after opening, once the window has been placed, and serve as stage
    // coordinates for the touch. With no closing animation, the window is already disposed when
    // the release returns.
    auto at = w->backButton()->getBounds(nullptr);
    stage->touch(0, Phase::Down, at.x + 5, at.y + 5);
    stage->touch(0, Phase::Up, at.x + 5, at.y + 5);
    EXPECT_EQ(owner.openedExtWindow(), nullptr);
    EXPECT_TRUE(w->disposed());
    EXPECT_TRUE(owner.events.empty());
}

TEST(ClippedImageTest, ABandOfTheTextureAtItsOwnHeight) {
    uitest::ensureAssets();
    struct Case {
        double ratio;
        double top, height; // band in texture points
    };
    // Up to 1 the band grows from the top, so 0.5 shows the first 20 of 40 points. Beyond 1 its
    // top moves down while the bottom stays, so 1.5 shows points 20 to 40 and 2 leaves nothing.
    // Values outside 0 to 2 act like the nearest end: -1 like 0, and 3 like 2.
    const std::vector<Case> cases = {{0.5, 0, 20}, {1, 0, 40}, {1.5, 20, 20}, {0, 0, 0},
                                     {2, 40, 0},   {-1, 0, 0}, {3, 40, 0}};
    for (auto texture : {uitest::tex("up"), platform::Texture::fromColor(100, 40)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.ratio);
            veske::ClippedImage image(texture);
            image.setVerticalPosition(c.ratio);
            EXPECT_EQ(image.scaledHeight(), c.height);
            EXPECT_EQ(image.quadHeight(), c.height);
            EXPECT_EQ(image.quadWidth(), 100);
            ASSERT_TRUE(image.sourceRect());
            EXPECT_EQ(image.sourceRect()->y, c.top);
            EXPECT_EQ(image.sourceRect()->height, c.height);
        }
    }
    veske::AdvancedImage pivots("up");
    pivots.pivotBottomRight();
    EXPECT_EQ(pivots.pivotX(), 100);
    EXPECT_EQ(pivots.pivotY(), 40);
    // Custom pivots are fractions of the image size: 0.25 * 100 = 25 and 0.5 * 40 = 20.
    pivots.pivotCustom(0.25, 0.5);
    EXPECT_EQ(pivots.pivotX(), 25);
    EXPECT_EQ(pivots.pivotY(), 20);
}

} // namespace
