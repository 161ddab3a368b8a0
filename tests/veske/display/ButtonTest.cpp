/*
 * Drives buttons with scripted touches and checks how they look while pressed and in which order
 * they report, then checks the matrix handling of the colour filter. Reports from callbacks,
 * signals and events on the parent layer go into one log, so a single comparison covers both which
 * reports came and their order. On release the order is click sound, release callback, release
 * signal, event. Several tests dispose or disable the button partway through that chain and expect
 * the rest of it to stay silent.
 */
#include "veske/display/UiTestPackage.hpp"

#include "platform/display/Stage.hpp"
#include "platform/sound/NullSoundBackend.hpp"
#include "platform/sound/SoundManager.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/filters/ColorFilter.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::TouchInput;
using platform::Value;
using veske::Button;
using veske::ButtonPtr;

namespace {

using Phase = TouchInput::Phase;

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ensureAssets();
        stage = platform::Stage::create(720, 480);
        layer = std::make_shared<platform::Sprite>();
        stage->addChild(layer);
        auto backend = std::make_unique<platform::NullSoundBackend>([] { return 0.0; });
        // The raw pointer has to be taken before the backend moves into the sound manager. The
        // manager owns it from then on, so the pointer is valid only while the manager lives.
        sounds = backend.get();
        soundManager = std::make_unique<platform::SoundManager>(std::move(backend));
        soundManager->addSound("Button_Click", platform::SoundSource::memory({0, 1, 2, 3}), "UI");
        // Listening on the parent layer rather than on the button also shows that the event
        // bubbles up from the button.
        layer->addEventListener("triggered", [this](platform::Event& e) {
            log.push_back("event triggered");
            (void)e;
        });
        layer->addEventListener(veske::GameEvent::GAME_EVENT, [this](platform::Event& e) {
            log.push_back("event GAME_EVENT");
            lastEventData = e.data();
        });
    }

    // A button at (100, 100) that logs each of its reports.
    ButtonPtr make(platform::TexturePtr up, platform::TexturePtr down, platform::TexturePtr over = nullptr,
                   std::string id = "play") {
        auto b = Button::create(up, down, over, nullptr, "", id);
        b->setPosition(100, 100);
        b->releasedCSound = soundManager->getSound("Button_Click");
        b->setPressCallback(
            [this](const std::string& i, const Value&) { log.push_back("press callback " + i); });
        // Writing the play count into the log line proves the click sound has already started when
        // the callback runs; a count one lower would mean the callback came first.
        b->setReleaseCallback([this](const std::string& i, const Value&) {
            log.push_back("release callback " + i + " after " + std::to_string(clicks()) + " click");
        });
        b->onPressed_Sig.add(
            [this](const std::string& i, const Value&) { log.push_back("press signal " + i); });
        b->onReleased_Sig.add(
            [this](const std::string& i, const Value&) { log.push_back("release signal " + i); });
        b->onRolledOver_Sig.add([this](const std::string&, const Value&) { log.push_back("rolled over"); });
        b->onRolledOut_Sig.add([this](const std::string&, const Value&) { log.push_back("rolled out"); });
        layer->addChild(b);
        return b;
    }

    int clicks() const { return sounds->playCount("Button_Click"); }
    void touch(Phase p, double x, double y) { stage->touch(0, p, x, y); }

    // "up", "down", "over", "hidden" or "none" (no background).
    static std::string look(const Button& b) {
        const auto& bg = b.background();
        if (!bg) {
            return "none";
        }
        if (!bg->visible()) {
            return "hidden";
        }
        // Textures are compared by identity, which relies on uitest::tex giving the same texture
        // each time for a name. A background with some other texture is reported as "other", so it
        // fails a comparison visibly.
        for (const char* name : {"down", "over", "up"}) {
            if (bg->texture() == uitest::tex(name)) {
                return name;
            }
        }
        return "other";
    }

    platform::StagePtr stage;
    platform::SpritePtr layer;
    platform::NullSoundBackend* sounds = nullptr;
    std::unique_ptr<platform::SoundManager> soundManager;
    std::vector<std::string> log;
    Value lastEventData;
};

struct Step {
    Phase phase;
    double x, y;
    std::string look; // after the step
};

struct Script {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::string> reports;
};

