/*
 * Checks how the screen manager moves between screens and what state it leaves them in, through
 * refusals, going back, waiting for a level, screens made on request, the back key and
 * transitions, and how a screen treats its controls while inactive. The tests register recording
 * screens with a ShellEnv, ask for changes directly or through a button, then read the active
 * name, the screens' flags and a log shared by screens and windows. A test that compares the whole
 * log clears it first, since setting up also writes to it.
 */
#include "veske/ShellTestFixture.hpp"
#include "veske/events/ScreenNavID.hpp"

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// A request that must change nothing, made while "a" is shown and "b" is registered but not shown.
struct Refusal {
    std::string name;
    std::function<void(ShellEnv&)> request;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class ScreenManagerRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ScreenManagerRefuses, AndTheShownScreenStaysShownAndActive) {
    ShellEnv env;
    auto a = env.addScreen<RecordingScreen>("a");
    env.addScreen<RecordingScreen>("b");
    env.manager->changeScreenTo("a");
    // Showing "a" has already written its own entries, which the search below would otherwise
    // find.
    env.log.clear();

    GetParam().request(env);

    EXPECT_EQ(env.active(), "a");
    // The search is for substrings, so "activate" also matches "a:deactivate": the shown screen
    // must not be switched off even for a moment.
    for (const auto& entry : env.log) {
        EXPECT_EQ(entry.find("activate"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("ready"), std::string::npos) << entry;
    }
    EXPECT_TRUE(a->listening());
    EXPECT_TRUE(a->touchable());
    EXPECT_TRUE(a->visible());
    EXPECT_FALSE(env.manager->previousScreenName().has_value());
    EXPECT_FALSE(env.manager->changing());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ScreenManagerRefuses,
    ::testing::Values(
        Refusal{"SameScreen", [](ShellEnv& e) { e.manager->changeScreenTo("a"); }},
        Refusal{"UnknownId",
                [](ShellEnv& e) { e.manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVELS); }},
        Refusal{"NothingToGoBackTo",
                [](ShellEnv& e) { e.manager->changeScreenTo(veske::ScreenNavID::SCREEN_PREVIOUS); }},
        Refusal{"ChangeWithoutTarget",
                [](ShellEnv& e) {
                    auto b = std::make_shared<FakeButton>(veske::ScreenNavID::CHANGE_SCREEN,
                                                          platform::Value::object());
                    // This request goes the way a player's does, as the event of a button on the
                    // active screen, and its parameters lack the target's key.
                    e.manager->activeScreen()->addChild(b);
                    b->release();
                }}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return p.param.name; });

TEST(ScreenManager, GoingBackPassesTheParametersOfTheRequestThatLeft) {
    ShellEnv env;
    auto a = env.addScreen<RecordingScreen>("a");
    auto b = env.addScreen<RecordingScreen>("b");
    env.manager->changeScreenTo("a");
    auto p = platform::Value::object({{"show", "PLAYER"}});
    env.manager->changeScreenTo("b", p);
    ASSERT_EQ(env.active(), "b");

    // The parameters of a request to go back are dropped. "a" gets p, the value that came with the
    // request that left it for "b".
    env.manager->changeScreenTo(veske::ScreenNavID::SCREEN_PREVIOUS,
                                platform::Value::object({{"ignored", true}}));
    EXPECT_EQ(env.active(), "a");
    ASSERT_EQ(a->activations.size(), 2u);
    EXPECT_TRUE(a->activations.back().strictEquals(p));
    // Going back also records the screen it leaves, so a second request to go back returns to "b"
    // instead of moving further into the past.
    EXPECT_EQ(env.manager->previousScreenName(), "b");

    env.manager->changeScreenTo(veske::ScreenNavID::SCREEN_PREVIOUS);
    EXPECT_EQ(env.active(), "b");
    EXPECT_TRUE(b->activations.back().strictEquals(p));
    EXPECT_FALSE(a->visible());
    // The screen that was left is taken off the layer as well as hidden, while the shown one hangs
    // directly under it.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), env.manager->screenLayer().get());
}

