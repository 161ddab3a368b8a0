/*
 * Places items left to right in a single row in two passes. The first pass measures the row, which
 * gives the box size where no explicit one is set. The second positions each item through
 * placeItem().
 */
#include "platform/ui/HorizontalLayout.hpp"

#include <algorithm>

namespace platform {

Point HorizontalLayout::arrange(const std::vector<DisplayObject*>& items, double explicitWidth, double explicitHeight) {
    double maxH = 0, total = 0;
    for (auto* it : items) {
        maxH = std::max(maxH, it->height());
        total += it->width();
    }
    // With no items, size() - 1 would wrap round, as size() is unsigned. Widths 30 and 50 with gap
    // 10 give a total of 90.
    if (!items.empty()) {
        total += gap * double(items.size() - 1);
    }
    double W = std::isnan(explicitWidth) ? total + padding.left + padding.right : explicitWidth;
    double H = std::isnan(explicitHeight) ? maxH + padding.top + padding.bottom : explicitHeight;
    double innerW = W - padding.left - padding.right;
    double innerH = H - padding.top - padding.bottom;
    double x = padding.left;
    if (horizontalAlign == HorizontalAlign::Center) {
        x += (innerW - total) / 2;
    } else if (horizontalAlign == HorizontalAlign::Right) {
        x += innerW - total;
    }
    for (auto* it : items) {
        // The height is set before it is read below, so the item's y comes from the new height.
        if (verticalAlign == VerticalAlign::Justify) {
            it->setHeight(innerH);
        }
        double h = it->height();
        double y = padding.top;
        if (verticalAlign == VerticalAlign::Middle) {
            y += (innerH - h) / 2;
        } else if (verticalAlign == VerticalAlign::Bottom) {
            y += innerH - h;
        }
        placeItem(*it, x, y);
        x += it->width() + gap;
    }
    return {W, H};
}

} // namespace platform