// Each script runs on its own button, and both the look after each step and the full list of
// reports are compared. The pressed look and the release are separate matters: leaving the limit
// ends the look, but lifting the finger still counts as a release.
TEST_F(ButtonTest, TouchScriptsGiveTheLookAfterEachStepAndTheReportsInOrder) {
    // The button covers (100, 100) to (200, 140); the pressed look goes 50 points outside that.
    const std::vector<std::string> tap = {"press callback play", "press signal play",
                                          "release callback play after 1 click", "release signal play",
                                          "event triggered"};
    // The limit reaches from (50, 50) to (250, 190). A move to (240, 185) stays inside and keeps
    // the down look, while (150, 191) is one point past the bottom and drops it for the rest of
    // that touch.
    const std::vector<Script> scripts = {
        {"tap", {{Phase::Down, 150, 120, "down"}, {Phase::Up, 150, 120, "up"}}, tap},
        {"moves inside the limit keep the down look",
         {{Phase::Down, 150, 120, "down"}, {Phase::Move, 240, 185, "down"}, {Phase::Up, 240, 185, "up"}},
         tap},
        {"past the limit the look drops and does not come back, the release still comes",
         {{Phase::Down, 150, 120, "down"},
          {Phase::Move, 150, 191, "up"},
          {Phase::Move, 150, 120, "up"},
          {Phase::Up, 150, 120, "up"}},
         tap},
        {"a 200-point drag still releases",
         {{Phase::Down, 150, 120, "down"}, {Phase::Move, 350, 320, "up"}, {Phase::Up, 350, 320, "up"}},
         tap},
        {"a touch that begins beside the button does nothing",
         {{Phase::Down, 300, 300, "up"}, {Phase::Move, 150, 120, "up"}, {Phase::Up, 150, 120, "up"}},
         {}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        log.clear();
        auto b = make(uitest::tex("up"), uitest::tex("down"));
        // The over state is on by default and sends its own roll-over reports, which would mix
        // with the press and release reports compared here.
        b->setOverStateEnabled(false);
        int base = clicks();
        for (const auto& step : script.steps) {
            touch(step.phase, step.x, step.y);
            EXPECT_EQ(look(*b), step.look);
            EXPECT_EQ(b->contents()->scaleX(), 1.0);
        }
        std::vector<std::string> reports = log;
        for (auto& r : reports) {
            // Clicks are counted from this script's start.
            auto at = r.find(" after ");
            if (at != std::string::npos) {
                // The sound counter runs on across scripts, so the logged number is reduced by the
                // count at the script's start. In the third script base is 2 and the log says 3,
                // which becomes 1. The offset 7 is the length of " after ", and stoi stops at the
                // space before "click".
                int n = std::stoi(r.substr(at + 7)) - base;
                r = r.substr(0, at) + " after " + std::to_string(n) + " click";
            }
        }
        EXPECT_EQ(reports, script.reports);
        // Removing and disposing the button keeps it from taking the next script's touches, since
        // each button is placed at the same spot.
        b->removeFromParent(true);
    }
}

TEST_F(ButtonTest, ThePressedLookDependsOnTheTexturesGiven) {
    struct Case {
        std::string name;
        platform::TexturePtr up, down, over;
        bool overState;
        std::string look;
        double scale, offsetX, offsetY;
    };
    // Without a down texture the contents shrink to 0.9 and shift so that the centre stays put: a
    // 100 x 40 button becomes 90 x 36, giving offsets of 5 and 2. A given down texture replaces
    // the scaling, even when it equals the up texture, and the over texture wins over the down
    // texture while the over state is on.
    const std::vector<Case> cases = {
        {"same up and down texture: no scaling", uitest::tex("up"), uitest::tex("up"), nullptr, false, "up",
         1, 0, 0},
        {"a down texture", uitest::tex("up"), uitest::tex("down"), nullptr, false, "down", 1, 0, 0},
        {"no down texture: 0.9 about the centre", uitest::tex("up"), nullptr, nullptr, false, "up", 0.9, 5,
         2},
        {"no texture at all: no pressed look", nullptr, nullptr, nullptr, false, "none", 1, 0, 0},
        {"over state on: the over texture shows", uitest::tex("up"), uitest::tex("down"), uitest::tex("over"),
         true, "over", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Button::create(c.up, c.down, c.over, std::make_shared<platform::Image>(uitest::tex("icon")));
        b->setPosition(100, 100);
        b->setOverStateEnabled(c.overState);
        layer->addChild(b);
        touch(Phase::Down, 110, 110);
        EXPECT_EQ(look(*b), c.look);
        EXPECT_NEAR(b->contents()->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(b->contents()->x(), c.offsetX, 1e-9);
        EXPECT_NEAR(b->contents()->y(), c.offsetY, 1e-9);
        touch(Phase::Up, 110, 110);
        // Letting go must restore the scale to exactly 1, with no rounding left over from the
        // shrink.
        EXPECT_EQ(b->contents()->scaleX(), 1.0);
        b->removeFromParent(true);
    }
}

TEST_F(ButtonTest, OverStateReportsRollOverAtThePressAndRollOutOnceTheTouchHasGone) {
    // No call turns the over state on here, so this also pins it as the default. Only hovers are
    // sent, and the log must hold the two roll reports and nothing else.
    auto b = make(uitest::tex("up"), uitest::tex("down"), uitest::tex("over"));
    touch(Phase::Hover, 150, 120);
    EXPECT_EQ(look(*b), "over");
    touch(Phase::Hover, 400, 400);
    EXPECT_EQ(look(*b), "up");
    EXPECT_EQ(log, (std::vector<std::string>{"rolled over", "rolled out"}));
}

// Covers a button destroyed from inside its own release callback. The signal and the event that
// would follow must not run, and nothing may keep the button alive once the touch is over.
TEST_F(ButtonTest, AReleaseCallbackThatDisposesTheButtonEndsItsReports) {
    Value shared =
        platform::makeParams({{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_MAIN_MENU}});
    auto b = Button::create(uitest::tex("up"), uitest::tex("down"), nullptr, nullptr, "", "quit", shared);
    // Creating a button writes a reference to itself into the caller's params under "button". It
    // is a weak one, so the params do not keep the button alive.
    ASSERT_EQ(shared.get("button").lock<Button>(), b);
    b->setPosition(100, 100);
    layer->addChild(b);
    Button* raw = b.get();
    // The raw pointer is captured because b is reset before the touch, and a captured shared
    // pointer would make the button own itself through its callback. The layer is the only owner
    // left, so removeFromParent(true) ends the button's life.
    b->setReleaseCallback([&, raw](const std::string& id, const Value& params) {
        log.push_back("release callback " + id + " " + params.get(veske::ScreenNavID::SCREEN_KEY).asString());
        raw->removeFromParent(true);
    });
    b->onReleased_Sig.add([&](const std::string&, const Value&) { log.push_back("release signal"); });
    std::weak_ptr<Button> weak = b;
    b.reset();
    touch(Phase::Down, 150, 120);
    touch(Phase::Up, 150, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"release callback quit scr_menu"}));
    EXPECT_TRUE(weak.expired());
    // The shared params outlive the button and no longer name it.
    EXPECT_FALSE(shared.has("button"));
    // Only the button's own entry is taken out on disposal; what the caller put into the params
    // stays.
    EXPECT_EQ(shared.get(veske::ScreenNavID::SCREEN_KEY).asString(), veske::ScreenNavID::SCREEN_MAIN_MENU);
}

TEST_F(ButtonTest, ASignalListenerThatDisposesTheButtonStopsTheEvent) {
    auto b = make(uitest::tex("up"), uitest::tex("up"));
    // The logging listener from make was added earlier and runs first, so "release signal play" is
    // still recorded. Disposing then has to stop both the listeners that come later and the event.
    // The test's own pointer keeps the object in memory, so disposed() can be checked afterwards.
    b->onReleased_Sig.add([&](const std::string&, const Value&) { b->dispose(); });
    b->onReleased_Sig.add([&](const std::string&, const Value&) { log.push_back("second listener"); });
    touch(Phase::Down, 150, 120);
    touch(Phase::Up, 150, 120);
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(log.back(), "release signal play");
    EXPECT_EQ(std::count(log.begin(), log.end(), "event triggered"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "second listener"), 0);
}

TEST_F(ButtonTest, GameEventSetUpSendsTheParamsWithTheIdAndTheButton) {
    auto b = make(uitest::tex("up"), uitest::tex("up"));
    b->setOverStateEnabled(false);
    b->setUpReleaseGameEventDispatch(
        veske::ScreenNavID::CHANGE_SCREEN, true,
        platform::makeParams({{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_MAIN_MENU}}));
    // Setting up the game event without an id clears the "play" given by make. The plain release
    // event set-up differs, as it keeps the old id when none is passed.
    EXPECT_EQ(b->buttonID(), "");
    touch(Phase::Down, 150, 120);
    touch(Phase::Up, 150, 120);
    EXPECT_EQ(log.back(), "event GAME_EVENT");
    // The event's data combines the type, the caller's own entries and the button, so a listener
    // can handle it without knowing who sent it.
    EXPECT_EQ(lastEventData.get(veske::GameEvent::TYPE_KEY).asString(), veske::ScreenNavID::CHANGE_SCREEN);
    EXPECT_EQ(lastEventData.get(veske::ScreenNavID::SCREEN_KEY).asString(),
              veske::ScreenNavID::SCREEN_MAIN_MENU);
    EXPECT_EQ(lastEventData.get("button").lock<Button>(), b);
}

TEST_F(ButtonTest, ReleaseEventSetUpRules) {
    auto b = Button::create(uitest::tex("up"));
    EXPECT_EQ(b->buttonID(), "default");

    b->setUpReleaseEventDispatch("triggered");
    EXPECT_EQ(b->buttonID(), "default") << "no id given keeps the id";
    b->setUpReleaseEventDispatch("triggered", std::string(veske::GameEvent::CLOSE_WINDOW));
    EXPECT_EQ(b->buttonID(), veske::GameEvent::CLOSE_WINDOW);

    // An empty type switches the event off. Setting a type later stores it but does not switch the
    // event on again, so releaseEventDispatchEnabled has to be set separately.
    b->setUpReleaseEventDispatch("");
    EXPECT_FALSE(b->releaseEventDispatchEnabled);
    b->setUpReleaseEventDispatch(veske::GameEvent::GAME_EVENT);
    EXPECT_EQ(b->releaseEventType, veske::GameEvent::GAME_EVENT);
    EXPECT_FALSE(b->releaseEventDispatchEnabled) << "a later type leaves the event off";

    Value other = platform::makeParams();
    // Merging copies the caller's entries over the existing ones, including the "button" entry the
    // button wrote about itself. After this the params no longer lead back to the button.
    b->setUpReleaseEventDispatch("triggered", std::nullopt, true, platform::makeParams({{"button", other}}));
    EXPECT_TRUE(b->params().get("button").strictEquals(other)) << "merged params replace params.button";
}

// Disabling in the middle of a press has to undo the 0.9 scale at once, because the later release
// is ignored and would not restore it. The log therefore ends with the two press reports.
TEST_F(ButtonTest, DisablingAPressedButtonResetsItsLookAndItsTouchEndsSilently) {
    auto b = make(uitest::tex("up"), nullptr);
    b->setOverStateEnabled(false);
    touch(Phase::Down, 150, 120);
    ASSERT_EQ(b->contents()->scaleX(), 0.9);
    b->setEnabled(false);
    EXPECT_EQ(b->contents()->scaleX(), 1.0);
    EXPECT_EQ(b->contents()->alpha(), 0.5);
    EXPECT_FALSE(b->isDown());
    touch(Phase::Up, 150, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"press callback play", "press signal play"}));
}

