/*
 * Checks buttons that step through two or three states with each tap, and the sound and graphics
 * buttons that tie their state to an engine. Plain buttons are staged and tapped, then compared by
 * the state they report, their params, texture, icons and texts. The engine-bound ones are checked
 * in both directions: a tap changes the engine's setting, and a change in the engine reaches the
 * buttons.
 */
#include "veske/display/UiTestPackage.hpp"

#include "support/TempStoreRoot.hpp"
#include "veske/display/button/Button2State.hpp"
#include "veske/display/button/Button3State.hpp"
#include "veske/display/button/GraphicsButton3S.hpp"
#include "veske/display/button/SoundButton3S.hpp"

#include <gtest/gtest.h>

using platform::TouchInput;
using platform::Value;

namespace {

using Phase = TouchInput::Phase;

class MultiStateButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ensureAssets();
        stage = platform::Stage::create(720, 480);
    }
    // Taps the middle of the button's bounds. The button has to be on the stage, with nothing
    // covering that point.
    void tap(const platform::DisplayObject& b) {
        auto r = b.getBounds(nullptr);
        double x = r.x + r.width / 2;
        double y = r.y + r.height / 2;
        stage->touch(0, Phase::Down, x, y);
        stage->touch(0, Phase::Up, x, y);
    }
    std::shared_ptr<platform::Image> icon() { return std::make_shared<platform::Image>(uitest::tex("icon")); }

    platform::StagePtr stage;
};

