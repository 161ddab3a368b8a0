/*
 * Builds the credits page once, from back to front: the rink picture goes in first, then the back
 * button, the logo, the version text and the row of links, so the controls are drawn over the
 * picture. All positions come from the stage size read while the screen is constructed. A visited
 * link passes from onLinkOpened to recordLinkVisit, which sets a statistics flag before it asks
 * for the achievement check that may depend on it. recordLinkVisit is static and keeps no screen
 * state, so the main menu calls it for its own logo too.
 */
#include "game/screen/CreditsScreen.hpp"

#include "game/level/RinkBackdrop.hpp"
#include "game/model/RinkmashAchievements.hpp"
#include "game/screen/MakerLinks.hpp"
#include "game/screen/StageSize.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/statistics/GeneralStats.hpp"
#include "game/window/ButtonFactory.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/userdata/AUserData.hpp"

#include <cmath>

namespace rinkmash {

namespace {

// The parameters for a change-screen event that leads to the main menu.
platform::Value toMenu() {
    return platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_MAIN_MENU}});
}

} // namespace

CreditsScreen::CreditsScreen() {
    screenID = SCREEN_ID;
    MakerLinks::apply();
    setUpBackground();
    buildControls();
    deactivateScreen();
    hideScreen();
}

void CreditsScreen::setUpBackground() {
    const auto [w, h] = StageSize::current();
    // The y where the ground starts, which the stands and the ice are also placed by. On a stage
    // 480 high it is 480 - 90 = 390, so the stands end at 390 and the ice starts at 380.
    const double floorLine = h - FLOOR_HEIGHT;
    auto backdrop = std::make_shared<platform::Sprite>();
    backdrop->setName("backdrop");
    backdrop->setTouchable(false);
    // Without the sky texture the picture simply has no sky; the rows below are still built.
    if (auto sky = veske::AAssets::getTexture(RinkBackdrop::SKY)) {
        auto image = std::make_shared<platform::Image>(sky);
        image->setSize(w, std::floor(h / 2));
        image->setBlendMode(platform::BlendMode::None);
        backdrop->addChild(image);
    }
    // The stands never change: one cached picture.
    auto stands =
        RinkBackdrop::tileRow(RinkBackdrop::STANDS, RinkBackdrop::coverCount(RinkBackdrop::STANDS, w));
    stands->setName("stands");
    stands->setY(floorLine - stands->height());
    stands->flatten();
    backdrop->addChild(stands);
    auto ground =
        RinkBackdrop::tileRow(RinkBackdrop::GROUND, RinkBackdrop::coverCount(RinkBackdrop::GROUND, w));
    ground->setName("ground");
    ground->setY(floorLine);
    ground->setBlendMode(platform::BlendMode::None);
    backdrop->addChild(ground);
    auto ice = RinkBackdrop::tileRow(RinkBackdrop::ICE, RinkBackdrop::coverCount(RinkBackdrop::ICE, w));
    ice->setName("ice");
    // Raised by 10 and added last, so the ice is drawn over the foot of the stands and hides the
    // line where they meet the ground.
    ice->setY(floorLine - 10);
    backdrop->addChild(ice);
    addChild(backdrop);
}

