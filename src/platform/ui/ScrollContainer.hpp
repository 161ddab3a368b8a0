#pragma once

#include "platform/display/Sprite.hpp"

#include <vector>

namespace platform {

class Touch;
class TouchEvent;

// A vertically scrolling view of its children: a viewport of viewWidth x viewHeight points at the
// container's position shows the children (in content coordinates) from verticalScrollPosition
// down, clipped to the viewport.
//
// Dragging anywhere in it (on a child or on empty space) scrolls once the finger has moved
// `minimumDragDistance`; from then on until the touch ends the container covers its children,
// so the touch test at the finger finds the container and no child takes the drag as its own.
// Letting go keeps the speed and slows down (inertia); the position never leaves
// 0..maxVerticalScrollPosition. Inertia runs on "enterFrame" (Stage::advanceTime).
class ScrollContainer : public Sprite {
public:
    ScrollContainer(double viewWidth, double viewHeight);

    double viewWidth() const { return _viewW; }
    double viewHeight() const { return _viewH; }
    void setViewSize(double w, double h);
    // The viewport's size (not the scale).
    void setWidth(double w) override { setViewSize(w, _viewH); }
    void setHeight(double h) override { setViewSize(_viewW, h); }

    double verticalScrollPosition() const { return _scroll; }
    // Clamped to 0..max.
    void setVerticalScrollPosition(double y);
    double maxVerticalScrollPosition() const;
    // Measures the children again (after they changed) and keeps the position in range.
    void readjustLayout();
    void stopScrolling();

    bool isDragging() const { return _dragging; }
    bool isScrolling() const { return _dragging || _velocity != 0.0; }
    double minimumDragDistance = 8.0;
    // Fraction of the speed kept per 1/60 s while coasting.
    double decelerationRate = 0.95;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Renderer& renderer) override;

protected:
    Point contentOffset() const override { return {0, _scroll}; }
    Rectangle localBounds() const override { return {0, _scroll, _viewW, _viewH}; }
    void childrenChanged() override { readjustLayout(); }

private:
    void onTouch(Event& e);
    void onEnterFrame(Event& e);
    double pointerY(const Touch& t) const;

    double _viewW;
    double _viewH;
    double _scroll = 0;
    double _contentHeight = 0;
    int _touchId = -1;
    double _startY = 0;
    double _startScroll = 0;
    bool _dragging = false;
    double _velocity = 0; // points per second
    struct Sample {
        double time;
        double y;
    };
    std::vector<Sample> _samples;
    double _clock = 0;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

} // namespace platform
