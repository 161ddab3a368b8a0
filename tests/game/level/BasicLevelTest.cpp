/*
 * Builds the rink backdrop at several level widths and checks the size of the sky, the number of
 * stands tiles and the placing of the crowd. The fixture hands a level to the engine and steps
 * once, and the tests then measure the finished display objects. The choice of crowd pictures is
 * tested apart from any level, with a scripted random source.
 */
#include "game/level/BasicLevel.hpp"

#include "game/level/MatchFixture.hpp"
#include "game/level/RinkBackdrop.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>
#include <vector>

using namespace rinkmash;

namespace {

// A backdrop several screens wide, the way the derived scenes make one.
class WideLevel : public BasicLevel {
public:
    // The multiplier is set in the constructor so that it is in place before the engine builds the
    // scene from it.
    WideLevel(double multiplier, LevelSettingsPtr settings) : BasicLevel(nullptr, std::move(settings)) {
        levelSizeMultiplier = multiplier;
    }
};

class Backdrop : public matchtest::MatchTest {
protected:
    // Null settings are allowed: the level then provides its own, which the width check below
    // reads.
    std::shared_ptr<BasicLevel> build(double multiplier, LevelSettingsPtr settings = nullptr) {
        backdrop = std::make_shared<WideLevel>(multiplier, std::move(settings));
        engine->setState(backdrop);
        step(1);
        return backdrop;
    }
    double tileWidth(const char* texture) const { return veske::AAssets::getTexture(texture)->width(); }
    std::shared_ptr<BasicLevel> backdrop;
};

TEST_F(Backdrop, SkyAndStandsCoverTheScreenPlusTheirShareOfTheCameraTravel) {
    struct Case {
        double multiplier;
        double skyScreens;
        double standsScreens;
    } cases[] = {{1, 1.0, 1.0}, {3, 1.2, 1.5}, {9, 1.8, 3.0}};
    // The camera travels multiplier - 1 screens, and the sky covers 0.1 of that and the stands
    // 0.25. For 9 this gives 1 + 0.8 = 1.8 and 1 + 2 = 3 screens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        auto level = build(c.multiplier);
        const int w = level->stageWidth();
        auto sky = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(level->skySprite()->view());
        ASSERT_TRUE(sky);
        EXPECT_DOUBLE_EQ(sky->getChildAt(0)->width(), std::ceil(c.skyScreens * w));
        EXPECT_DOUBLE_EQ(sky->getChildAt(0)->height(), level->stageHeight() / 2);
        // Rounds up to whole tiles and adds a spare: 1500 pixels of 400-pixel tiles need 4, so 5
        // are laid.
        const int tiles =
            static_cast<int>(std::ceil(c.standsScreens * w / tileWidth(RinkBackdrop::STANDS))) + 1;
        EXPECT_EQ(level->standsTiles()->numChildren(), tiles);
        EXPECT_EQ(level->standsTiles()->isFlattened(), tiles > BasicLevel::FLATTEN_STANDS_ABOVE);
        EXPECT_EQ(level->settings()->tGen_lvlWidth, static_cast<int>(c.multiplier * w));
        EXPECT_EQ(level->view()->camera().bounds().width, c.multiplier * w);
    }
}

TEST_F(Backdrop, WithoutSpectatorsTheStandsAreEmpty) {
    auto settings = LevelSettings::getLevelSettings(4);
    settings->showSpectators = false;
    auto level = build(1, settings);
    EXPECT_FALSE(level->crowd());
    EXPECT_FALSE(level->spectatorAnim());
    EXPECT_EQ(level->standsSprite()->view()->height(), level->standsTiles()->height());
}

TEST_F(Backdrop, FiveCrowdPicturesPerTileStandStill) {
    auto level = build(1, LevelSettings::getLevelSettings(4));
    ASSERT_TRUE(level->crowd());
    ASSERT_TRUE(level->spectatorAnim());
    EXPECT_EQ(level->crowd()->numChildren(),
              RinkBackdrop::CROWD_PER_TILE * level->standsTiles()->numChildren());
    // Heights are noted first and compared exactly after three seconds, so even a tiny movement of
    // a picture fails.
    std::vector<double> ys;
    for (int i = 0; i < level->crowd()->numChildren(); ++i) {
        ys.push_back(level->crowd()->getChildAt(i)->y());
    }
    seconds(3);
    for (int i = 0; i < level->crowd()->numChildren(); ++i) {
        EXPECT_EQ(level->crowd()->getChildAt(i)->y(), ys[i]) << i;
    }
    // Its bottom edge on the stands'.
    EXPECT_DOUBLE_EQ(level->crowd()->y() + level->crowd()->height(), level->standsTiles()->height());
}

TEST_F(Backdrop, ACrowdPictureNeverRepeatsItsNeighbourAndStaysInRange) {
    struct Case {
        int previous;
        std::vector<double> draws;
        int expected;
    } cases[] = {
        {0, {0.0}, 1},             // a draw of 0 counts as picture 1
        {0, {0.999}, 20},          // the top of the range
        {1, {0.0, 0.01, 0.5}, 10}, // 1 and 1 again are redrawn
        {7, {0.33, 0.3}, 6},       // 7 is redrawn, 6 taken
    };
    for (const auto& c : cases) {
        std::size_t next = 0;
        // The draw is scaled by 20, so 0.5 gives 10 and 0.33 gives 6.6, taken as 7. Asking for
        // more draws than listed throws, and the count below catches draws left unused.
        auto random = [&] { return c.draws.at(next++); };
        EXPECT_EQ(RinkBackdrop::nextCrowdPicture(c.previous, random), c.expected);
        EXPECT_EQ(next, c.draws.size());
    }
}

} // namespace
