/*
 * Decides whether to show the rating prompt, builds it and carries out the answer. Each opener
 * hands its own condition function to `open`, which makes the window only when that function
 * agrees. Rate and Later both end in `requestClose`, as do the close button and the back key.
 * `_rated` links the paths: `onRate` sets it before anything else, which blocks a second payment
 * and stops the close from being recorded as "later".
 */
#include "game/window/RateboxWindow.hpp"

#include "game/mobile/RateBoxUtils.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/error/Error.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/engine/Game.hpp"
#include "veske/window/AWindowOwner.hpp"

#include <cmath>
#include <exception>

namespace rinkmash {

namespace {

// Null when there is no user data or it is of another type, so callers test the result.
std::shared_ptr<UserData> userData() {
    return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
}

// Supported and not yet rated: the tests both openers begin with.
bool mayAsk() {
    if (!RateBoxUtils::isSupported()) {
        return false;
    }
    auto user = userData();
    return user && !user->getRateBoxState();
}

bool afterMatchConditions(int leftScore, int rightScore) {
    // `mayAsk` comes first, so the extension is used below only after `isSupported` has said yes.
    // The win must be clear: 2:3 passes, 3:3 does not.
    if (!mayAsk() || rightScore <= leftScore) {
        return false;
    }
    auto stats = veske::Game::statsAs<GameStats>();
    // The limit itself is refused: with 5 matches played the prompt stays away, with 6 it may
    // come.
    if (!stats || stats->cupStats()->data()->matchesPlayed <= RateboxWindow::MIN_CUP_MATCHES) {
        return false;
    }
    return RateBoxUtils::extension()->ratingConditionsMet();
}

// The unnamed second number only makes the signature fit the function pointer `open` takes;
// `openAfterCup` passes 0 for it.
bool afterCupConditions(int finalPlace, int) {
    return mayAsk() && finalPlace == 1 && RateBoxUtils::extension()->ratingConditionsMet();
}

void takeOff(platform::DisplayObjectPtr child) {
    if (child) {
        child->removeFromParent(true);
    }
}

} // namespace

RateboxWindow::RateboxWindow(platform::Value) : ABasicExternalWindow() {
    // The base's close button closes through this window's own close.
    closeBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { requestClose(); });
}

void RateboxWindow::initialize() {
    ABasicExternalWindow::initialize();
    setCloseOnBarrierClick(false);
    setCloseOnBackKeyPress(true);

    _rateBtn = ButtonFactory::classicMediumButton(std::string("rate_btn_rate"));
    _rateBtn->setName("rateBtn");
    _rateBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { onRate(); });
    _laterBtn = ButtonFactory::classicMediumButton(std::string("rate_btn_later"));
    _laterBtn->setName("laterBtn");
    _laterBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { onLater(); });
    graphics->addChild(_rateBtn);
    graphics->addChild(_laterBtn);
    _titlePicture = WindowParts::image("offer_title4");
    // The picture hangs over the top left corner and is not counted in the window's size. Without
    // its texture the window simply has no title.
    if (_titlePicture) {
        _titlePicture->setPosition(-9, -8);
        graphics->addChild(_titlePicture);
    }

    // Lays the buttons out from the left with gaps of 5: if both are 100 wide, Later sits at 5,
    // Rate at 110, and w is 215.
    _laterBtn->setX(5);
    _rateBtn->setX(_laterBtn->x() + _laterBtn->width() + 5);
    const double w = _rateBtn->x() + _rateBtn->width() + 5;
    _icon = WindowParts::image("rate_ico");
    // Stays 0 when the icon is missing, so the buttons move up to the top. With an icon 80 high
    // and buttons 40 high, h is 80 + 40 + 5 = 125.
    double below = 0;
    if (_icon) {
        _icon->setPosition(std::floor((w - _icon->width()) / 2), 0);
        graphics->addChild(_icon);
        below = _icon->height();
    }
    _laterBtn->setY(below);
    _rateBtn->setY(below);
    const double h = below + std::max(_laterBtn->height(), _rateBtn->height()) + 5;
    updateBackground(static_cast<int>(w), static_cast<int>(h));
    centerGraphics();
}

