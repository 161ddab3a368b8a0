#pragma once

#include "platform/ui/Layout.hpp"

namespace platform {

// Items one below the other, `gap` apart (a negative gap overlaps them). Horizontally each item
// is aligned in the group's width (the widest item when no width is given); the whole column is
// aligned vertically in the group's height when one is given.
class VerticalLayout : public Layout {
public:
    double gap = 0;
    Padding padding;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;

    Point arrange(const std::vector<DisplayObject*>& items, double explicitWidth, double explicitHeight) override;
};

} // namespace platform
