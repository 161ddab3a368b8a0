/*
 * Runs the root of the display list: its input and its frames. Touches in output pixels are mapped
 * through the view port to stage points and handed to the touch processor, after which the cursor
 * is worked out again. Advancing time steps the touches before the frame event is broadcast;
 * rendering draws the tree, then the optional statistics, then signals that the frame is done.
 */
#include "platform/display/Stage.hpp"

#include "platform/display/EnterFrameEvent.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/StatsDisplay.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Stage::Stage(double width, double height, std::uint32_t color)
    : _width(width), _height(height), _color(color & 0xFFFFFF), _touches(*this) {}

Stage::~Stage() = default;

void Stage::setStageSize(double width, double height) {
    if (width == _width && height == _height) {
        return;
    }
    _width = width;
    _height = height;
    dispatchEventWith(Event::RESIZE, false, Value::object({{"width", width}, {"height", height}}));
}

// The smaller ratio keeps the whole stage visible: 720 x 480 in 1280 x 720 pixels gives min(1.78,
// 1.5) = 1.5, so a 1080 x 720 view port at x = 100. A stage without size would divide by zero and
// takes the whole output.
void Stage::fitViewPort(int outputWidth, int outputHeight, bool letterbox) {
    double w = outputWidth, h = outputHeight;
    if (!letterbox || _width <= 0 || _height <= 0) {
        _viewPort = {0, 0, w, h};
        return;
    }
    double s = std::min(w / _width, h / _height);
    _viewPort = {std::round((w - _width * s) / 2), std::round((h - _height * s) / 2), _width * s, _height * s};
}

double Stage::focalLength() const { return _width / (2.0 * std::tan(_fieldOfView / 2.0)); }

void Stage::processTouch(const TouchInput& input) {
    double x = input.x, y = input.y;
    // With that view port, pixel x = 640 becomes (640 - 100) * 720 / 1080 = 360. Without a usable
    // view port or stage size, coordinates pass through unchanged.
    if (!_viewPort.isEmpty() && _width > 0 && _height > 0) {
        x = (x - _viewPort.x) * _width / _viewPort.width;
        y = (y - _viewPort.y) * _height / _viewPort.height;
    }
    touch(input.id, input.phase, x, y);
}

void Stage::touch(int id, TouchInput::Phase phase, double x, double y) {
    switch (phase) {
    case TouchInput::Phase::Down: _touches.begin(id, x, y); break;
    case TouchInput::Phase::Move: _touches.move(id, x, y); break;
    case TouchInput::Phase::Up: _touches.end(id, x, y); break;
    case TouchInput::Phase::Hover: _touches.hover(id, x, y); break;
    }
    updateCursor();
}

void Stage::updateCursor() {
    Cursor c = Cursor::Auto;
    // Climbing from the target to the root lets an object that asks for the hand give it to its
    // descendants too.
    for (DisplayObject* o = _touches.pointerTarget(); o; o = o->parent()) {
        if (o->useHandCursor()) {
            c = Cursor::Hand;
            break;
        }
    }
    if (c != _cursor) {
        _cursor = c;
        onCursorChanged.dispatch(c);
    }
}

void Stage::advanceTime(double seconds) {
    _touches.advanceTime(seconds);
    EnterFrameEvent e(seconds);
    broadcastEvent(e);
}

void Stage::renderFrame(Renderer& r) {
    FrameSetup s;
    s.stageWidth = _width;
    s.stageHeight = _height;
    s.viewPort = _viewPort;
    s.clearColor = _color;
    s.fieldOfView = _fieldOfView;
    r.beginFrame(s);
    _contentScale = r.contentScale();
    render(r);
    if (_statsShown) {
        if (!_stats) {
            _stats = std::make_shared<StatsDisplay>();
        }
        _stats->update(_measuredFps, r.lastFrameDrawCalls());
        // Drawn directly instead of being added as a child, so it lies on top and stays out of hit
        // tests.
        renderChild(r, *_stats);
    }
    r.endFrame();
    onFrameRendered.dispatch();
}

Bitmap Stage::capture(Renderer& r) {
    renderFrame(r);
    return r.readPixels();
}

void Stage::showStats(bool show) { _statsShown = show; }

DisplayObject* Stage::hitTest(const Point& p) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (p.x < 0 || p.y < 0 || p.x >= _width || p.y >= _height) {
        return nullptr;
    }
    DisplayObject* hit = DisplayObjectContainer::hitTest(p);
    return hit ? hit : this;
}

} // namespace platform
