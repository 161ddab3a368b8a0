/*
 * Adapts the default achievement window to this game's look and does its own layout. The
 * constructor sets the grid's columns and spacing, initialize restyles the title and close button
 * that the base class provides, and resetGraphics then places everything from the measured grid.
 * That method reads the current offsets and minimum sizes, so changes to them show only after it
 * runs again.
 */
#include "game/window/AchWindow.hpp"

#include "baseutils/display/GridAlign.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>

namespace rinkmash {

AchWindow::AchWindow(std::optional<AchievementList> achievements)
    : DefaultAchmntWindow(std::move(achievements)) {
    gridWidth = TILES_PER_ROW;
    spacingX = SPACING;
    spacingY = SPACING;
}

void AchWindow::initialize() {
    // The minimums and the panel are set before the base initialize runs.
    minWidth = MIN_WIDTH;
    minHeight = MIN_HEIGHT;
    setBackground(WindowParts::panel(WindowParts::SKIN_TRANSPARENT));
    DefaultAchmntWindow::initialize();
    if (windowNameTF) {
        windowNameTF->setText(WindowParts::text(TITLE_KEY));
        auto format = windowNameTF->format();
        format.font = WindowParts::FONT;
        format.size = TITLE_SIZE;
        windowNameTF->setFormat(format);
    }
    if (closeBtn) {
        // One texture serves all three states, as with the factory's buttons, so pressing doesn't
        // change the background.
        auto round = veske::AAssets::getTexture(ButtonFactory::EXTRA_SMALL_BG);
        closeBtn->setStateTextures(round, round, round);
        closeBtn->setText("");
        closeBtn->setIcon(WindowParts::mirroredImage("btn_ico_cancel"));
        closeBtn->setName("closeBtn");
        ButtonFactory::applyGameLook(*closeBtn);
    }
    // The margins are set after the base initialize, so the layout is run again with them before
    // the window is centred.
    offsetX = OFFSET;
    offsetY = OFFSET;
    resetGraphics();
    centerGraphics(true);
}

void AchWindow::resetGraphics() {
    // The first pass places the tiles and also measures the grid, which the rest of the layout
    // depends on.
    platform::Point size =
        baseutils::GridAlign::left2Right(displayObjects, gridWidth, offsetX, offsetY, spacingX, spacingY);
    int ox = offsetX;
    int oy = offsetY;
    // A grid narrower than the minimum is shifted by half the difference: at 120 wide with a
    // minimum of 200, ox grows by 40 and the size counts as 200.
    if (size.x < minWidth) {
        ox += static_cast<int>((minWidth - size.x) / 2);
        size.x = minWidth;
    }
    if (size.y < minHeight) {
        oy += static_cast<int>((minHeight - size.y) / 2);
        size.y = minHeight;
    }
    // A second pass is needed only when centring is on and an offset has moved. The widened size
    // applies either way.
    if (alignToCenter && (ox != offsetX || oy != offsetY)) {
        baseutils::GridAlign::left2Right(displayObjects, gridWidth, ox, oy, spacingX, spacingY);
    }
    _gridW = size.x;
    _gridH = size.y;
    if (windowNameTF) {
        windowNameTF->setWidth(size.x);
        windowNameTF->setHeight(TITLE_HEIGHT);
        windowNameTF->setPosition(offsetX, offsetY + size.y + spacingY);
    }
    const double w = size.x + 2 * offsetX;
    // With a grid 300 high and margins and spacing of 20, h is 300 + 40 + 30 + 20 = 390. The title
    // starts at 340 and ends at 370, leaving the bottom margin free.
    const double h = size.y + 2 * offsetY + TITLE_HEIGHT + spacingY;
    if (_bkgImage) {
        _bkgImage->setWidth(w);
        _bkgImage->setHeight(h);
    }
    if (closeBtn) {
        // Puts the button's centre on the panel's top-right corner.
        closeBtn->setPosition(w - std::floor(closeBtn->width() / 2), -std::floor(closeBtn->height() / 2));
    }
}

} // namespace rinkmash
