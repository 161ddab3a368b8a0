/*
 * Keeps a container's size in step with what its layout returns. Setters and child changes all
 * lead to readjustLayout(), which stores the result in _size; localBounds() and getBounds() are
 * built from that.
 */
#include "platform/ui/LayoutGroup.hpp"

namespace platform {

LayoutGroup::LayoutGroup(std::shared_ptr<Layout> layout) : _layout(std::move(layout)) {}

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    _layout = std::move(layout);
    readjustLayout();
}

void LayoutGroup::setWidth(double w) {
    _explicitW = w;
    readjustLayout();
}

void LayoutGroup::setHeight(double h) {
    _explicitH = h;
    readjustLayout();
}

void LayoutGroup::childrenChanged() { readjustLayout(); }

void LayoutGroup::readjustLayout() {
    // Arranging moves children, which reports back through childrenChanged(); the flag drops that
    // nested call, which would otherwise recurse.
    if (_arranging) {
        return;
    }
    _arranging = true;
    std::vector<DisplayObject*> items;
    for (auto& c : children()) {
        if (c->visible()) {
            items.push_back(c.get());
        }
    }
    if (_layout) {
        _size = _layout->arrange(items, _explicitW, _explicitH);
    } else {
        // The base version is called by name because this class's own getBounds() includes _size,
        // so the group could never shrink.
        Rectangle b = DisplayObjectContainer::getBounds(this);
        _size = {std::isnan(_explicitW) ? std::max(0.0, b.right()) : _explicitW,
                 std::isnan(_explicitH) ? std::max(0.0, b.bottom()) : _explicitH};
    }
    _arranging = false;
}

Rectangle LayoutGroup::getBounds(const DisplayObject* targetSpace) const {
    Rectangle box = getTransformationMatrix(targetSpace).transformRect(localBounds());
    if (children().empty()) {
        return box;
    }
    // The union also covers children that reach outside the laid-out box.
    return box.unionWith(Sprite::getBounds(targetSpace));
}

} // namespace platform
