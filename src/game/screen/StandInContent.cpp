/*
 * Fills a screen with a centred panel holding its id, a caption and two navigation buttons.
 * Everything is placed from the stage's middle and from the panel's top, which moves down when the
 * main menu's title picture needs the room. The screen receives the children in drawing order, and
 * the two buttons are also returned to the caller.
 */
#include "game/screen/StandInContent.hpp"

#include "game/screen/StandInButton.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <cmath>

namespace rinkmash {

std::vector<platform::DisplayObjectPtr> StandInContent::build(veske::Screen& screen,
                                                              const std::string& screenID,
                                                              const std::string& nextScreenID,
                                                              const std::string& caption) {
    // Used as the width while no stage exists.
    double w = 720;
    if (const auto& manager = veske::Game::screenManager(); manager && manager->stage()) {
        w = manager->stage()->stageWidth();
    }
    double cx = std::floor(w / 2);

    // The main menu shows the game's title above the panel.
    double top = 90;
    std::shared_ptr<platform::Image> titleImage;
    // The picture is left out on other screens, and also on the main menu when the texture is
    // missing.
    if (auto title = veske::AAssets::getTexture("title");
        title && screenID == veske::ScreenNavID::SCREEN_MAIN_MENU) {
        titleImage = std::make_shared<platform::Image>(title);
        // Shrinks a title wider than 340 and never enlarges one: 680 wide gives 0.5, 200 wide
        // stays at 1. The inner max keeps a zero width from dividing.
        double scale = std::min(1.0, 340.0 / std::max(1.0, titleImage->width()));
        titleImage->setScale(scale);
        titleImage->setPosition(cx - std::floor(titleImage->width() / 2), 4);
        // The panel starts 6 points below the picture but never above 90: a height of 100 gives 4
        // + 100 + 6 = 110.
        top = std::max(top, std::floor(titleImage->y() + titleImage->height() + 6));
    }
    auto panel = std::make_shared<platform::Quad>(460, 250, 0x1E2240);
    panel->setAlpha(0.78);
    panel->setPosition(cx - 230, top);
    screen.addChild(panel);
    if (titleImage) {
        screen.addChild(titleImage);
    }

    platform::TextFormat titleFormat;
    titleFormat.size = 40;
    titleFormat.bold = true;
    titleFormat.color = 0xFFD23F;
    titleFormat.align = platform::HAlign::Center;
    auto titleField = std::make_shared<platform::TextField>(440, 56, screenID, titleFormat);
    titleField->setName("screenTitle");
    titleField->setPosition(cx - 220, top + 14);
    screen.addChild(titleField);

    platform::TextFormat textFormat;
    textFormat.size = 18;
    textFormat.color = 0xFFFFFF;
    textFormat.align = platform::HAlign::Center;
    auto text = std::make_shared<platform::TextField>(440, 60, caption, textFormat);
    text->setWordWrap(true);
    text->setPosition(cx - 220, top + 74);
    screen.addChild(text);

    auto next =
        StandInButton::create(veske::ScreenNavID::CHANGE_SCREEN, "Next: " + nextScreenID,
                              platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, nextScreenID}}));
    next->setName("next");
    // At the default width of 220, this button ends at cx - 5 and Back starts at cx + 5, which
    // leaves a gap of 10 and 5 points to each panel edge.
    next->setPosition(cx - 225, top + 166);
    screen.addChild(next);

    auto back = StandInButton::create(
        veske::ScreenNavID::CHANGE_SCREEN, "Back",
        platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_PREVIOUS}}));
    back->setName("back");
    back->setPosition(cx + 5, top + 166);
    screen.addChild(back);
    // The order matters: StandInLevelScreen takes the first one as its next button.
    return {next, back};
}

} // namespace rinkmash
