/*
 * Builds a window of achievement tiles over a title row, lays it out and takes it apart.
 * initialize turns the list given to the constructor into tiles, adds title and button to
 * graphics, then lets resetGraphics place everything and stretch the background if there is one.
 * Each tile is a child of graphics and an entry of displayObjects, and the layout goes by
 * displayObjects. setBackground does not run the layout, so a picture set after initialize is
 * stretched only by another resetGraphics call.
 */
#include "veske/window/achievement/DefaultAchmntWindow.hpp"

#include "baseutils/display/GridAlign.hpp"
#include "baseutils/display/RenderUtils.hpp"
#include "platform/state/RunState.hpp"
#include "veske/display/UIContext.hpp"
#include "veske/display/achievement/DefaultAchmntDisplay.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/unlockables/IAchievement.hpp"

namespace veske {

DefaultAchmntWindow::DisplayFactory DefaultAchmntWindow::DefaultDisplayFactory::initial() {
    return [] { return platform::DisplayObjectPtr(DefaultAchmntDisplay::create<DefaultAchmntDisplay>()); };
}

DefaultAchmntWindow::DefaultAchmntWindow(std::optional<AchievementList> achievements)
    : ExternalWindow(), lvlAchievements(std::move(achievements)) {}

void DefaultAchmntWindow::initialize() {
    if (lvlAchievements) {
        displayAchievements(*lvlAchievements, defaultAchDisplayClass);
    }
    platform::TextFormat format;
    format.font = "Verdana";
    format.size = 15;
    format.color = 0x000000;
    format.bold = true;
    format.align = platform::HAlign::Center;
    format.verticalAlign = platform::VAlign::Center;
    windowNameTF = std::make_shared<platform::TextField>(100, 25, "Achievements", format);
    windowNameTF->setAutoScale(true);
    windowNameTF->setTouchable(false);
    graphics->addChild(windowNameTF);
    closeBtn = createButton();
    if (closeBtn) {
        graphics->addChild(closeBtn);
    }
    resetGraphics();
    ExternalWindow::initialize();
}

ButtonPtr DefaultAchmntWindow::createButton() {
    _buttonTexture = baseutils::RenderUtils::getTexture(25, 25, 0xFFFF00);
    return Button::create(_buttonTexture, nullptr, nullptr, nullptr, "Back", GameEvent::CLOSE_WINDOW);
}

void DefaultAchmntWindow::displayAchievements(const AchievementList& achievements,
                                              const DisplayFactory& displayClass) {
    displayObjects.clear();
    if (!displayClass) {
        return;
    }
    for (const auto& achievement : achievements) {
        auto view = displayClass();
        if (!view) {
            // A factory that returns null costs its achievement the tile; nothing is pushed, so
            // the grid has no gap.
            continue;
        }
        if (auto* display = dynamic_cast<IAchievementDisplay*>(view.get())) {
            display->setAchievement(achievement);
        }
        graphics->addChild(view);
        displayObjects.push_back(view);
    }
}

// Lays the grid out once to learn its size, then widens the area to the minimum and shares the
// shortage between both sides. With the default fields and a grid of 100 by 40, ox is 10 + 50 / 2
// = 35, oy is 10 + 60 / 2 = 40 and the area becomes 150 by 100.
void DefaultAchmntWindow::resetGraphics() {
    platform::Point size =
        baseutils::GridAlign::left2Right(displayObjects, gridWidth, offsetX, offsetY, spacingX, spacingY);
    int ox = offsetX;
    int oy = offsetY;
    if (size.x < minWidth) {
        ox = offsetX + toInt32((minWidth - size.x) / 2);
        size.x = minWidth;
    }
    if (size.y < minHeight) {
        oy = offsetY + toInt32((minHeight - size.y) / 2);
        size.y = minHeight;
    }
    // The second pass is needed only when a shortage moved the origin; the size it returns is
    // dropped because size already holds the enlarged area.
    if (alignToCenter && (ox != offsetX || oy != offsetY)) {
        baseutils::GridAlign::left2Right(displayObjects, gridWidth, ox, oy, spacingX, spacingY);
    }
    // Counts from offsetY, not oy, because size.y already includes the centring space: 10 + 100 +
    // 5 = 115 for the minimum area.
    double titleY = offsetY + size.y + spacingY;
    if (windowNameTF) {
        if (closeBtn) {
            closeBtn->setPosition(offsetX, titleY);
            // The title gets what the button leaves of the row: in an area 150 wide with a button
            // of 25, that is 150 - 25 - 5 = 120.
            windowNameTF->setWidth(size.x - closeBtn->width() - spacingX);
            windowNameTF->setHeight(closeBtn->height());
            windowNameTF->setPosition(closeBtn->x() + closeBtn->width() + spacingX, titleY);
        } else {
            windowNameTF->setWidth(size.x);
            windowNameTF->setHeight(30);
            windowNameTF->setPosition(offsetX, titleY);
        }
    }
    if (_bkgImage) {
        double titleHeight = windowNameTF ? windowNameTF->boxHeight() : 0.0;
        _bkgImage->setWidth(size.x + 2 * offsetX);
        _bkgImage->setHeight(size.y + 2 * offsetY + titleHeight + spacingY);
    }
}

void DefaultAchmntWindow::setBackground(platform::Scale9ImagePtr image) {
    // Passing the current picture again must not dispose it; passing null just removes the
    // background.
    if (_bkgImage && _bkgImage != image) {
        _bkgImage->removeFromParent(true);
    }
    _bkgImage = std::move(image);
    if (_bkgImage) {
        graphics->addChildAt(_bkgImage, 0);
    }
}

void DefaultAchmntWindow::dispose() {
    if (disposed()) {
        return;
    }
    // Keeps the window alive to the end of this method, even if the teardown drops the last other
    // reference to it.
    auto keep = sharedFromThis();
    if (graphics) {
        for (platform::DisplayObjectPtr part :
             {platform::DisplayObjectPtr(windowNameTF), platform::DisplayObjectPtr(closeBtn),
              platform::DisplayObjectPtr(_bkgImage)}) {
            if (part) {
                part->removeFromParent(true);
            }
        }
        for (auto it = displayObjects.rbegin(); it != displayObjects.rend(); ++it) {
            (*it)->removeFromParent(true);
        }
    }
    windowNameTF.reset();
    closeBtn.reset();
    _bkgImage.reset();
    displayObjects.clear();
    lvlAchievements.reset();
    // Released after the button that shows it is gone; it stays null when a subclass's
    // createButton makes its own button.
    if (_buttonTexture) {
        _buttonTexture->dispose();
        _buttonTexture.reset();
    }
    ExternalWindow::dispose();
}

} // namespace veske
