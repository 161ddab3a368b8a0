/*
 * Draws an achievement as a coloured dot and shows a tooltip beside it while the pointer hovers
 * there. Two listeners take turns: onTouch() on the display itself notices the hover starting,
 * then onParentTouchCheckHoverEnd() on the parent notices it ending and hands back. The tooltip is
 * a single view shared by the displays of a RunState, so each display borrows it, fills it with
 * its own achievement and must never dispose it.
 */
#include "veske/display/achievement/DefaultAchmntDisplay.hpp"

#include "baseutils/display/RenderUtils.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/state/RunState.hpp"
#include "veske/display/UIContext.hpp"
#include "veske/display/achievement/DefaultAchmntRollOver.hpp"
#include "veske/unlockables/IAchievement.hpp"

namespace veske {

namespace {
struct SharedRollOver {
    platform::DisplayObjectPtr view;
    platform::ScopedConnection exiting;
};
SharedRollOver& shared() {
    struct Block {
        SharedRollOver value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

DefaultAchmntDisplay::RollOverFactory DefaultAchmntDisplay::DefaultRollOverFactory::initial() {
    return [] { return platform::DisplayObjectPtr(DefaultAchmntRollOver::create<DefaultAchmntRollOver>()); };
}

platform::DisplayObjectPtr DefaultAchmntDisplay::rollOverSharedInstance() {
    auto& s = shared();
    // Built on first use and kept; without a factory the result stays null, and onPopUpShow() then
    // shows nothing.
    if (!s.view && defaultAchRollOverClass) {
        s.view = defaultAchRollOverClass();
        // Its textures must go before the renderer does.
        if (auto* app = platform::App::current()) {
            s.exiting = app->onExiting.add([] { releaseSharedRollOver(); });
        }
    }
    return s.view;
}

void DefaultAchmntDisplay::releaseSharedRollOver() {
    auto& s = shared();
    if (s.view) {
        s.view->removeFromParent();
        s.view->dispose();
        s.view.reset();
    }
    // Drops the exit hook along with the view it was made for; a view created later registers its
    // own.
    s.exiting.disconnect();
}

DefaultAchmntDisplay::DefaultAchmntDisplay(Key) {}

DefaultAchmntDisplay::~DefaultAchmntDisplay() {
    // The parent's listener is bound to this object, so it has to go even when dispose() was never
    // called.
    stopWatchingParent();
}

void DefaultAchmntDisplay::construct() {
    initialize();
    addEventListener(platform::Event::TOUCH, this, &DefaultAchmntDisplay::onTouch);
}

void DefaultAchmntDisplay::setAchievement(std::shared_ptr<IAchievement> achievement) {
    _achievement = std::move(achievement);
    resetDisplay();
}

void DefaultAchmntDisplay::resetDisplay() {
    if (!_achievement) {
        return;
    }
    // Green once unlocked, red until then; the state is read here only, so a later unlock shows
    // after another resetDisplay().
    auto texture =
        baseutils::RenderUtils::getCircleTexture(10, _achievement->unlocked() ? 0x008000 : 0xFF0000);
    auto picture = std::make_shared<platform::Image>(texture);
    setGraphic(picture);
    // Assigned after setGraphic(), which disposes whatever _ownTexture holds; set earlier, the new
    // texture would be destroyed before it was drawn.
    _ownTexture = texture;
}

void DefaultAchmntDisplay::setGraphic(platform::DisplayObjectPtr value) {
    if (_graphic) {
        // The old picture goes first, so no image on the display still uses the texture disposed
        // next.
        _graphic->removeFromParent(true);
    }
    if (_ownTexture) {
        _ownTexture->dispose();
        _ownTexture.reset();
    }
    _graphic = std::move(value);
    if (_graphic) {
        addChild(_graphic);
    }
}

double DefaultAchmntDisplay::stageWidth() const {
    // The GPU stage, in the same units as the positions (not the window's pixels).
    if (const auto* s = stage()) {
        return s->stageWidth();
    }
    return UIContext::stageWidth();
}

// Returns an offset from src that centres dest above it. With src at x = 100 and 40 wide and dest
// 100 wide, left is 100 + 20 - 50 = 70 and the offset is -30.
platform::Point DefaultAchmntDisplay::getCorrectPositionOffset(const platform::DisplayObject& src,
                                                               const platform::DisplayObject& dest,
                                                               int stageW, int spacingY) {
    platform::Rectangle bounds = src.getBounds(nullptr);
    double gx = bounds.x;
    double gy = bounds.y;
    int hs = toInt32(src.width()) >> 1;
    int hd = toInt32(dest.width()) >> 1;
    int left = toInt32(gx + hs - hd);
    double offX = left >= 0 ? hs - hd : hs - gx;
    // Checked last, so the right edge wins over the left: with src at 690 on a stage of 720, the
    // offset is 720 - 690 - 100 = -70 and dest ends exactly at the edge.
    if (left + dest.width() > stageW) {
        offX = stageW - gx - dest.width();
    }
    int top = toInt32(gy - dest.height());
    // Goes below src when there is no room above: for dest 50 high and a spacing of 5, src at y =
    // 30 gives -25, so the offset is src's height plus 5.
    double offY = top - spacingY < 0 ? src.height() + spacingY : -(dest.height() + spacingY);
    return {offX, offY};
}

void DefaultAchmntDisplay::onPopUpShow() {
    _popUp = rollOverSharedInstance();
    if (!_popUp) {
        return;
    }
    // On the display first: its texts lay out at the scale they are drawn at.
    if (auto* p = parent()) {
        p->addChild(_popUp);
    }
    // Filled before the position is worked out, which reads the tooltip's width and height.
    if (auto* view = dynamic_cast<IAchievementDisplay*>(_popUp.get())) {
        view->setAchievement(_achievement);
    }
    platform::Point offset = getCorrectPositionOffset(*this, *_popUp, toInt32(stageWidth()));
    // The offset is added to this display's own position, which fits because the tooltip is a
    // child of the same parent.
    _popUp->setPosition(x() + offset.x, y() + offset.y);
    _popUp->setVisible(true);
}

void DefaultAchmntDisplay::onPopUpHide() {
    if (!_popUp) {
        return;
    }
    _popUp->setVisible(false);
    // Another display may have moved the shared tooltip to its own parent, so it is removed only
    // if it is still on this one.
    if (auto* p = parent(); p && _popUp->parent() == p) {
        p->removeChild(_popUp);
    }
}

void DefaultAchmntDisplay::onTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr || !touchEvent->getTouch(this, platform::TouchPhase::Hover)) {
        return;
    }
    // Taken off for the length of the hover, so further hover events do not open the tooltip
    // again.
    removeEventListener(platform::Event::TOUCH, this, &DefaultAchmntDisplay::onTouch);
    if (auto* p = parent()) {
        p->addEventListener(platform::Event::TOUCH, this, &DefaultAchmntDisplay::onParentTouchCheckHoverEnd);
        // Remembers where the listener was added, since parent() may be another object or null by
        // the time it is removed.
        _watchedParent = p->sharedFromThis();
    }
    onPopUpShow();
}

void DefaultAchmntDisplay::onParentTouchCheckHoverEnd(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    // Touches that still involve this display mean the hover goes on; the first one on the parent
    // that does not ends it.
    if (touchEvent == nullptr || parent() == nullptr || touchEvent->interactsWith(this)) {
        return;
    }
    stopWatchingParent();
    addEventListener(platform::Event::TOUCH, this, &DefaultAchmntDisplay::onTouch);
    onPopUpHide();
}

void DefaultAchmntDisplay::stopWatchingParent() {
    if (auto p = _watchedParent.lock()) {
        p->removeEventListener(platform::Event::TOUCH, this,
                               &DefaultAchmntDisplay::onParentTouchCheckHoverEnd);
    }
    _watchedParent.reset();
}

void DefaultAchmntDisplay::dispose() {
    if (disposed()) {
        return;
    }
    // Either listener may be the active one, depending on whether a hover is under way, so both
    // are removed.
    removeEventListener(platform::Event::TOUCH, this, &DefaultAchmntDisplay::onTouch);
    stopWatchingParent();
    _achievement.reset();
    setGraphic(nullptr);
    if (_popUp) {
        // The shared tooltip is nobody's child to dispose: only take it off the display.
        if (auto* p = parent(); p && _popUp->parent() == p) {
            p->removeChild(_popUp);
        }
        _popUp.reset();
    }
    platform::Sprite::dispose();
}

} // namespace veske
