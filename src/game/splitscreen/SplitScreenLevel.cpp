#include "game/splitscreen/SplitScreenLevel.hpp"

#include "game/level/controls/ControlLayouts.hpp"
#include "game/model/UserData.hpp"
#include "game/powerups/PowerUpReceivers.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"

#include <cmath>
#include <numbers>

namespace rinkmash {

namespace {

platform::ImagePtr icon(const char* name, double degrees) {
    auto t = veske::AAssets::getTexture(name);
    if (!t) {
        return nullptr;
    }
    auto img = std::make_shared<platform::Image>(t);
    img->setPivot(std::floor(img->width() / 2), std::floor(img->height() / 2));
    img->setRotation(degrees * std::numbers::pi / 180);
    return img;
}

// A stored layout that is none of the four falls back to the one the set-up screen would store.
std::string validLayout(const std::string& stored) {
    return ControlLayouts::isLayout(stored) ? stored : std::string(Level::SET_CTRL_LAYOUT_3);
}

} // namespace

platform::Matrix SplitScreenLevel::controlsMatrix(SplitScreenCamera::Side side, double W, double H) {
    return SplitScreenCamera::halfMatrix(platform::Matrix(), W, H, side);
}

std::unique_ptr<platform::View> SplitScreenLevel::createView() {
    // The lens is the level rectangle, known once the set-up has measured the stage.
    auto view = std::make_unique<SplitScreenView>(0, 0);
    view->setRootTouchable(false);
    return view;
}

SplitScreenView* SplitScreenLevel::splitView() const {
    return dynamic_cast<SplitScreenView*>(view());
}

void SplitScreenLevel::extendedInitialisation() {
    PowerUpReceivers::install();
    const double W = levelWidth();
    const double H = levelHeight();
    const double s = H / W;
    // 1. The two strips along the short edges.
    leftControls = std::make_shared<platform::Sprite>();
    leftControls->setName("leftControls");
    rightControls = std::make_shared<platform::Sprite>();
    rightControls->setName("rightControls");
    for (auto [c, degrees, x, y] :
         {std::tuple{leftControls, 90.0, 0.0, 0.0}, std::tuple{rightControls, -90.0, W, H}}) {
        c->setPivot(0, H);
        c->setScale(s);
        c->setRotation(degrees * std::numbers::pi / 180);
        c->setPosition(x, y);
    }
    // 2. The main set faces the right-hand player.
    for (auto* b : {leftBtn.get(), rightBtn.get(), jumpBtn.get(), kickBtn.get()}) {
        if (b != nullptr) {
            b->changeContainer(rightControls);
        }
    }
    // 3. The second set.
    leftBtn2 =
        std::make_unique<ControlButton>("leftBtn2", leftControls, icon("btn_ico_arrow", -180), "left", 1, 15);
    rightBtn2 =
        std::make_unique<ControlButton>("rightBtn2", leftControls, icon("btn_ico_arrow", 0), "right", 1, 15);
    jumpBtn2 =
        std::make_unique<ControlButton>("jumpBtn2", leftControls, icon("btn_ico_arrow", -90), "jump", 1, 15);
    kickBtn2 =
        std::make_unique<ControlButton>("kickBtn2", leftControls, icon("btn_ico_kick", 0), "kick", 1, 15);
    // 4. The saved layouts: "MP1" for the main set, "MP2" for the second one.
    auto userData = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    const std::string mp1 = validLayout(userData ? userData->getMPControls(1) : "");
    const std::string mp2 = validLayout(userData ? userData->getMPControls(2) : "");
    placeControls(mp1);
    placeSecondSet(mp2);
    // 5. A camera that never moves and shows the level rectangle whole.
    if (auto* v = splitView()) {
        v->doubleCamera().setLens(W, H);
        v->setViewSize(W, H);
        auto& cam = v->camera();
        cam.setUp(nullptr, {0.5, 0.5}, {0, 0, W, H}, {1, 1});
        cam.setParallaxMode(platform::Camera::ParallaxMode::TopLeft);
        cam.reset();
    }
    // 6. Over the clock, the options and the barrier; the panel comes next, over them.
    hud->addChild(leftControls);
    hud->addChild(rightControls);
    // 7. Options and clock in the gap between the two pictures.
    if (optionsBtn) {
        optionsBtn->setPosition(std::floor((W - optionsBtn->width()) / 2), 10);
        if (timeDisplay) {
            timeDisplay->setY(optionsBtn->y() + optionsBtn->height() + 15);
            if (timerBkg) {
                timerBkg->setY(timeDisplay->y() - 5);
            }
        }
    }
}

void SplitScreenLevel::placeSecondSet(const std::string& layoutID) {
    const int Wt = leftBtn2->buttonUpTexture ? static_cast<int>(leftBtn2->buttonUpTexture->width()) : 80;
    const int Ht = leftBtn2->buttonUpTexture ? static_cast<int>(leftBtn2->buttonUpTexture->height()) : 62;
    auto layout = ControlLayouts::compute(layoutID, levelWidth(), levelHeight(), Wt, Ht);
    if (!layout) {
        return;
    }
    _secondLayout = layoutID;
    auto place = [](ControlButton& b, const ControlLayouts::Zone& z) {
        b.setHitTestRect(z.x, z.y, z.width, z.height, z.dx, z.dy);
    };
    place(*leftBtn2, layout->left);
    place(*rightBtn2, layout->right);
    place(*jumpBtn2, layout->jump);
    place(*kickBtn2, layout->kick);
    if (jumpBtn2->bkg()) {
        jumpBtn2->bkg()->setAlpha(layout->jumpAlpha);
    }
}

bool SplitScreenLevel::doGameAction(const std::string& gameEvent, const platform::Value& params) {
    if (gameEvent == veske::GameEvent::CLOSE_WINDOW) {
        return Level::doGameAction(gameEvent, params);
    }
    if (gameEvent == ShopRequest::PURCHASE_WND) {
        // The two-player match opens the shop without the event's parameters.
        if (auto shop = ShopRequest::newShopWindow()) {
            openExternalWindow(shop);
        }
        return true;
    }
    if (gameEvent == veske::GameEvent::SHOW_OPTIONS_WINDOW) {
        // The two-player form: exit, sound and achievements.
        openOptionsWindow(true);
        return true;
    }
    if (ControlLayouts::isLayout(gameEvent) && leftBtn2 &&
        params.get(ControlsWindow::CONTROLS_KEY).asString("") == ControlsWindow::MULTI_PLAYER_CONTROLS_2) {
        placeSecondSet(gameEvent);
        return true;
    }
    return Level::doGameAction(gameEvent, params);
}

void SplitScreenLevel::setSecondSetActive(bool on) {
    for (auto* b : {leftBtn2.get(), rightBtn2.get(), jumpBtn2.get(), kickBtn2.get()}) {
        if (b != nullptr) {
            b->setEnabled(on);
            b->setVisible(on);
        }
    }
}

void SplitScreenLevel::destroy() {
    _restart.disconnect();
    for (auto* b : {&leftBtn2, &rightBtn2, &jumpBtn2, &kickBtn2}) {
        if (*b) {
            (*b)->destroy();
            b->reset();
        }
    }
    Level::destroy();
}

void SplitScreenLevel::onMatchEnded() {
    if (matchEnded()) {
        return;
    }
    setSecondSetActive(false);
    if (!_restart.connected()) {
        // Added before the base's own restart listener, so the second set is back first. The restart's
        // price reaches the device with the restart.
        _restart = afterLevelWindow->replaySignal().add([this] {
            setSecondSetActive(true);
            if (const auto& userData = veske::Game::userData()) {
                userData->flushData();
            }
        });
    }
    Level::onMatchEnded();
}

} // namespace rinkmash