TEST(ScreenManager, WaitsForALevelAndCarriesOutARequestMadeMeanwhile) {
    ShellEnv env;
    auto menu = env.addScreen<RecordingScreen>("menu");
    auto match = env.addScreen<RecordingLevelScreen>("match");
    env.addScreen<RecordingScreen>("credits");
    env.manager->changeScreenTo("menu");
    env.log.clear();

    env.manager->changeScreenTo("match");
    // Until the level is built the menu stays shown, untouchable.
    EXPECT_EQ(env.active(), "menu");
    EXPECT_TRUE(menu->visible());
    EXPECT_FALSE(menu->touchable());
    EXPECT_TRUE(env.manager->changing());
    // A window can't open on a screen that is not on the stage yet.
    auto early = std::make_shared<RecordingWindow>("early", &env.log);
    EXPECT_FALSE(match->openExternalWindow(early));
    // Unlike a request made during a transition, this one is kept and carried out once the match
    // has been shown.
    env.manager->changeScreenTo("credits");
    EXPECT_EQ(env.active(), "menu");

    env.frames(1);
    // The level reported ready: the match was shown, then the waiting request went on to credits.
    EXPECT_EQ(env.log, (Log{"menu:deactivate", "match:ready", "credits:activate", "credits:ready"}));
    EXPECT_EQ(env.active(), "credits");
    // The match counts as the previous screen although it was shown and left within a single
    // frame.
    EXPECT_EQ(env.manager->previousScreenName(), "match");
    EXPECT_FALSE(menu->visible());
    EXPECT_FALSE(match->visible());
}

TEST(ScreenManager, ALevelScreenWithoutALevelGoesBackToTheScreenBefore) {
    ShellEnv env;
    env.addScreen<RecordingScreen>("menu");
    auto empty = env.addScreen<RecordingLevelScreen>("empty");
    // Set before the change, so that the screen has no level to offer when the manager asks for
    // one. The manager is back on the menu when changeScreenTo returns, with no frame run in
    // between.
    empty->makeLevels = false;
    env.manager->changeScreenTo("menu");
    env.manager->changeScreenTo("empty");
    EXPECT_EQ(env.active(), "menu");
    EXPECT_FALSE(env.manager->changing());
}

TEST(ScreenManager, AnOnTheFlyScreenIsMadeAnewAndDisposedWhenLeft) {
    ShellEnv env;
    env.addScreen<RecordingScreen>("menu");
    // Holding the screens here keeps them alive after the manager lets go of them, so their
    // disposed state can still be read.
    std::vector<std::shared_ptr<RecordingScreen>> made;
    env.manager->registerOnFlyScreen("fly", [&] {
        made.push_back(std::make_shared<RecordingScreen>("fly", &env.log));
        return made.back();
    });
    env.manager->changeScreenTo("fly");
    // A registered screen refuses a change to itself, but here the same id runs the factory again:
    // the second screen replaces the first, which is disposed and loses its listeners.
    env.manager->changeScreenTo("fly");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0]->disposed());
    EXPECT_FALSE(made[0]->onGameEvent_Sig.hasListeners());
    EXPECT_EQ(made[1]->screenID, "fly");
    env.manager->changeScreenTo("menu");
    EXPECT_TRUE(made[1]->disposed());
}

TEST(ScreenManager, TheBackKeyGoesToTheTopLayerThenTheShownScreensWindow) {
    ShellEnv env;
    auto a = env.addScreen<RecordingScreen>("a");
    env.manager->changeScreenTo("a");
    platform::KeyInput back;
    back.keyCode = platform::KeyCode::BACK;
    // The result is true when the key was left over and false when something took it. No window is
    // open yet, so it is left over.
    EXPECT_TRUE(env.manager->onMobileKeyPressed(back)) << "nothing consumes it";

    auto window = std::make_shared<RecordingWindow>("w", &env.log);
    // Lets the back key close this window, which the check on openedExtWindow below relies on.
    window->setCloseOnBackKeyPress(true);
    ASSERT_TRUE(a->openExternalWindow(window));
    EXPECT_FALSE(env.manager->onMobileKeyPressed(back));
    EXPECT_EQ(a->openedExtWindow(), nullptr) << "the window closed on the back key";

    auto top = std::make_shared<RecordingWindow>("top", &env.log);
    ASSERT_TRUE(env.manager->topLayer()->openExternalWindow(top));
    // With a window open in both places the result shows the order: the top layer is asked first
    // and the screen's own window stays open.
    ASSERT_TRUE(a->openExternalWindow(std::make_shared<RecordingWindow>("under", &env.log)));
    EXPECT_FALSE(env.manager->onMobileKeyPressed(back));
    EXPECT_TRUE(a->openedExtWindow()) << "the top layer's window took the key";
}

} // namespace

