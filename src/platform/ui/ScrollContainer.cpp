/*
 * Scrolls children vertically behind a fixed viewport, by dragging and by coasting afterwards.
 * Touch events turn finger movement into a scroll position and, on release, into a velocity that
 * the enter-frame handler uses up. Both go through setVerticalScrollPosition(), which keeps the
 * range. The frame handler also advances _clock, which times the touch samples, so release speed
 * depends on frames being delivered.
 */
#include "platform/ui/ScrollContainer.hpp"

#include "platform/display/EnterFrameEvent.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/TouchEvent.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double SAMPLE_WINDOW = 0.1; // seconds of movement that set the release speed
constexpr double MIN_SPEED = 5.0;     // points per second below which coasting stops
} // namespace

ScrollContainer::ScrollContainer(double viewWidth, double viewHeight) : _viewW(viewWidth), _viewH(viewHeight) {
    addEventListener(Event::TOUCH, this, &ScrollContainer::onTouch);
    addEventListener(Event::ENTER_FRAME, this, &ScrollContainer::onEnterFrame);
}

void ScrollContainer::setViewSize(double w, double h) {
    _viewW = std::max(0.0, w);
    _viewH = std::max(0.0, h);
    readjustLayout();
}

double ScrollContainer::maxVerticalScrollPosition() const { return std::max(0.0, _contentHeight - _viewH); }

void ScrollContainer::setVerticalScrollPosition(double y) {
    double v = std::clamp(y, 0.0, maxVerticalScrollPosition());
    // Only a real change sends SCROLL. The matrix has to be invalidated because contentOffset()
    // depends on _scroll.
    if (v != _scroll) {
        _scroll = v;
        invalidateMatrix();
        dispatchEventWith(Event::SCROLL);
    }
}

void ScrollContainer::readjustLayout() {
    if (children().empty()) {
        _contentHeight = 0;
    } else {
        Rectangle b = DisplayObjectContainer::getBounds(this);
        _contentHeight = std::max(0.0, b.bottom());
    }
    // Setting the same position again clamps it to the new range, so content that got shorter
    // pulls the view back up.
    setVerticalScrollPosition(_scroll);
}

void ScrollContainer::stopScrolling() {
    _velocity = 0;
    _dragging = false;
    _touchId = -1;
}

Rectangle ScrollContainer::getBounds(const DisplayObject* targetSpace) const {
    // Only the viewport counts; children scrolled out of it don't enlarge the bounds.
    return getTransformationMatrix(targetSpace).transformRect(localBounds());
}

DisplayObject* ScrollContainer::hitTest(const Point& local) {
    // The point is in content coordinates, where localBounds() starts at _scroll, so children
    // outside the viewport can't be hit.
    if (!visible() || !touchable() || !localBounds().contains(local)) {
        return nullptr;
    }
    if (_dragging) {
        return this;
    }
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    // Empty space answers with the container itself, so a drag can begin there too.
    return hit ? hit : this;
}

void ScrollContainer::render(Renderer& r) {
    r.pushClipRect(localBounds());
    DisplayObjectContainer::render(r);
    r.popClipRect();
}

double ScrollContainer::pointerY(const Touch& t) const {
    // In the parent's space, divided by the scale: content points that don't move as we scroll.
    Point p = parent() ? t.getLocation(*parent()) : Point{t.globalX(), t.globalY()};
    // A scale of zero would divide by zero, so 1 stands in for it.
    double s = std::abs(scaleY()) > 0 ? std::abs(scaleY()) : 1.0;
    return p.y / s;
}

void ScrollContainer::onTouch(Event& e) {
    auto& te = static_cast<TouchEvent&>(e);
    // No finger is followed yet. The first one to begin here is taken, and its touch also stops
    // any coasting; other fingers are ignored until it ends.
    if (_touchId < 0) {
        const Touch* t = te.getTouch(this, TouchPhase::Began);
        if (!t) {
            return;
        }
        _touchId = t->id();
        _startY = pointerY(*t);
        _startScroll = _scroll;
        _velocity = 0;
        _dragging = false;
        _samples.assign(1, {_clock, _startY});
        return;
    }
    const Touch* t = nullptr;
    // The followed finger is looked up by id among all touches in the event, whatever object each
    // one is over.
    for (const auto& k : te.touches()) {
        if (k.id() == _touchId) {
            t = &k;
        }
    }
    if (!t || (t->phase() != TouchPhase::Moved && t->phase() != TouchPhase::Ended)) {
        return;
    }
    double y = pointerY(*t);
    // Content that fits the viewport has a maximum of 0, so it never starts a drag and its
    // children keep their touches.
    if (!_dragging && std::abs(y - _startY) >= minimumDragDistance && maxVerticalScrollPosition() > 0) {
        _dragging = true;
        // Start from where the finger is now, so the content doesn't jump by the threshold.
        _startY = y;
        _startScroll = _scroll;
    }
    if (_dragging) {
        // Content follows the finger: from a start at y 200 and scroll 50, a finger at 170 gives
        // 80.
        setVerticalScrollPosition(_startScroll - (y - _startY));
        _samples.push_back({_clock, y});
        // Older samples are dropped so that only recent movement sets the speed, but two always
        // stay, as a speed needs a difference.
        while (_samples.size() > 2 && _clock - _samples.front().time > SAMPLE_WINDOW) {
            _samples.erase(_samples.begin());
        }
    }
    if (t->phase() == TouchPhase::Ended) {
        if (_dragging && _samples.size() >= 2) {
            // A finger that moved up 30 points in 0.1 s gives a velocity of 300, scrolling further
            // down. Samples from a single frame share one time, so dt is 0 and there is no
            // coasting.
            double dt = _samples.back().time - _samples.front().time;
            double dy = _samples.back().y - _samples.front().y;
            _velocity = dt > 0 ? -dy / dt : 0;
        }
        _dragging = false;
        _touchId = -1;
    }
}

void ScrollContainer::onEnterFrame(Event& e) {
    double dt = static_cast<EnterFrameEvent&>(e).passedTime();
    // The clock advances before the early return, since samples need it during a drag as well.
    _clock += dt;
    if (_velocity == 0 || _dragging) {
        return;
    }
    double before = _scroll;
    setVerticalScrollPosition(_scroll + _velocity * dt);
    // The exponent makes the slowdown independent of frame rate: at 0.95, one frame of 1/30 s
    // keeps 0.9025, the same as two of 1/60 s.
    _velocity *= std::pow(decelerationRate, dt * 60.0);
    // An unchanged position means the end of the range was reached, so coasting stops there at
    // once.
    if (std::abs(_velocity) < MIN_SPEED || _scroll == before) {
        _velocity = 0;
    }
}

} // namespace platform