TEST_F(MultiStateButtonTest, PressAndReleaseReportsCarryTheStateThePressProduced) {
    struct Case {
        std::string name;
        // A factory rather than a finished button, so each one is built in its own turn of the
        // loop and the previous one is already gone.
        std::function<std::shared_ptr<veske::Button>()> make;
        // Holds a bool for two-state buttons and an int for three-state ones, matching what they
        // write under "state".
        Value expected;
    };
    // The state advances by one and wraps after the last, so 2 gives 0 and 1 gives 2. A start of
    // -1 lies before the cycle and steps to 0.
    const std::vector<Case> cases = {
        {"two states, off -> on",
         [&] { return veske::Button::create<veske::Button2State>(uitest::tex("up"), uitest::tex("down")); },
         true},
        {"two states, on -> off",
         [&] {
             return veske::Button::create<veske::Button2State>(uitest::tex("up"), uitest::tex("down"),
                                                               nullptr, nullptr, nullptr, "flag", true);
         },
         false},
        {"three states, 2 -> 0",
         [&] {
             return veske::Button::create<veske::Button3State>(uitest::tex("up"), nullptr, nullptr, "s", 2);
         },
         0},
        {"three states, 1 -> 2",
         [&] {
             return veske::Button::create<veske::Button3State>(uitest::tex("up"), nullptr, nullptr, "s", 1);
         },
         2},
        {"three states, -1 -> 0",
         [&] {
             return veske::Button::create<veske::Button3State>(uitest::tex("up"), nullptr, nullptr, "s", -1);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = c.make();
        stage->addChild(b);
        std::vector<Value> seen;
        // The three listeners record in one list. Three equal entries show that the state moves on
        // the press and that the release does not move it a second time.
        b->onPressed_Sig.add([&](const std::string&, const Value& p) { seen.push_back(p.get("state")); });
        b->setPressCallback([&](const std::string&, const Value& p) { seen.push_back(p.get("state")); });
        b->onReleased_Sig.add([&](const std::string&, const Value& p) { seen.push_back(p.get("state")); });
        tap(*b);
        EXPECT_EQ(seen, (std::vector<Value>{c.expected, c.expected, c.expected}));
        // The buttons share the same default place, so this one must go before the next is tapped
        // there.
        b->removeFromParent(true);
    }
}

TEST_F(MultiStateButtonTest, ATwoStateButtonShowsItsStateAtRest) {
    auto on = icon();
    auto off = icon();
    auto b = veske::Button::create<veske::Button2State>(uitest::tex("up"), uitest::tex("down"), nullptr, on,
                                                        off, "flag", true);
    // A two-state button has its state in params from creation, before it is staged.
    EXPECT_EQ(b->params().get("state"), Value(true));
    // The on state rests on the down texture, so at rest this texture means "on", not "being
    // pressed".
    EXPECT_EQ(b->background()->texture(), uitest::tex("down"));
    EXPECT_TRUE(on->visible());
    EXPECT_FALSE(off->visible());
    // The on text comes first, as the on icon does in create.
    b->setUpTexts("ON", "OFF");
    EXPECT_EQ(b->textField()->text(), "ON");
    stage->addChild(b);
    tap(*b);
    EXPECT_FALSE(b->state());
    EXPECT_EQ(b->textField()->text(), "OFF");
    EXPECT_EQ(b->background()->texture(), uitest::tex("up"));
    EXPECT_FALSE(on->visible());
    EXPECT_TRUE(off->visible());
}

TEST_F(MultiStateButtonTest, AThreeStateButtonWritesParamsStateOnlyOnceStaged) {
    auto b = veske::Button::create<veske::Button3State>(uitest::tex("up"), nullptr, nullptr, "s", 1);
    EXPECT_FALSE(b->params().has("state"));
    stage->addChild(b);
    EXPECT_EQ(b->params().get("state"), Value(1));
    auto i0 = icon(), i1 = icon(), i2 = icon();
    // Icons and texts are given in state order. State 1 therefore shows i1 and "B" at once,
    // without a tap.
    b->setUpIcons(i0, i1, i2);
    b->setUpTexts("A", "B", "C");
    EXPECT_EQ(b->textField()->text(), "B");
    EXPECT_TRUE(i1->visible());
    EXPECT_FALSE(i0->visible() || i2->visible());
}

class EngineBoundButtonTest : public MultiStateButtonTest {
protected:
    // As a fixture member the root exists before a test body makes its engine and is destroyed
    // after that engine's local pointer.
    testsupport::TempStoreRoot root;
};

TEST_F(EngineBoundButtonTest, SoundButtonsFollowTheEngineBothWays) {
    auto engine = uitest::makeEngine();
    // Set before the buttons exist, so the state 2 below shows that they read the engine when
    // created.
    engine->setSoundControlState(2);
    auto first = veske::Button::create<veske::SoundButton3S>(uitest::tex("up"));
    auto second = veske::Button::create<veske::SoundButton3S>(uitest::tex("up"));
    EXPECT_EQ(first->state(), 2);
    EXPECT_FALSE(first->releaseEventDispatchEnabled);
    stage->addChild(first);
    stage->addChild(second);
    // Both buttons start at the same place and the second was added on top. Moved down, it no
    // longer takes the tap meant for the first.
    second->setY(100);
    bool triggered = false;
    stage->addEventListener("triggered", [&](platform::Event&) { triggered = true; });
    // The tap steps 2 to 0 and writes it to the engine. The second button was not touched, so its
    // 0 can only have come through the engine.
    tap(*first);
    EXPECT_EQ(engine->soundControlState(), 0);
    EXPECT_EQ(first->state(), 0);
    EXPECT_EQ(second->state(), 0);
    EXPECT_FALSE(triggered);
    // A button that outlives the engine stays quiet.
    engine.reset();
    // Without an engine the button still cycles by itself, from 0 to 1.
    tap(*first);
    EXPECT_EQ(first->state(), 1);
}

TEST_F(EngineBoundButtonTest, AGraphicsButtonOfAnUnlistedPresetStartsOutsideTheCycle) {
    auto engine = uitest::makeEngine();
    // A preset outside the button's list maps to -1. The first icon is shown all the same, and the
    // first tap moves to 0, which is "low".
    engine->setGraphicSettings("ultra");
    auto b = veske::Button::create<veske::GraphicsButton3S>(uitest::tex("up"));
    auto i0 = icon(), i1 = icon(), i2 = icon();
    b->setUpIcons(i0, i1, i2);
    EXPECT_EQ(b->state(), -1);
    EXPECT_TRUE(i0->visible());
    stage->addChild(b);
    tap(*b);
    EXPECT_EQ(b->state(), 0);
    EXPECT_EQ(engine->graphicSettings(), "low");
    engine->setGraphicSettings("high");
    EXPECT_EQ(b->state(), 2);
    // Disposal ends the link: the next preset change must leave the state at 2.
    b->dispose();
    engine->setGraphicSettings("medium");
    EXPECT_EQ(b->state(), 2);
}

} // namespace
