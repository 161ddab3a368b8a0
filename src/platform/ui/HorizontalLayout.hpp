#pragma once

#include "platform/ui/Layout.hpp"

namespace platform {

// Items side by side, the rules of VerticalLayout turned a
// quarter.
class HorizontalLayout : public Layout {
public:
    double gap = 0;
    Padding padding;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;

    Point arrange(const std::vector<DisplayObject*>& items, double explicitWidth, double explicitHeight) override;
};

} // namespace platform
