// A contact sheet of the UI kit drawn headless with the real atlas and fonts: buttons in their
// states, a price prompt, a coin counter in the middle of its animation and an achievements window
// with a tooltip. It writes uikit-sheet.png beside the package (or to RINKMASH_UIKIT_SHEET) for
// people to look at, and checks that the parts were drawn where they stand.

#include "game/assets/AssetList.hpp"
#include "game/display/CustomAchDisplay.hpp"
#include "game/display/CustomAchPopUp.hpp"
#include "game/display/CustomAchRollOver.hpp"
#include "game/font/FontManager.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/CashDisplay.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/display/UIContext.hpp"
#include "veske/display/achievement/DefaultAchmntDisplay.hpp"
#include "veske/display/button/Button2State.hpp"
#include "veske/display/button/Button3State.hpp"
#include "veske/display/button/ButtonWithRewardDisplay.hpp"
#include "veske/unlockables/Achievement.hpp"
#include "veske/window/achievement/DefaultAchmntWindow.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using platform::DisplayObjectPtr;
using platform::TouchInput;

namespace {

// Output pixels per stage unit: the 720 by 480 stage becomes a picture of 1080 by 720. The atlas
// folder named in SheetAssets is for the same scale, so the two have to change together.
constexpr double SCALE = 1.5;

class SheetAssets : public veske::AAssets {
protected:
    // The scale passed in is not used, since the folder is fixed to 1.5x.
    void enqueueAssets(double) override {
        assetManager()->enqueueFolder("textureAtlas/1.5x");
        assetManager()->enqueueFolder("fonts");
    }
    // Gives the names under which the game asks for a font file. fileName is compared with the
    // stem, so it must come without an extension; the loop runs to the end because one file may
    // serve several names, and a file without an entry gets an empty list.
    std::vector<std::string> fontAliases(const std::string& fileName) const override {
        std::vector<std::string> names;
        for (const auto& font : rinkmash::AssetList::fonts()) {
            if (std::filesystem::path(std::string(font.file)).stem().string() == fileName) {
                names.emplace_back(font.gameName);
            }
        }
        return names;
    }
};

// A missing texture fails the test with its name but does not stop it, and the null pointer goes
// back to the caller.
platform::TexturePtr tex(const std::string& name) {
    auto t = veske::AAssets::getTexture(name);
    EXPECT_TRUE(t) << name;
    return t;
}

DisplayObjectPtr image(const std::string& name) {
    return std::make_shared<platform::Image>(tex(name));
}

std::shared_ptr<platform::TextField> label(const std::string& text, double width, double size = 12,
                                           std::uint32_t color = 0xFFFFFF) {
    platform::TextFormat format;
    format.font = "Poetsen";
    format.size = size;
    format.color = color;
    format.align = platform::HAlign::Center;
    auto field = std::make_shared<platform::TextField>(width, size + 8, text, format);
    field->addFilter(std::make_shared<platform::GlowFilter>(0x0B2A4A, 1, 3, 3, 6, 2));
    // Without this a caption could take a touch meant for what lies beneath it.
    field->setTouchable(false);
    return field;
}

// A card behind a group of the sheet: a nine-slice panel with a title.
void card(platform::DisplayObjectContainer& parent, const std::string& title, double x, double y, double w,
          double h) {
    // Looks up a nine-slice registered under this name, so the test has to call createScale9Image
    // before its first card.
    auto panel = veske::AAssets::getScale9Image("transparent");
    panel->setPosition(x, y);
    panel->setSize(w, h);
    parent.addChild(panel);
    auto heading = rinkmash::FontManager::_getFontStyleMediumWhite(15);
    heading->_setText(title);
    heading->setX(x + 10);
    heading->setLogicalY(y + 4);
    parent.addChild(heading);
}

// A button with its caption under it, placed with its centre at (cx, top).
template <class T>
std::shared_ptr<T> place(platform::DisplayObjectContainer& parent, std::shared_ptr<T> button, double cx,
                         double top, const std::string& caption, double captionGap = 2) {
    button->setOverStateEnabled(false);
    // Worked out from the button's present size, so the caller sets the scale before calling;
    // scaling later would move the button off its centre and the caption away from its lower edge.
    button->setPosition(cx - button->width() / 2, top);
    parent.addChild(button);
    auto text = label(caption, 96, 11);
    // The label is 96 wide and its text centred, so cx - 48 puts the caption under the middle of
    // the button.
    text->setPosition(cx - 48, top + button->height() + captionGap);
    parent.addChild(text);
    return button;
}

class UiKitSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PackageFiles::setRoot(RINKMASH_BUILD_DATA);
        // The root is set first, and a package that was not built skips the test instead of
        // failing it. TearDown still runs after a skip and resets the root.
        if (!std::filesystem::exists(std::filesystem::path(RINKMASH_BUILD_DATA) /
                                     "textureAtlas/1.5x/atlas.json")) {
            GTEST_SKIP() << "the package is not built (ninja assets)";
        }
    }
    void TearDown() override { platform::PackageFiles::setRoot({}); }
};

