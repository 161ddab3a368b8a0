/*
 * Presses the buttons that ButtonFactory builds and checks their look and what each release sets
 * off. The fixture puts a button on a layer of a stage, sends a touch down and up at its centre,
 * and records what arrives: trigger events with the button's ID and parameters, game events, and
 * addresses given to the URL opener. The tests compare these records, because a release takes a
 * different route for a button with an ID, a screen change or a link.
 */
#include "game/window/ButtonFactory.hpp"

#include "game/level/MatchFixture.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/display/Stage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"

#include <gtest/gtest.h>

using rinkmash::ButtonFactory;

namespace {

// Each test starts with empty records and a layer of its own. The listeners sit on the layer, not
// on the buttons, so they see only what bubbles up from a pressed button.
class ButtonFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        matchtest::app();
        matchtest::loadAssets();
        stage = platform::Stage::create(854, 480);
        layer = std::make_shared<platform::Sprite>();
        stage->addChild(layer);
        layer->addEventListener(platform::Event::TRIGGERED, [this](platform::Event& e) {
            auto* b = dynamic_cast<veske::IGameButton*>(e.target());
            // "?" marks a trigger from something that is not a game button, so it cannot be
            // mistaken for a button with an empty ID.
            triggered.push_back(b ? b->buttonID() : "?");
            triggeredParams = b ? b->params() : platform::Value();
        });
        layer->addEventListener(veske::GameEvent::GAME_EVENT,
                                [this](platform::Event& e) { gameEvents.push_back(e.data()); });
        // Takes the place of the real opener, so no browser starts, and answers true as if the
        // page had opened.
        platform::UrlOpener::setHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The hook is static and captures this fixture, so it must go before the fixture does.
    void TearDown() override { platform::UrlOpener::setHook({}); }
    // Adds the button to the layer and presses it once. The bounds are taken relative to the
    // stage, because touches are given in stage coordinates, and the centre is hit whatever the
    // button's size.
    void press(const veske::ButtonPtr& b) {
        b->setPosition(100, 100);
        layer->addChild(b);
        const auto r = b->getBounds(stage.get());
        stage->touch(0, platform::TouchInput::Phase::Down, r.x + r.width / 2, r.y + r.height / 2);
        // The look is recorded between down and up, since after the release the pressed state is
        // over. A button without a background gives a null texture.
        downTexture = b->background() ? b->background()->texture() : nullptr;
        downScale = b->contents()->scaleX();
        stage->touch(0, platform::TouchInput::Phase::Up, r.x + r.width / 2, r.y + r.height / 2);
    }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> layer;
    std::vector<std::string> triggered;
    platform::Value triggeredParams;
    std::vector<platform::Value> gameEvents;
    std::vector<std::string> opened;
    platform::TexturePtr downTexture;
    double downScale = 0;
};

