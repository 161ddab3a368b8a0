/*
 * Adds a coin line, an online-bonus line and two rewarded-video offers to the after-match panel.
 * attach creates the object and build fills the panel once; after that the cash setters change a
 * value and lay everything out again. A press on an offer starts a video, whose outcome comes back
 * through videoEnded and hides the offer if it was watched to the end. Callbacks hold weak
 * pointers and the panel is a plain pointer, so dispose must come before the panel goes away.
 */
#include "game/cupmatch/CupPanelLines.hpp"

#include "game/assets/SoundAssets.hpp"
#include "game/cupmatch/NetworkState.hpp"
#include "game/font/FontManager.hpp"
#include "game/level/AfterLevelWindow.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/monetization/MonetizingUtils.hpp"
#include "game/mobile/monetization/RewardedVideoUtils.hpp"
#include "game/powerups/Bonuses.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/error/Error.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/assets/AAssets.hpp"

#include <algorithm>
#include <cmath>

namespace rinkmash {

namespace {

// The panel's offers click like its other buttons.
void withClickSound(veske::Button& button) {
    // Without an engine the button keeps whatever sound it had.
    if (auto* engine = platform::Engine::instance()) {
        button.releasedCSound = engine->sound().getSound(SoundAssets::Button_Click);
    }
}

// Returns null for a texture that is not loaded; build tests for this and leaves the picture out.
platform::ImagePtr image(const std::string& name) {
    auto t = veske::AAssets::getTexture(name);
    return t ? std::make_shared<platform::Image>(t) : nullptr;
}

// Without the run-time text (a match built without the game's fonts) the offer shows its pictures only.
std::shared_ptr<veske::RTextField> largeWhite(const std::string& text, int size, bool centred) {
    std::shared_ptr<veske::RTextField> tf;
    // Only the missing initialisation is tolerated; other errors from the font code go on to the
    // caller.
    try {
        tf = FontManager::_getFontStyleLargeWhite(size);
    } catch (const platform::UninitializedError&) {
        return nullptr;
    }
    if (tf) {
        centred ? tf->_alignC() : tf->_alignL();
        tf->_setText(text);
    }
    return tf;
}

} // namespace

// Building is a second step after construction because build calls weak_from_this(), which yields
// an empty pointer until a shared_ptr owns the object. Inside the constructor the button callbacks
// would lock nothing and presses would be ignored.
std::shared_ptr<CupPanelLines> CupPanelLines::attach(AfterLevelWindow& panel,
                                                     std::function<double()> random) {
    std::shared_ptr<CupPanelLines> lines(new CupPanelLines(panel));
    lines->build(std::move(random));
    return lines;
}

CupPanelLines::CupPanelLines(AfterLevelWindow& panel) : _panel(&panel) {}

CupPanelLines::~CupPanelLines() {
    dispose();
}

void CupPanelLines::build(std::function<double()> random) {
    // Without a generator each draw is 0, giving the first type, the smallest amount and the
    // multiplier 2. The draws are made in a fixed order, type, amount, multiplier, which matters
    // to a caller that supplies a prepared sequence.
    auto uniform = [&random] { return random ? random() : 0.0; };
    auto& hidden = *_panel->hiddenGraphics;
    bonusCashBkg = image("podklad_ko_group1");
    if (bonusCashBkg) {
        bonusCashBkg->setColor(0xB0B0B0);
        hidden.addChild(bonusCashBkg);
    }
    bonusCashDisplay = std::make_shared<veske::BonusCashInLevel>("ico_coin");
    hidden.addChild(bonusCashDisplay);
    // The coin line stays hidden until setCoinLineVisible(true), though it already takes its place
    // in the layout.
    setCoinLineVisible(false);

    // The item offer.
    const int typeIndex = std::min(5, static_cast<int>(uniform() * 6));
    videoBonusType = VIDEO_TYPES[typeIndex];
    const bool diamonds = videoBonusType == "diamonds";
    // For draws below 1 this is 1 to 5 diamonds or 2 to 6 of an item; 0.5 gives 3 diamonds or 4
    // items.
    videoBonusAmount = (diamonds ? 1 : 2) + static_cast<int>(std::floor(uniform() * 5));
    auto look = std::make_shared<platform::Sprite>();
    if (auto bg = image("btn_stredni_bg1")) {
        look->addChild(bg);
    }
    if (auto ico = image(diamonds ? "ico_diamant" : Bonuses::getTextureName(videoBonusType).value_or(""))) {
        if (diamonds) {
            ico->setScale(1.2);
            ico->setPosition(18, 16);
        } else {
            ico->setPosition(18, 4);
        }
        look->addChild(ico);
    }
    if (auto badge = image("offer_title1")) {
        badge->setScale(0.7);
        badge->setPosition(-6, -5);
        look->addChild(badge);
    }
    if (auto amount = largeWhite("x" + std::to_string(videoBonusAmount), 22, false)) {
        amount->setPosition(53, 38);
        look->addChild(amount);
    }
    if (auto play = image("btn_ico_play")) {
        play->setScale(0.5);
        play->setPosition(95, 7);
        look->addChild(play);
    }
    if (auto video = largeWhite("VIDEO", 20, true)) {
        video->setPosition(85, 35);
        look->addChild(video);
    }
    // A strong pointer in the callbacks would form a ring, since this object holds the buttons and
    // the buttons hold the callbacks, and neither would be freed.
    std::weak_ptr<CupPanelLines> self = weak_from_this();
    watchAdForBonusBtn = veske::Button::create(nullptr, nullptr, nullptr, look, "", "SHOW_VIDEO_AD");
    watchAdForBonusBtn->setName("watchAdForBonusBtn");
    watchAdForBonusBtn->setUpReleaseEventDispatch("");
    withClickSound(*watchAdForBonusBtn);
    watchAdForBonusBtn->setReleaseCallback([self](const std::string&, const platform::Value&) {
        if (auto lines = self.lock()) {
            lines->watchAdForBonus();
        }
    });
    hidden.addChild(watchAdForBonusBtn);

    // The coins offer.
    bonusCashMultiplier = static_cast<int>(std::floor(uniform() * 3 + 2));
    auto coinsLook = std::make_shared<platform::Sprite>();
    if (auto times = largeWhite("x" + std::to_string(bonusCashMultiplier), 36, false)) {
        times->setPosition(7, 13);
        coinsLook->addChild(times);
    }
    if (auto play = image("btn_ico_play")) {
        play->setPosition(38, 0);
        coinsLook->addChild(play);
    }
    auto storeBuy = veske::AAssets::getTexture("store_buy");
    watchAdForCoinsBtn = veske::Button::create(storeBuy, storeBuy, storeBuy, coinsLook, "", "SHOW_VIDEO_AD");
    watchAdForCoinsBtn->setName("watchAdForCoinsBtn");
    watchAdForCoinsBtn->setUpReleaseEventDispatch("");
    withClickSound(*watchAdForCoinsBtn);
    watchAdForCoinsBtn->setReleaseCallback([self](const std::string&, const platform::Value&) {
        if (auto lines = self.lock()) {
            lines->watchAdForCoins();
        }
    });
    hidden.addChild(watchAdForCoinsBtn);
    // Videos can become ready after the panel is built, so the offers are refreshed on the signal
    // as well as right below. Both buttons must exist by now, because refreshVideoButtons uses
    // them unchecked.
    _videoReady = AdMobUtils::signalVideoReady().add([self] {
        if (auto lines = self.lock()) {
            lines->refreshVideoButtons();
        }
    });
    refreshVideoButtons();

    platform::TextFormat format;
    format.font = "Poetsen";
    format.size = 17;
    format.bold = true;
    format.align = platform::HAlign::Center;
    onlineBonusTF = std::make_shared<platform::TextField>(200, 50, "Online Bonus: ", format);
    onlineBonusTF->setName("onlineBonusTF");
    hidden.addChild(onlineBonusTF);
    // Room for the added lines. The panel places its own parts first, because layout() measures
    // from its team names and next button. The height grows with every attach, so a panel should
    // get these lines once.
    _panel->reqHeight += 40;
    _panel->setPositions();
    layout();
}

void CupPanelLines::setCoinLineVisible(bool visible) {
    if (bonusCashBkg) {
        bonusCashBkg->setVisible(visible);
    }
    if (bonusCashDisplay) {
        bonusCashDisplay->setVisible(visible);
    }
}

std::string CupPanelLines::onlineText() const {
    return onlineBonusTF ? onlineBonusTF->text() : "";
}

void CupPanelLines::setOnlineCash(int value) {
    if (!onlineBonusTF) {
        return;
    }
    // Offline the amount is shown as available only, for example "Online Bonus: 0 (Available:
    // 20)". The text is fixed at the time of the call and does not follow later connection
    // changes.
    onlineBonusTF->setText(NetworkState::connected()
                               ? "Online Bonus: " + std::to_string(value)
                               : "Online Bonus: 0 (Available: " + std::to_string(value) + ")");
    layout();
}

void CupPanelLines::setBonusCash(int value) {
    // Kept apart from the display because the coins offer multiplies this amount when it is
    // pressed.
    bonusCashAmount = value;
    if (bonusCashDisplay) {
        bonusCashDisplay->setCash(value);
    }
    layout();
}

// Stacks the lines downwards from the team names, with x = 0 as the panel's middle. Names at y 100
// with height 20 put the coin line at 127; with the minimum line height of 30 the online line
// lands at 164. Safe to call again after each change, since positions are computed afresh and not
// added up.
void CupPanelLines::layout() {
    if (_disposed || !_panel->player1TeamName) {
        return;
    }
    const auto& names = _panel->player1TeamName;
    const double coinY = names->y() + names->height() + 7;
    double lineH = 30;
    if (bonusCashDisplay) {
        // The label is laid out leftwards from its origin.
        const auto b = bonusCashDisplay->getBounds(bonusCashDisplay.get());
        lineH = std::max(lineH, b.height);
        // Centres by the measured bounds: x -80 and width 100 give 80 - 50 = 30, so the label
        // spans -50 to 50. Subtracting b.y puts its top edge exactly on coinY.
        bonusCashDisplay->setPosition(std::floor(-b.x - b.width / 2), coinY - b.y);
    }
    if (bonusCashBkg) {
        bonusCashBkg->setPosition(std::floor(-bonusCashBkg->width() / 2),
                                  coinY + lineH / 2 - bonusCashBkg->height() / 2);
    }
    const double onlineY = coinY + lineH + 7;
    if (onlineBonusTF) {
        onlineBonusTF->setPosition(-onlineBonusTF->width() / 2, onlineY);
    }
    if (_panel->bkg) {
        // Stretches the background from its own top to 50 below the start of the online line: with
        // onlineY 164 and a top of 10 the height is 204.
        _panel->bkg->setHeight(onlineY + 30 + 20 - _panel->bkg->y());
    }
    // Placed relative to the coin background, so this has to follow the background's own move
    // above.
    if (watchAdForCoinsBtn && bonusCashBkg) {
        watchAdForCoinsBtn->setPosition(bonusCashBkg->x() + bonusCashBkg->width() - 90,
                                        bonusCashBkg->y() - 11);
    }
    if (watchAdForBonusBtn && _panel->nextBtn) {
        // Shares the row of the panel's next button, so it must be laid out again if that button
        // moves.
        watchAdForBonusBtn->setPosition(4 - std::floor(watchAdForBonusBtn->width() / 2),
                                        _panel->nextBtn->y());
    }
}

void CupPanelLines::refreshVideoButtons() {
    if (_disposed) {
        return;
    }
    // While a video runs neither offer can be pressed: one press, one video.
    const bool available = RewardedVideoUtils::isVideoAvailable() && !videoRunning();
    // An offer already watched disappears, while one that merely has no video ready stays visible
    // but disabled.
    watchAdForCoinsBtn->setEnabled(!watchedAdForCoins && available);
    watchAdForCoinsBtn->setVisible(!watchedAdForCoins);
    watchAdForBonusBtn->setEnabled(!watchedAdForBonus && available);
    watchAdForBonusBtn->setVisible(!watchedAdForBonus);
}

bool CupPanelLines::videoRunning() {
    return MonetizingUtils::getInstance().rewardedVideoMediator()->isVideoActive();
}

// The member pointer tells which offer the video belonged to. A completed view sticks, and a video
// broken off leaves the flag as it was, so that offer can be tried again.
void CupPanelLines::videoEnded(bool CupPanelLines::*watched, bool completed) {
    this->*watched = this->*watched || completed;
    // The mediator is idle again only once the outcome has been told: refresh on the next turn.
    std::weak_ptr<CupPanelLines> self = weak_from_this();
    platform::MainQueue::post([self] {
        if (auto lines = self.lock()) {
            lines->refreshVideoButtons();
        }
    });
    // Hides the watched offer at once; the posted refresh is what can enable the other one when
    // the mediator is idle.
    refreshVideoButtons();
}

void CupPanelLines::watchAdForCoins() {
    // Checked again here although the button is disabled in these cases, so a press that arrives
    // late or a direct call does not start a second video.
    if (_disposed || watchedAdForCoins || videoRunning()) {
        return;
    }
    std::weak_ptr<CupPanelLines> self = weak_from_this();
    // One coin less than the multiple, as the offer has always paid.
    RewardedVideoUtils::showVideoForCoinsMultiple(
        RewardedVideoUtils::COINS, bonusCashAmount * bonusCashMultiplier - 1, bonusCashMultiplier,
        "RewardedVideoForCoins", [self](bool completed) {
            auto lines = self.lock();
            // The panel may be gone or disposed when the video ends; then there are no buttons
            // left to update. The callback settles just the state of the offers.
            if (lines && !lines->_disposed) {
                lines->videoEnded(&CupPanelLines::watchedAdForCoins, completed);
            }
        });
    // Disables both offers as soon as the video counts as running.
    refreshVideoButtons();
}

void CupPanelLines::watchAdForBonus() {
    if (_disposed || watchedAdForBonus || videoRunning()) {
        return;
    }
    std::weak_ptr<CupPanelLines> self = weak_from_this();
    RewardedVideoUtils::showVideoForBonus(
        videoBonusType, videoBonusAmount, "RewardedVideoForBonus", [self](bool completed) {
            auto lines = self.lock();
            if (lines && !lines->_disposed) {
                lines->videoEnded(&CupPanelLines::watchedAdForBonus, completed);
            }
        });
    refreshVideoButtons();
}

// Can be called early by the owner and again by the destructor. Afterwards layout, refresh and
// both offers return before they touch the panel or the buttons, and the ready signal no longer
// arrives. The added children stay in the panel's graphics.
void CupPanelLines::dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    _videoReady.disconnect();
}

} // namespace rinkmash