TEST_F(UiKitSheetTest, DrawsTheKitInItsStates) {
    platform::AppOptions options;
    options.headless = true;
    options.width = int(720 * SCALE);
    options.height = int(480 * SCALE);
    platform::App app(options);

    SheetAssets assets;
    assets.init(SCALE, true);
    // The textures are asked for on the next lines with no frame in between, so loading has to be
    // finished here.
    assets.assetManager()->finishNow();
    ASSERT_TRUE(tex("btn_normal_bg"));
    // The rectangle is the middle part that stretches. Here a single pixel at (25, 25) is
    // stretched while the corners around it keep their size. The second argument is the name by
    // which getScale9Image finds the image later.
    veske::AAssets::createScale9Image(tex("scale9_4"), "cash", platform::Rectangle{25, 25, 1, 1});
    veske::AAssets::createScale9Image(tex("scale9_3"), "transparent", platform::Rectangle{19, 19, 2, 2});
    veske::AAssets::createScale9Image(tex("scale9_2"), "tutorial", platform::Rectangle{25, 25, 1, 1});

    veske::AFontManager::_TEXT_SCALE = SCALE * 1.2;
    veske::AFontManager::_TEXT_NUMBER_SCALE = SCALE * 1.2;
    auto fonts = veske::AFontManager::create<rinkmash::FontManager>();

    auto stage = platform::Stage::create(720, 480, 0x2F7FC1);
    // Two touches are held at the same time further down, id 2 on a tile and id 1 on a button, and
    // both must still be down when the picture is taken.
    stage->setMultitouchEnabled(true);
    veske::UIContext::setStage(stage);
    platform::SdlRenderer renderer(app.sdlRenderer());
    // The handler refers to the local stage and renderer, so it has to be disconnected before they
    // are destroyed.
    auto draw = app.onRender.add([&] { stage->renderFrame(renderer); });

    // The ground, and a card behind each group.
    auto sky = image("bg_sky");
    sky->setSize(720, 480);
    stage->addChild(sky);
    // Children are drawn in the order they are added: the sky, these cards, the achievements
    // window, then the front layer with the prompt, buttons and counters.
    auto back = std::make_shared<platform::Sprite>();
    stage->addChild(back);
    card(*back, "Buttons", 10, 10, 460, 262);
    card(*back, "Price prompt", 480, 10, 230, 126);
    card(*back, "Unlock pop-up", 480, 146, 230, 126);
    card(*back, "Currency", 10, 282, 250, 188);

    // The achievements window, with a tile held down so that its tooltip shows.
    // The game's skins, as its main class installs them; put back at the end.
    auto savedTiles = veske::DefaultAchmntWindow::defaultAchDisplayClass;
    auto savedTooltip = veske::DefaultAchmntDisplay::defaultAchRollOverClass;
    auto savedTexts = rinkmash::CustomAchRollOver::getString;
    // The factories are static and are installed before the window is constructed, so that its
    // tiles and their tooltip use the game's skins.
    veske::DefaultAchmntWindow::defaultAchDisplayClass = [] {
        return DisplayObjectPtr(veske::DefaultAchmntDisplay::create<rinkmash::CustomAchDisplay>());
    };
    veske::DefaultAchmntDisplay::defaultAchRollOverClass = [] {
        return DisplayObjectPtr(veske::DefaultAchmntRollOver::create<rinkmash::CustomAchRollOver>());
    };
    // Twelve entries fill two rows, as the grid is six wide.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Rookie", "Score your first goal"},
        {"Sniper", "Score from your own half"},
        {"Wall", "Win a match without conceding"},
        {"Hat trick", "Score three goals in one match"},
        {"Cup winner", "Win the cup"},
        {"Collector", "Unlock ten players"},
        {"Marathon", "Play fifty matches"},
        {"Rich", "Save up 10000 coins"},
        {"Comeback", "Win after trailing by two"},
        {"Speedster", "Max out a player's speed"},
        {"Friends", "Play a two-player match"},
        {"Legend", "Win every cup"}};
    veske::DefaultAchmntWindow::AchievementList achievements;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto a =
            std::make_shared<veske::Achievement>("ACH" + std::to_string(i), texts[i].first, texts[i].second);
        // Leaves entries 1, 4, 7 and 10 locked and unlocks the other eight, so the sheet shows
        // both looks.
        if (i % 3 != 1) {
            a->unlock();
        }
        achievements.push_back(a);
    }
    // Takes keys made of an achievement's id and a suffix: "ACH9_T" gives "Speedster" and "ACH9_D"
    // its description. An unknown key gives an empty string.
    rinkmash::CustomAchRollOver::getString = [&](const std::string& key) -> std::string {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::string id = "ACH" + std::to_string(i);
            if (key == id + "_T") {
                return texts[i].first;
            }
            if (key == id + "_D") {
                return texts[i].second;
            }
        }
        return "";
    };
    auto window = std::make_shared<veske::DefaultAchmntWindow>(achievements);
    // With no opening animation the window stands in its final place at once, so a tile can be
    // located and touched after a single frame.
    window->animationIn = 0;
    window->animationOut = 0;
    window->set_barrier_alpha(0);
    // The tooltip a little roomier than the engine's defaults, as a game's skin would have it.
    veske::DefaultAchmntRollOver::setOffsetX(9);
    veske::DefaultAchmntRollOver::setOffsetY(7);
    veske::DefaultAchmntRollOver::setMaxWidth(150);
    window->gridWidth = 6;
    window->spacingX = 6;
    window->spacingY = 4;
    window->offsetY = 8;
    window->setBackground(veske::AAssets::getScale9Image("cash"));
    stage->addChild(window);
    window->titleField()->setFontName("Poetsen");
    window->titleField()->setColor(0x7A4A00);
    window->titleField()->setText("ACHIEVEMENTS");
    window->backButton()->setStateTextures(tex("btn_maly_bg1"), tex("btn_maly_bg1"));
    window->backButton()->setText("");
    window->backButton()->setIcon(image("btn_ico_back"));
    window->backButton()->setScale(0.6);
    // Called after the settings above and before the background's size is read to place the
    // window.
    window->resetGraphics();
    // Puts the lower right corner at (710, 470), ten units in from both edges of the stage,
    // whatever size the background has.
    window->content()->setPosition(710 - window->background()->imageWidth(),
                                   470 - window->background()->imageHeight());
    // The centre of an object in stage coordinates, fit to be passed to touch directly or
    // multiplied by SCALE to find a pixel.
    auto at = [](const platform::DisplayObject& o) {
        auto b = o.getBounds(nullptr);
        return platform::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    // Text lays out at the output's scale, known from the first frame on.
    app.step(1);
    // Index 9 is the fourth tile of the second row, an unlocked one. The touch comes before the
    // prompt is added, whose barrier would take it.
    auto tile = at(*window->tiles()[9]);
    stage->touch(2, TouchInput::Phase::Down, tile.x, tile.y);

    // The price prompt: its barrier takes every touch of what lies under it.
    auto front = std::make_shared<platform::Sprite>();
    stage->addChild(front);
    auto prompt = veske::ConfirmationDialog::create<veske::PurchaseDialog>(
        platform::Point{595, 66}, 3000, image("ico_coin"), image("btn_ico_okay"), image("btn_ico_cancel"),
        true, platform::makeParams({{"hasEnoughCash", true}, {"price", 3000}, {"currency", "coins"}}));
    // Added before the buttons, so these lie above the barrier and the press on one of them still
    // gets through.
    front->addChild(prompt);

    // Buttons in their states.
    auto up = veske::Button::create(tex("btn_normal_bg"), tex("btn_normal_bg"), nullptr,
                                    image("btn_ico_play"), "", "play");
    up->setScale(0.85);
    place(*front, up, 92, 36, "Up");
    auto pressed =
        veske::Button::create(tex("btn_normal_bg"), nullptr, nullptr, image("btn_ico_play"), "", "pressed");
    pressed->setScale(0.85);
    place(*front, pressed, 240, 36, "Pressed");
    auto disabled = veske::Button::create(tex("btn_normal_bg"), tex("btn_normal_bg"), nullptr,
                                          image("btn_ico_play"), "", "off");
    disabled->setScale(0.85);
    place(*front, disabled, 388, 36, "Disabled");
    disabled->setEnabled(false);
    for (bool on : {false, true}) {
        auto flag = veske::Button::create<veske::Button2State>(tex("btn_flag_bg2"), tex("btn_flag_bg1"),
                                                               nullptr, image("btn_ico_player"),
                                                               image("btn_ico_player"), "team", on);
        flag->setScale(0.65);
        place(*front, flag, on ? 145 : 62, 112, on ? "Toggle on" : "Toggle off");
    }
    // The buttons share one set of icons and differ in their starting state. They stand 72 apart,
    // at 250, 322 and 394.
    for (int state = 0; state < 3; ++state) {
        auto sound = veske::Button::create<veske::Button3State>(tex("btn_maly_bg1"), tex("btn_maly_bg1"),
                                                                nullptr, "sound", state);
        sound->setUpIcons(image("btn_ico_sound1"), image("btn_ico_sound2"), image("btn_ico_sound3"));
        sound->setScale(0.75);
        place(*front, sound, 250 + state * 72, 115,
              state == 0   ? "Sound on"
              : state == 1 ? "Music off"
                           : "Muted");
    }
    auto reward = veske::Button::create<veske::ButtonWithRewardDisplay>(
        tex("btn_stredni_bg1"), tex("btn_stredni_bg1"), nullptr, image("btn_ico_free"), "", "free");
    reward->setScale(0.8);
    place(*front, reward, 110, 190, "Reward badge", 12);
    // The badge is set up after placing, so it has no part in the width by which the button was
    // centred.
    reward->setupRewardDisplay(5, "ico_diamant");
    reward->setRewardVisible(true);
    auto caption =
        veske::Button::create(tex("btn_velky_bg"), tex("btn_velky_bg"), nullptr, nullptr, "PLAY", "cap");
    caption->setFontName("Poetsen");
    caption->setFontSize(30);
    caption->setFontColor(0xFFFFFF);
    caption->setScale(0.6);
    place(*front, caption, 330, 192, "Caption", 6);

    // Taken before the press, because a held button shrinks its contents to 0.9. The same point
    // serves for the release at the end.
    auto p = at(*pressed);
    stage->touch(1, TouchInput::Phase::Down, p.x, p.y);

    // The currency counters: the coins animated, the diamonds not.
    veske::CashDisplay::CashSignal coins;
    veske::CashDisplay::CashSignal diamonds;
    // The counter starts at 1250 and learns of a new balance through the signal it is given.
    auto coinCounter = std::make_shared<veske::CashDisplay>("ico_coin", coins, 1250, true, 48);
    coinCounter->setPosition(30, 316);
    front->addChild(coinCounter);
    auto diamondCounter = std::make_shared<veske::CashDisplay>("ico_diamant", diamonds, 42, false, 48);
    diamondCounter->setPosition(30, 408);
    front->addChild(diamondCounter);

    // The unlock pop-up in a layer of its own, cut to its card.
    auto popUpLayer = std::make_shared<platform::Sprite>();
    popUpLayer->setPosition(530, 176 - 32);
    // On the stage this covers x 530 to 700 and y 144 to 284; what the pop-up draws outside it
    // while sliding is cut off.
    popUpLayer->setClipRect(platform::Rectangle{0, 0, 170, 140});
    front->addChild(popUpLayer);
    auto popUp = std::make_shared<rinkmash::CustomAchPopUp>("Hat trick", tex("achiev_bg1"));
    veske::DefaultAchmntPopUp::show(popUp, *popUpLayer);

    // Let the pop-up slide in, then change the balance and stop in the middle of the pop.
    app.step(62);
    // The new balance and the change that led to it: 1250 + 500 = 1750.
    coins.dispatch(1750, 500);
    // The length matters: the digits must still be scaled when the picture is taken, and a longer
    // run could let them settle at 1.
    app.step(17);

    // An empty variable counts as unset. The default is the parent of the data folder, beside the
    // package rather than in it.
    const char* out = std::getenv("RINKMASH_UIKIT_SHEET");
    std::string path =
        out && *out ? out
                    : (std::filesystem::path(RINKMASH_BUILD_DATA).parent_path() / "uikit-sheet.png").string();
    ASSERT_TRUE(app.screenshot(path)) << path;
    std::cout << "sheet: " << path << "\n";

    // Spot checks on the picture: the parts are where they were put.
    EXPECT_TRUE(pressed->isDown());
    EXPECT_NEAR(pressed->contents()->scaleX(), 0.9, 1e-9);
    auto tooltip = veske::DefaultAchmntDisplay::rollOverSharedInstance();
    EXPECT_TRUE(tooltip->visible());
    // The tiles share one tooltip, which hangs in the window's content while it is shown.
    EXPECT_EQ(tooltip->parent(), window->content().get());
    EXPECT_NE(coinCounter->digitRow()->cells()[2]->scaleX(), 1.0) << "the digits are popping";
    // Reads the written file back, so the checks cover the saving as well as the drawing.
    platform::Bitmap sheet = platform::Bitmap::loadPng(path);
    EXPECT_EQ(sheet.width(), int(720 * SCALE));
    auto pixelAt = [&](const platform::DisplayObject& o) {
        auto c = at(o);
        return sheet.getPixel(int(c.x * SCALE), int(c.y * SCALE));
    };
    // Pixel (1, 1) shows the bare ground, since the first card begins 10 units in, at pixel 15. A
    // different colour at the centre of the prompt's box means that something was drawn there.
    EXPECT_NE(pixelAt(*prompt->box()), sheet.getPixel(1, 1));

    // Both touches are lifted at the points where they went down, while their targets still exist.
    stage->touch(1, TouchInput::Phase::Up, p.x, p.y);
    stage->touch(2, TouchInput::Phase::Up, tile.x, tile.y);
    veske::DefaultAchmntDisplay::releaseSharedRollOver();
    // These settings are static, so values left changed would reach any test that runs later in
    // the same program.
    veske::DefaultAchmntRollOver::setOffsetX(5);
    veske::DefaultAchmntRollOver::setOffsetY(5);
    veske::DefaultAchmntRollOver::setMaxWidth(124);
    veske::DefaultAchmntWindow::defaultAchDisplayClass = savedTiles;
    veske::DefaultAchmntDisplay::defaultAchRollOverClass = savedTooltip;
    // The lambda refers to the local texts and must not stay installed once this function has
    // returned.
    rinkmash::CustomAchRollOver::getString = savedTexts;
    // Taken down in the reverse order of setting up: the display objects go before the fonts and
    // textures they draw with.
    stage->removeChildren(0, -1, true);
    veske::UIContext::setStage(nullptr);
    fonts.reset();
    veske::AAssets::resetInstance();
    draw.disconnect();
}

} // namespace