TEST_F(ButtonTest, CaptionAndIconSitInTheCaptionAreaAndTheCentre) {
    auto icon = std::make_shared<platform::Image>(uitest::tex("icon"));
    auto b = Button::create(uitest::tex("up"), nullptr, nullptr, icon, "Play");
    ASSERT_TRUE(b->textField());
    EXPECT_EQ(b->textField()->boxWidth(), 100);
    EXPECT_EQ(b->textField()->boxHeight(), 40);
    EXPECT_EQ(b->fontName(), "Verdana");
    EXPECT_EQ(b->textHAlign(), "center");
    // Centring a 20 x 20 icon on the 100 x 40 background gives (100 - 20) / 2 = 40 across and (40
    // - 20) / 2 = 10 down.
    EXPECT_EQ(icon->x(), 40);
    EXPECT_EQ(icon->y(), 10);
    // Bottom to top: background, caption, icon.
    EXPECT_EQ(b->contents()->getChildIndex(b->textField().get()), 1);
    EXPECT_EQ(b->contents()->getChildIndex(icon.get()), 2);
    // An empty caption removes the text field altogether, so callers must expect textField() to be
    // null.
    b->setText("");
    EXPECT_FALSE(b->textField());
    // With no texture to take a size from, the caption area falls back to 10 x 10.
    auto bare = Button::create();
    EXPECT_EQ(bare->textBounds(), (platform::Rectangle{0, 0, 10, 10}));
}