#include "platform/display/NullRenderer.hpp"
#include "veske/events/IEnableable.hpp"

namespace {

// The least a screen needs from a control: a display object that also has an enabled state. A
// plain Sprite lacks the second part, and registerActiveObject answers false for it.
class FakeControl : public platform::Sprite, public veske::IEnableable {
public:
    bool enabled() const override { return _enabled; }
    void setEnabled(bool e) override { _enabled = e; }

private:
    bool _enabled = true;
};

TEST(Screen, RemembersTheEnabledStateOfItsControlsWhileInactive) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    // The three controls take different paths: the first is left alone, the second is disabled
    // while the screen is active, and the third is enabled while the screen is inactive.
    auto kept = std::make_shared<FakeControl>();
    auto offByScreen = std::make_shared<FakeControl>();
    auto switchedMeanwhile = std::make_shared<FakeControl>();
    EXPECT_FALSE(s->registerActiveObject(std::make_shared<platform::Sprite>())) << "no enabled state";
    for (const auto& c : {kept, offByScreen, switchedMeanwhile}) {
        ASSERT_TRUE(s->registerActiveObject(c));
    }
    s->activateScreen({});
    offByScreen->setEnabled(false);
    // Deactivating notes the state of the registered controls and then disables them, so the first
    // control reads as disabled although nobody switched it off.
    s->deactivateScreen();
    EXPECT_FALSE(kept->enabled());
    // A change made while the screen is inactive has to survive the activation that follows.
    switchedMeanwhile->setEnabled(true);
    s->activateScreen({});
    EXPECT_TRUE(kept->enabled());
    EXPECT_FALSE(offByScreen->enabled()) << "disabled by the screen itself, it stays so";
    EXPECT_TRUE(switchedMeanwhile->enabled());
    EXPECT_TRUE(s->touchable());
}

// A transition that ends when the test says so.
class ManualTransition : public veske::ITransition {
public:
    void resetAnimation(const platform::Value&) override {}
    void startAnimation(const platform::Value&) override { started = true; }
    // Keeps the pictures so that the test can see both handed over before the start, and null in
    // their place after the end.
    void setTextures(platform::RenderTexturePtr a, platform::RenderTexturePtr b) override {
        first = std::move(a);
        second = std::move(b);
    }
    platform::Signal<>& onTransitionComplete_Sig() override { return complete; }
    std::string defaultMode() const override { return ""; }
    void setDefaultMode(std::string) override {}
    int defaultDuration() const override { return 0; }
    void setDefaultDuration(int) override {}
    std::uint32_t backgroundColor() const override { return 0x123456; }
    void setBackgroundColor(std::uint32_t) override {}
    platform::DisplayObjectPtr display() override { return sprite; }

    // The test dispatches this itself, so the manager stays in its transition for as long as the
    // checks need.
    platform::Signal<> complete;
    platform::RenderTexturePtr first, second;
    std::shared_ptr<platform::Sprite> sprite = std::make_shared<platform::Sprite>();
    bool started = false;
};

