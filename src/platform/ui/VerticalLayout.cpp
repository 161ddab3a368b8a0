/*
 * Places items in a column in two passes: the first measures the widest item and the total height,
 * the second sets positions from a running y. A NaN explicit size means the group takes its
 * content size plus padding on that axis.
 */
#include "platform/ui/VerticalLayout.hpp"

#include <algorithm>

namespace platform {

Point VerticalLayout::arrange(const std::vector<DisplayObject*>& items, double explicitWidth, double explicitHeight) {
    double maxW = 0, total = 0;
    for (auto* it : items) {
        maxW = std::max(maxW, it->width());
        total += it->height();
    }
    if (!items.empty()) {
        total += gap * double(items.size() - 1);
    }
    double W = std::isnan(explicitWidth) ? maxW + padding.left + padding.right : explicitWidth;
    double H = std::isnan(explicitHeight) ? total + padding.top + padding.bottom : explicitHeight;
    double innerW = W - padding.left - padding.right;
    double innerH = H - padding.top - padding.bottom;
    double y = padding.top;
    // With heights 20 and 30, gap 10, padding 5 and H 100, total is 60 and innerH 90, so Middle
    // starts at y = 5 + 15 = 20.
    if (verticalAlign == VerticalAlign::Middle) {
        y += (innerH - total) / 2;
    } else if (verticalAlign == VerticalAlign::Bottom) {
        y += innerH - total;
    }
    for (auto* it : items) {
        if (horizontalAlign == HorizontalAlign::Justify) {
            it->setWidth(innerW);
        }
        double w = it->width();
        double x = padding.left;
        if (horizontalAlign == HorizontalAlign::Center) {
            x += (innerW - w) / 2;
        } else if (horizontalAlign == HorizontalAlign::Right) {
            x += innerW - w;
        }
        placeItem(*it, x, y);
        y += it->height() + gap;
    }
    return {W, H};
}

} // namespace platform
