/*
 * Assembles the pop-up from a background, an icon and a title in one content sprite, then runs its
 * life from a single event. Reaching the stage triggers the layout and two chained tweens; they
 * move the content sprite, while the pop-up object keeps its position. The end of the second tween
 * disposes the pop-up, and dispose() in turn drops running tweens, so it can also be called early.
 */
#include "veske/display/achievement/DefaultAchmntPopUp.hpp"

#include "platform/tween/Juggler.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/UIContext.hpp"

namespace veske {

DefaultAchmntPopUp::DefaultAchmntPopUp(const std::string& title, platform::TexturePtr iconTexture) {
    // The empty alias names no skin: the registry answers with the first one registered.
    bkgImage = AAssets::getScale9Image("");
    if (bkgImage) {
        bkgImage->setWidth(WIDTH);
    }
    if (iconTexture) {
        achIcon = std::make_shared<platform::Image>(iconTexture);
    }
    platform::TextFormat format;
    format.font = "Verdana";
    format.size = 11;
    format.color = 0x000000;
    format.align = platform::HAlign::Center;
    titleTF = std::make_shared<platform::TextField>(120, 20, title, format);
    titleTF->setAutoSize(platform::TextField::AutoSize::Vertical);
    titleTF->setTouchable(false);
    // The title goes under the icon: an icon 40 high puts it at y 45, no icon at y 5.
    titleTF->setPosition(5, achIcon ? achIcon->height() + 5 : 5);
    graphics = std::make_shared<platform::Sprite>();
    if (bkgImage) {
        graphics->addChild(bkgImage);
    }
    if (achIcon) {
        graphics->addChild(achIcon);
    }
    graphics->addChild(titleTF);
    addChild(graphics);
    setTouchable(false);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &DefaultAchmntPopUp::onAddedToStage);
}

void DefaultAchmntPopUp::show(const std::shared_ptr<DefaultAchmntPopUp>& popUp,
                              platform::DisplayObjectContainer& layer) {
    layer.addChild(popUp);
    popUp->setPosition(-popUp->width(), TOP);
}

void DefaultAchmntPopUp::onAddedToStage(platform::Event& event) {
    if (event.target() != this || !_waitingForStage) {
        return;
    }
    _waitingForStage = false;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &DefaultAchmntPopUp::onAddedToStage);
    initialize(event);
}

void DefaultAchmntPopUp::initialize(platform::Event&) {
    updateSize();
    auto slideIn = std::make_shared<platform::Tween>(graphics, SLIDE_TIME, "easeInOut");
    // The content moves inside the pop-up, which show() put at -width, so it comes to rest at 0 in
    // the layer: -130 + 130.
    slideIn->animate("x", width());
    auto slideOut = std::make_shared<platform::Tween>(graphics, SLIDE_TIME, "easeInOut");
    slideOut->delay = WAIT_TIME;
    slideOut->animate("x", 0);
    // The tween holds the pop-up weakly, so a pending slide does not keep it alive.
    std::weak_ptr<platform::DisplayObject> self = sharedFromThis();
    slideOut->onComplete = [self] {
        if (auto p = self.lock()) {
            p->removeFromParent();
            p->dispose();
        }
    };
    // Only slideIn goes to the juggler. slideOut follows when it completes, so WAIT_TIME counts
    // from there.
    slideIn->nextTween = slideOut;
    UIContext::juggler().add(slideIn);
}

void DefaultAchmntPopUp::updateSize() {
    if (bkgImage) {
        bkgImage->setTextureScale(0.5);
        bkgImage->setWidth(WIDTH);
        // Text 28 high gives a panel 38 high that starts 3 above the title field.
        bkgImage->setHeight(titleTF->textBounds().height + 10);
        bkgImage->setY(titleTF->y() - 3);
    }
    if (achIcon) {
        achIcon->setX((toInt32(titleTF->width()) >> 1) - (toInt32(achIcon->width()) >> 1));
    }
    graphics->flatten();
}

void DefaultAchmntPopUp::setTitle(const std::string& value) {
    titleTF->setText(value);
    updateSize();
}

void DefaultAchmntPopUp::dispose() {
    if (disposed()) {
        return;
    }
    _waitingForStage = false;
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &DefaultAchmntPopUp::onAddedToStage);
    if (graphics) {
        // The tweens go first, since they still target the content being torn down.
        UIContext::juggler().removeTweens(graphics);
        graphics->removeChildren(0, -1, true);
        graphics->removeFromParent(true);
    }
    achIcon.reset();
    titleTF.reset();
    bkgImage.reset();
    graphics.reset();
    platform::Sprite::dispose();
}

} // namespace veske