TEST(ScreenManager, DuringATransitionRequestsAreDroppedKeysSwallowedAndWindowsHeld) {
    ShellEnv env;
    platform::NullRenderer renderer;
    env.addScreen<RecordingScreen>("a");
    auto b = env.addScreen<RecordingScreen>("b");
    env.addScreen<RecordingScreen>("c");
    auto transition = std::make_shared<ManualTransition>();
    env.manager->transitionManager().registerTransitionPreset(transition, platform::Value::object(), "slide");
    // The entry holds for one direction: a to b uses the preset named "slide", while b to a has
    // none and changes at once.
    env.manager->transitionManager().registerScreen2ScreenTransition("a", "b", "slide");
    env.manager->changeScreenTo("a");

    env.manager->changeScreenTo("b");
    EXPECT_TRUE(env.manager->transitioning());
    EXPECT_TRUE(env.manager->updateCallEnabled()) << "the activation waits for the next frame";
    // Called by hand in place of a frame. The transition must have started, with both pictures
    // set, when it returns.
    env.manager->onEnterFrameUpdate();
    EXPECT_TRUE(transition->started);
    ASSERT_TRUE(transition->first && transition->second);

    // Dropped rather than kept: when the transition ends the active screen is "b", and "c" is not
    // shown afterwards.
    env.manager->changeScreenTo("c");
    platform::KeyInput back;
    back.keyCode = platform::KeyCode::BACK;
    // No window is open here, so false means that the manager itself swallowed the key.
    EXPECT_FALSE(env.manager->onMobileKeyPressed(back));
    auto held = std::make_shared<RecordingWindow>("held", &env.log);
    // The window is not refused for good. It is held back while the transition runs and opens once
    // that has ended.
    env.manager->topLayer()->openExternalWindow(held);
    EXPECT_EQ(env.manager->topLayer()->openedExtWindow(), nullptr);

    // Ends the transition. The checks that follow run without another frame, so the switch to "b"
    // must be complete when dispatch returns.
    transition->complete.dispatch();
    EXPECT_EQ(env.active(), "b");
    EXPECT_TRUE(b->visible());
    EXPECT_FALSE(env.manager->transitioning());
    EXPECT_EQ(env.manager->topLayer()->openedExtWindow(), held) << "the held window opens when it ends";
    EXPECT_EQ(transition->first, nullptr) << "the pictures were taken back";

    // No entry from b to a: the plain path.
    env.manager->changeScreenTo("a");
    EXPECT_EQ(env.active(), "a");
}

} // namespace

#include "veske/display/button/Button.hpp"

namespace {

// The engine's own button registers with its screen: it is switched off while the screen is
// inactive (no release gets through), and each activation gives back the state it had.
TEST(Screen, RegisteredEngineButtonsFollowTheirScreen) {
    ShellEnv env;
    auto s = env.addScreen<RecordingScreen>("s");
    auto play = veske::Button::create(platform::Texture::empty(100, 40), platform::Texture::empty(100, 40),
                                      nullptr, nullptr, "", "play");
    // The button covers x 50 to 150 and y 50 to 90, so the tap at (100, 70) lands in its middle
    // and well away from the second button at x 300.
    play->setPosition(50, 50);
    auto offByGame =
        veske::Button::create(platform::Texture::empty(100, 40), nullptr, nullptr, nullptr, "", "shop");
    offByGame->setPosition(300, 50);
    s->addChild(play);
    s->addChild(offByGame);
    ASSERT_TRUE(s->registerActiveObject(play));
    ASSERT_TRUE(s->registerActiveObject(offByGame));
    int releases = 0;
    play->onReleased_Sig.add([&](const std::string&, const platform::Value&) { ++releases; });
    auto tapPlay = [&] {
        // Down and up at the same point with the same touch id make one tap, which should count as
        // one release.
        env.stage->touch(0, platform::TouchInput::Phase::Down, 100, 70);
        env.stage->touch(0, platform::TouchInput::Phase::Up, 100, 70);
    };

    env.manager->changeScreenTo("s");
    env.frames(2);
    EXPECT_TRUE(play->enabled());
    // Done while the screen is shown, so the deactivation below records this button as off and the
    // next activation leaves it so.
    offByGame->setEnabled(false);
    tapPlay();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(env.log.back(), "s:play") << "the release became the screen's game event";

    s->deactivateScreen();
    EXPECT_FALSE(play->enabled());
    EXPECT_FALSE(offByGame->enabled());
    s->activateScreen({});
    EXPECT_TRUE(play->enabled());
    EXPECT_FALSE(offByGame->enabled()) << "switched off by the game while shown, it stays off";
    // The count going from 1 to 2 shows that the button works again, beyond what its enabled flag
    // says.
    tapPlay();
    EXPECT_EQ(releases, 2);
}

} // namespace
