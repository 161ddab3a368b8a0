#pragma once

#include "platform/display/DisplayObjectContainer.hpp"

#include <cmath>
#include <vector>

namespace platform {

// Arranges the items of a LayoutGroup.
class Layout {
public:
    virtual ~Layout() = default;
    // Places the visible items inside a box of the explicit size (NaN: the content decides) and
    // returns the size the group takes.
    virtual Point arrange(const std::vector<DisplayObject*>& items, double explicitWidth, double explicitHeight) = 0;
};

enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

struct Padding {
    double top = 0, right = 0, bottom = 0, left = 0;
};

// Moves an item so that its bounds in its parent start at (x, y).
inline void placeItem(DisplayObject& item, double x, double y) {
    Rectangle b = item.getBounds(item.parent());
    item.setPosition(item.x() + (x - b.x), item.y() + (y - b.y));
}

} // namespace platform
