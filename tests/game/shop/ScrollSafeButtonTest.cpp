/*
 * Drives a button with raw stage touches to pin down when it may release: the touch that began on
 * it must end over it, without being lost on the way. The button follows one finger through
 * touchPointID, where -1 stands for none and 0 is already a real finger. The fixture counts
 * released signals, and the tests vary what happens between down and up: sliding, a covering list,
 * disabling or a second finger.
 */
#include "game/shop/buttons/ScrollSafeButton.hpp"

#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"

#include <gtest/gtest.h>

using rinkmash::ScrollSafeButton;
using Phase = platform::TouchInput::Phase;

namespace {

// A 100 x 50 button at (100, 100) on a stage; `cover` can lie over it as a scrolling list does.
class ScrollSafeButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = platform::Stage::create(800, 480);
        button = veske::Button::create<ScrollSafeButton>(nullptr, nullptr, nullptr,
                                                         std::make_shared<platform::Quad>(100, 50, 0xFFFFFF));
        button->setPosition(100, 100);
        stage->addChild(button);
        button->setEnabled(true);
        button->onReleased_Sig.add([this](const std::string&, const platform::Value&) { ++releases; });
        // As large as the stage, so once added after the button it lies over it wherever a touch
        // lands.
        cover = std::make_shared<platform::Quad>(800, 480, 0);
    }
    void run(const std::vector<std::pair<Phase, std::pair<double, double>>>& steps, int id = 0) {
        for (const auto& [phase, at] : steps) {
            stage->touch(id, phase, at.first, at.second);
        }
    }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<ScrollSafeButton> button;
    platform::QuadPtr cover;
    int releases = 0;
};

// The centre of the button, 100 + 100 / 2 and 100 + 50 / 2; kOut lies beyond its far corner at
// (200, 150).
constexpr std::pair<double, double> kIn{150, 125};
constexpr std::pair<double, double> kOut{500, 400};

TEST_F(ScrollSafeButtonTest, ReleasesOnlyWhenTheTouchThatBeganOnItEndsOverIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<Phase, std::pair<double, double>>> steps;
        int releases;
    };
    // Where the finger is lifted decides, not the path: leaving and coming back still counts,
    // while a touch that began outside does not become the button's by moving over it.
    const Case cases[] = {
        {"began in, ended in", {{Phase::Down, kIn}, {Phase::Up, kIn}}, 1},
        {"slid off and lifted outside", {{Phase::Down, kIn}, {Phase::Move, kOut}, {Phase::Up, kOut}}, 0},
        {"back and forth, lifted outside",
         {{Phase::Down, kIn},
          {Phase::Move, kOut},
          {Phase::Move, kIn},
          {Phase::Move, kOut},
          {Phase::Up, kOut}},
         0},
        {"slid off and came back",
         {{Phase::Down, kIn}, {Phase::Move, kOut}, {Phase::Move, kIn}, {Phase::Up, kIn}},
         1},
        {"began outside, lifted over it", {{Phase::Down, kOut}, {Phase::Move, kIn}, {Phase::Up, kIn}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one button and one counter, so the count starts over here.
        releases = 0;
        run(c.steps);
        EXPECT_EQ(releases, c.releases);
        EXPECT_EQ(button->touchPointID, -1);
    }
}

TEST_F(ScrollSafeButtonTest, ATouchTheListCoversWhileScrollingNeverReleases) {
    stage->touch(0, Phase::Down, kIn.first, kIn.second);
    EXPECT_EQ(button->touchPointID, 0);
    stage->addChild(cover); // the list covers its rows once the drag scrolls it
    // Two pixels down, (150, 127) still lies inside the button, so it is the cover that makes it
    // lose the touch.
    stage->touch(0, Phase::Move, kIn.first, kIn.second + 2);
    EXPECT_FALSE(button->isDown());
    stage->touch(0, Phase::Up, kIn.first, kIn.second + 2);
    EXPECT_EQ(releases, 0);
}

TEST_F(ScrollSafeButtonTest, DisablingDropsTheTouchAndASecondFingerIsIgnored) {
    stage->touch(0, Phase::Down, kIn.first, kIn.second);
    button->setEnabled(false);
    EXPECT_EQ(button->touchPointID, -1);
    button->setEnabled(true);
    stage->touch(0, Phase::Up, kIn.first, kIn.second);
    EXPECT_EQ(releases, 0) << "the lift after the disabling";

    stage->touch(0, Phase::Down, kIn.first, kIn.second);
    // At (160, 125) the second finger also lands on the button, so it is passed over because a
    // touch is already followed, not for its place.
    stage->touch(1, Phase::Down, kIn.first + 10, kIn.second);
    EXPECT_EQ(button->touchPointID, 0) << "the second finger is not followed";
    stage->touch(1, Phase::Up, kIn.first + 10, kIn.second);
    EXPECT_EQ(releases, 0);
    stage->touch(0, Phase::Up, kIn.first, kIn.second);
    EXPECT_EQ(releases, 1) << "a new touch that began on it counts";
}

} // namespace