void CreditsScreen::buildControls() {
    const auto [w, h] = StageSize::current();
    _back =
        ButtonFactory::changeScreenBtn(std::string(ButtonFactory::SMALL_CLASSIC_BG),
                                       std::string("btn_ico_mainmenu"), veske::ScreenNavID::SCREEN_MAIN_MENU);
    _back->setName("backBtn");
    _back->setPosition(MARGIN, h - _back->height() - MARGIN);
    addChild(_back);

    _logo = ButtonFactory::classicBtn(platform::TexturePtr(), std::string("vesk_logo600x600"), VESK_WEB);
    _logo->releasedCSound = nullptr;
    _logo->setName("logoBtn");
    _logo->setPosition(std::floor((w - _logo->width()) / 2), 2 * MARGIN);
    addChild(_logo);

    // The version sits in the bottom right corner, the link row just above it.
    platform::TextFormat format;
    format.font = VERSION_FONT;
    format.size = 14;
    format.bold = true;
    format.color = 0x000000;
    format.align = platform::HAlign::Right;
    format.verticalAlign = platform::VAlign::Bottom;
    const auto* engine = veske::VeskEngine::instance();
    // With no engine running the text is just "v " and the screen can still be built.
    _version = std::make_shared<platform::TextField>(
        100, 25, "v " + (engine ? engine->GAME_VERSION : std::string()), format);
    _version->setName("versionText");
    _version->setTouchable(true);
    // The offsets repeat the 100 by 25 size of the text field, so change them together. On an 800
    // by 480 stage the field stands at 690, 445 and ends 10 short of both edges.
    _version->setPosition(w - 100 - MARGIN, h - 25 - MARGIN);
    // The listener keeps a plain pointer, because a shared one would make the text field own
    // itself through its own listener.
    auto* target = _version.get();
    _versionTouch = _version->addEventListener(platform::Event::TOUCH, [target](platform::Event& e) {
        auto* touch = dynamic_cast<platform::TouchEvent*>(&e);
        // Only the start of a touch counts, so one press toggles the overlay once and not again on
        // release.
        if (touch != nullptr && touch->getTouch(target, platform::TouchPhase::Began) != nullptr) {
            if (const auto& manager = veske::Game::screenManager(); manager && manager->stage()) {
                manager->stage()->toggleStats();
            }
        }
    });
    addChild(_version);

    // The right edge for the next button, moved left after each one. With w = 800 and buttons 60
    // wide, the first stands at 790 - 60 = 730 and the second at 720 - 60 = 660.
    double right = w - MARGIN;
    const double rowBottom = _version->y();
    for (const auto& [texture, linkID] : LINK_ROW) {
        auto button = ButtonFactory::classicBtn(platform::TexturePtr(), std::string(texture), linkID);
        button->releasedCSound = nullptr;
        button->setName(linkID);
        button->setPosition(right - button->width(), rowBottom - button->height());
        right = button->x() - MARGIN;
        addChild(button);
        _links.push_back(button);
    }

    registerActiveObject(_back);
    registerActiveObject(_logo);
    for (const auto& button : _links) {
        // This icon is shown and listed in _links like the others, but it is not registered as an
        // active object.
        if (button->buttonID() != KNOBBET) {
            registerActiveObject(button);
        }
    }
}

void CreditsScreen::recordLinkVisit(const std::string& linkID) {
    auto stats = veske::Game::statsAs<GameStats>();
    if (!stats) {
        return;
    }
    if (linkID == VESK_WEB) {
        stats->generalStats()->clickedVeskgamesLogo = true;
    } else if (linkID == VESK_FACEBOOK) {
        stats->generalStats()->isFanOnFacebook = true;
    } else {
        // Other links leave before the check, so visiting them costs neither a check nor a save.
        return;
    }
    const auto& achievements = veske::Game::achievementsManager();
    if (achievements && achievements->checkAchievements(RinkmashAchievements::CUSTOM_ON_DEMAND_CHECK) > 0) {
        if (const auto& userData = veske::Game::userData()) {
            userData->flushData();
        }
    }
}

void CreditsScreen::onLinkOpened(const std::string& linkID) {
    recordLinkVisit(linkID);
}

// Returns false for the four keys it turns into a change to the main menu, and true for keys it
// leaves alone.
bool CreditsScreen::onMobileKeyPressed(const platform::KeyInput& event) {
    switch (event.keyCode) {
    case platform::KeyCode::MENU:
    case platform::KeyCode::BACK:
    case platform::KeyCode::HOME:
    case platform::KeyCode::SEARCH:
        processGameEvent(veske::ScreenNavID::CHANGE_SCREEN, true, toMenu());
        return false;
    default:
        return true;
    }
}

} // namespace rinkmash