void RateboxWindow::onRate() {
    if (_rated || closing() || disposed()) {
        return;
    }
    // Set before the payment and the event, so a second release that arrives meanwhile returns at
    // the guard above.
    _rated = true;
    Tracker::trackEvent(ANALYTICS_CATEGORY, "rate");
    // Paid and saved together, and the rated state saved with them: a restart finds the coins and
    // never offers (or pays) the prompt again.
    if (auto stats = veske::Game::statsAs<GameStats>()) {
        stats->grant(veske::PurchaseDialog::COINS, REWARD);
    }
    if (auto user = userData()) {
        user->setRateBoxState(true);
    }
    // Holds the window alive to the end of this method, even if a listener of the event drops the
    // owner's reference.
    auto keep = sharedFromThis();
    // Sent after the grant and the rated state, so a listener already sees both.
    processGameEvent(RATEBOX_RATE, true);
    if (auto* extension = RateBoxUtils::extension()) {
        extension->openRatePageNow();
    }
    requestClose();
}

// Only tracks the click; the "later" answer is recorded in `requestClose`, so it is not recorded
// twice.
void RateboxWindow::onLater() {
    if (closing() || disposed()) {
        return;
    }
    Tracker::trackEvent(ANALYTICS_CATEGORY, "later");
    requestClose();
}

void RateboxWindow::requestClose() {
    // A close that is blocked or already under way returns before anything is recorded, so one
    // closing gives at most one "later".
    if (closing() || disposed() || preventWindowClosing) {
        return;
    }
    if (!_rated) {
        if (auto* extension = RateBoxUtils::extension()) {
            extension->recordLater();
        }
    }
    // The qualified name reaches the base's close; without it this method would call itself.
    ExternalWindow::requestClose();
}

bool RateboxWindow::onBackKeyPressed() {
    // The key is ignored during an animation and while another window is open over this one.
    if (!animating() && !closing() && !openedExtWindow()) {
        requestClose();
    }
    return false;
}

bool RateboxWindow::open(veske::AWindowOwner& owner, bool (*conditions)(int, int), int a, int b) {
    try {
        // Tested inside the `try`, so an error thrown by the statistics or the extension is
        // reported too and does not reach the caller.
        if (!conditions(a, b)) {
            return false;
        }
        return owner.openExternalWindow(std::make_shared<RateboxWindow>());
    } catch (const platform::Error& e) {
        Tracker::trackEvent(FAIL_CATEGORY, "some error: " + std::to_string(e.errorID()) + " " + e.message());
    } catch (const std::exception& e) {
        // A standard exception has no error number, so 0 takes its place and the message keeps the
        // same shape.
        Tracker::trackEvent(FAIL_CATEGORY, std::string("some error: 0 ") + e.what());
    }
    return false;
}

bool RateboxWindow::openAfterMatch(veske::AWindowOwner& owner, int leftScore, int rightScore) {
    return open(owner, &afterMatchConditions, leftScore, rightScore);
}

bool RateboxWindow::openAfterCup(veske::AWindowOwner& owner, int finalPlace) {
    return open(owner, &afterCupConditions, finalPlace, 0);
}

void RateboxWindow::dispose() {
    if (disposed()) {
        return;
    }
    // `takeOff` accepts null, so this also works when `initialize` never ran or a picture was
    // missing.
    takeOff(_rateBtn);
    takeOff(_laterBtn);
    takeOff(_icon);
    takeOff(_titlePicture);
    _rateBtn.reset();
    _laterBtn.reset();
    _icon.reset();
    _titlePicture.reset();
    ABasicExternalWindow::dispose();
}

} // namespace rinkmash