TEST(ColorFilterTest, EachSetterLeavesOnlyItsOwnAdjustmentInTheMatrix) {
    // Builds the expected matrix by making one adjustment to a fresh one. The filter does the same
    // arithmetic, so exact comparison works.
    auto only = [](auto adjust) {
        platform::ColorMatrix m;
        adjust(m);
        return m;
    };
    veske::ColorFilter f;
    f.setBrightness(0.5);
    f.setSaturation(-0.5);
    EXPECT_EQ(f.matrix(), only([](auto& m) { m.adjustSaturation(-0.5); }));
    EXPECT_EQ(f.brightness(), 0.5);
    // Setting the brightness starts the matrix afresh, so the saturation set before no longer
    // affects it, yet saturation() still returns -0.5. The getters give the last value set, not
    // what the matrix now contains.
    f.setBrightness(0.25);
    EXPECT_EQ(f.matrix(), only([](auto& m) { m.adjustBrightness(0.25); }));
    EXPECT_EQ(f.saturation(), -0.5);

    platform::ColorMatrix given;
    given.invert();
    // A filter built from a ready matrix keeps it unchanged and makes no attempt to work out
    // brightness or saturation from it, so both read 0.
    veske::ColorFilter kept(given);
    EXPECT_EQ(kept.matrix(), given);
    EXPECT_EQ(kept.brightness(), 0);
    EXPECT_EQ(kept.saturation(), 0);
}

} // namespace