// Each factory's background, and the same texture in every state so that pressing changes nothing.
TEST_F(ButtonFactoryTest, EverySizeHasItsBackgroundInEveryStateAndNoOverLook) {
    struct Case {
        veske::ButtonPtr button;
        const char* background;
    };
    const ButtonFactory::Icon icon = std::string("btn_ico_okay");
    // The small size has two backgrounds: the classic button uses SMALL_CLASSIC_BG, the link and
    // screen buttons use SMALL_BG. The medium and big ones share theirs across the kinds.
    const std::vector<Case> cases = {
        {ButtonFactory::classicExtraSmallButton(icon), ButtonFactory::EXTRA_SMALL_BG},
        {ButtonFactory::classicSmallButton(icon), ButtonFactory::SMALL_CLASSIC_BG},
        {ButtonFactory::classicMediumButton(icon), ButtonFactory::MEDIUM_BG},
        {ButtonFactory::classicBigButton(icon), ButtonFactory::BIG_BG},
        {ButtonFactory::linkOpeningSmallButton(icon, ""), ButtonFactory::SMALL_BG},
        {ButtonFactory::linkOpeningMediumButton(icon, ""), ButtonFactory::MEDIUM_BG},
        {ButtonFactory::linkOpeningBigButton(icon, ""), ButtonFactory::BIG_BG},
        {ButtonFactory::changeScreenSmallButton(icon, veske::ScreenNavID::SCREEN_CREDITS),
         ButtonFactory::SMALL_BG},
        {ButtonFactory::changeScreenMediumButton(icon, veske::ScreenNavID::SCREEN_CREDITS),
         ButtonFactory::MEDIUM_BG},
        {ButtonFactory::changeScreenBigButton(icon, veske::ScreenNavID::SCREEN_CREDITS),
         ButtonFactory::BIG_BG},
        {ButtonFactory::soundBtn(), ButtonFactory::MEDIUM_BG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        const auto expected = veske::AAssets::getTexture(c.background);
        // Without this, a missing texture would be null on both sides and the comparisons below
        // would pass.
        ASSERT_TRUE(expected);
        EXPECT_EQ(c.button->upState(), expected);
        EXPECT_EQ(c.button->downState(), expected);
        EXPECT_FALSE(c.button->overStateEnabled());
        ASSERT_TRUE(c.button->icon());
        press(c.button);
        EXPECT_EQ(downTexture, expected) << "the look stays while pressed";
        // A scale of 1 shows that the contents do not shrink under the finger either.
        EXPECT_DOUBLE_EQ(downScale, 1.0);
    }
}

// The button keeps DEFAULT_ID, and with that ID the release does not bubble as a trigger event.
// The callback and the signal are separate routes, and each must fire exactly once.
TEST_F(ButtonFactoryTest, WithoutAnIdOnlyTheCallbackAndTheSignalReportTheRelease) {
    auto b = ButtonFactory::classicSmallButton(std::string("btn_ico_okay"));
    int callbacks = 0;
    int signals = 0;
    b->setReleaseCallback([&](const std::string&, const platform::Value&) { ++callbacks; });
    b->onReleased_Sig.add([&](const std::string&, const platform::Value&) { ++signals; });
    press(b);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(triggered.empty());
    EXPECT_EQ(b->buttonID(), ButtonFactory::DEFAULT_ID);
}

// The event name is passed as the button's ID, so a listener further up can act on the ID alone
// and still reach the button through the "button" parameter.
TEST_F(ButtonFactoryTest, WithAnIdTheReleaseBubblesAsThatIdWithTheButtonInItsParams) {
    auto b = ButtonFactory::classicMediumButton(std::string("btn_ico_okay"),
                                                veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW);
    press(b);
    EXPECT_EQ(triggered, std::vector<std::string>{veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW});
    EXPECT_TRUE(triggeredParams.has("button"));
}

// The release travels as a game event that carries the change-screen type, the target screen and
// the button. The ID is empty here, not DEFAULT_ID, and no trigger event accompanies it.
TEST_F(ButtonFactoryTest, AChangeScreenButtonSendsTheScreenChangeWithAnEmptyId) {
    auto b = ButtonFactory::changeScreenSmallButton(std::string("btn_ico_okay"),
                                                    veske::ScreenNavID::SCREEN_CREDITS);
    press(b);
    ASSERT_EQ(gameEvents.size(), 1u);
    EXPECT_EQ(gameEvents[0].get(veske::GameEvent::TYPE_KEY).asString(), veske::ScreenNavID::CHANGE_SCREEN);
    EXPECT_EQ(gameEvents[0].get(veske::ScreenNavID::SCREEN_KEY).asString(),
              veske::ScreenNavID::SCREEN_CREDITS);
    EXPECT_TRUE(gameEvents[0].has("button"));
    EXPECT_EQ(b->buttonID(), "");
    EXPECT_TRUE(triggered.empty());
}

// Only http and https addresses reach the opener. An empty address or another scheme leaves the
// list empty, and the press does nothing else.
TEST_F(ButtonFactoryTest, ALinkButtonOpensOnlyAWebAddress) {
    struct Case {
        std::string url;
        std::vector<std::string> opened;
    };
    for (const auto& c : std::vector<Case>{{"https://example.org/page", {"https://example.org/page"}},
                                           {"http://example.org", {"http://example.org"}},
                                           {"", {}},
                                           {"file:///etc/passwd", {}},
                                           {"javascript:alert(1)", {}}}) {
        SCOPED_TRACE(c.url);
        // The record is shared by all the cases, so it is emptied before each press. The trigger
        // list is not, so its check covers the presses of earlier cases as well.
        opened.clear();
        press(ButtonFactory::linkOpeningMediumButton(std::string("btn_ico_okay"), c.url));
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(triggered.empty()) << "a link button sends no event";
    }
}

// All three icon slots have to be filled, one for each state the button can show. Its release
// event is switched off, so a press does not bubble as an event.
TEST_F(ButtonFactoryTest, TheSoundButtonShowsAnIconPerState) {
    auto b = ButtonFactory::soundBtn();
    ASSERT_TRUE(b->icon() && b->icon1() && b->icon2());
    EXPECT_FALSE(b->releaseEventDispatchEnabled);
}

} // namespace
