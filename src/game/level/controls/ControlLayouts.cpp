/*
 * Works out the touch zones of four control arrangements from the level's and the picture's size,
 * with plain arithmetic and no state.
 */
#include "game/level/controls/ControlLayouts.hpp"

#include "game/level/Level.hpp"
#include "game/window/ControlsWindow.hpp"

namespace rinkmash {

bool ControlLayouts::isLayout(const std::string& id) {
    return ControlsWindow::isLayout(id);
}

std::optional<ControlLayouts::Layout> ControlLayouts::compute(const std::string& id, int W, int H, int Wt,
                                                              int Ht) {
    Layout l;
    // With H 768 and Ht 100 the tall zone starts at 388 and is 380 high, ending exactly at the
    // bottom edge.
    const int tallY = H - 2 * Ht - 180;
    const int tallH = 2 * Ht + 180;
    const int cellW = Wt + 50;
    const Zone cell{0, tallY, cellW, tallH, 25, Ht + 170};
    auto at = [](Zone z, int x) {
        z.x = x;
        return z;
    };
    if (id == Level::SET_CTRL_LAYOUT_1 || id == Level::SET_CTRL_LAYOUT_2) {
        // Two cells from each side: with W 1024 and Wt 100 a cell is 150 wide, so they start at 0,
        // 150, 724 and 874.
        const Zone a = at(cell, 0), b = at(cell, cellW), c = at(cell, W - 2 * Wt - 100),
                   d = at(cell, W - Wt - 50);
        if (id == Level::SET_CTRL_LAYOUT_1) {
            l.left = a, l.right = b, l.jump = c, l.kick = d;
        } else {
            l.kick = a, l.jump = b, l.left = c, l.right = d;
        }
        l.jumpAlpha = 0.999;
        return l;
    }
    if (id == Level::SET_CTRL_LAYOUT_3 || id == Level::SET_CTRL_LAYOUT_4) {
        const int arrowsX = id == Level::SET_CTRL_LAYOUT_3 ? 0 : W - 2 * Wt - 100;
        l.left = {arrowsX, H - Ht - 20, cellW, Ht + 20, 25, 10};
        l.right = {arrowsX + cellW, H - Ht - 20, cellW, Ht + 20, 25, 10};
        // Spans both arrows and ends where they begin: with H 768 and Ht 100, 408 + 240 = 648.
        l.jump = {arrowsX, H - 2 * Ht - 160, 2 * Wt + 100, Ht + 140, cellW / 2 + 25, 130};
        if (id == Level::SET_CTRL_LAYOUT_3) {
            l.kick = {W - 2 * Wt - 100, tallY, 2 * Wt + 100, tallH, Wt + 65, Ht + 170};
        } else {
            // Mirrors the other arrangement, with the picture 35 from the zone's outer edge in
            // both.
            l.kick = {0, tallY, 2 * Wt + 100, tallH, 35, Ht + 170};
        }
        l.jumpAlpha = 0.5;
        return l;
    }
    return std::nullopt;
}

} // namespace rinkmash
