#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/ui/Layout.hpp"

#include <limits>
#include <memory>

namespace platform {

// A container whose children a Layout arranges, again whenever a child is added, removed or moved,
// and on readjustLayout() (after a child changed its size). Its width and height are the size the
// layout gives it; setting them fixes that size (NaN lets the content decide again).
class LayoutGroup : public Sprite {
public:
    explicit LayoutGroup(std::shared_ptr<Layout> layout = nullptr);

    const std::shared_ptr<Layout>& layout() const { return _layout; }
    void setLayout(std::shared_ptr<Layout> layout);
    void readjustLayout();

    void setWidth(double w) override;
    void setHeight(double h) override;
    double explicitWidth() const { return _explicitW; }
    double explicitHeight() const { return _explicitH; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;

protected:
    void childrenChanged() override;
    Rectangle localBounds() const override { return {0, 0, _size.x, _size.y}; }

private:
    std::shared_ptr<Layout> _layout;
    double _explicitW = std::numeric_limits<double>::quiet_NaN();
    double _explicitH = std::numeric_limits<double>::quiet_NaN();
    Point _size;
    bool _arranging = false;
};

using LayoutGroupPtr = std::shared_ptr<LayoutGroup>;

} // namespace platform
