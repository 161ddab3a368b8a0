#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TouchProcessor.hpp"
#include "platform/signals/Signal.hpp"

#include <cstdint>
#include <memory>

namespace platform {

class Renderer;
class StatsDisplay;

// The root of the display list: stage size in points, background colour, touch input and the
// frame. It is drawn into its view port: a rectangle of the output in pixels (empty: the whole
// output), so a 720 x 480 stage can fill a 1280 x 853 window.
//
// Each frame the host (the app) calls advanceTime(dt), which broadcasts "enterFrame", and
// renderFrame(renderer). Pointer input arrives through processTouch in output pixels.
class Stage : public DisplayObjectContainer {
public:
    enum class Cursor { Auto, Hand };

    Stage(double width, double height, std::uint32_t color = 0x000000);
    ~Stage() override;
    static std::shared_ptr<Stage> create(double width, double height, std::uint32_t color = 0x000000) {
        return std::make_shared<Stage>(width, height, color);
    }

    double stageWidth() const { return _width; }
    double stageHeight() const { return _height; }
    // Dispatches "resize" with data {width, height}.
    void setStageSize(double width, double height);
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    const Rectangle& viewPort() const { return _viewPort; }
    void setViewPort(const Rectangle& pixels) { _viewPort = pixels; }
    // The view port for an output of w x h pixels: the whole stage as large as it fits, centred
    // (letterbox), or stretched over the whole output.
    void fitViewPort(int outputWidth, int outputHeight, bool letterbox = true);
    // Output pixels per stage point, as last drawn (1 before the first frame).
    double contentScaleFactor() const { return _contentScale; }
    // How 3D containers are seen: field of view across the stage width, radians.
    double fieldOfView() const { return _fieldOfView; }
    void setFieldOfView(double radians) { _fieldOfView = radians; }
    double focalLength() const;

    // Input, in output pixels (mapped through the view port).
    void processTouch(const TouchInput& input);
    // Input in stage points (tests, replays).
    void touch(int id, TouchInput::Phase phase, double x, double y);
    void cancelTouches() { _touches.cancelTouches(); }
    bool multitouchEnabled() const { return _touches.multitouchEnabled(); }
    void setMultitouchEnabled(bool on) { _touches.setMultitouchEnabled(on); }
    const TouchProcessor& touchProcessor() const { return _touches; }

    // The cursor the pointer should show, and a signal when it changes.
    Cursor cursor() const { return _cursor; }
    Signal<Cursor> onCursorChanged;

    // Broadcasts "enterFrame" (an EnterFrameEvent) over the whole tree.
    void advanceTime(double seconds);

    // One frame: begin, clear with the stage colour, the tree, the statistics overlay, end.
    void renderFrame(Renderer& renderer);
    // Fires after every frame renderFrame drew.
    Signal<> onFrameRendered;
    // A frame drawn and read back.
    Bitmap capture(Renderer& renderer);

    void showStats(bool show);
    bool statsShown() const { return _statsShown; }
    void toggleStats() { showStats(!_statsShown); }
    // The frames per second the overlay shows (the host measures them).
    void setMeasuredFps(double fps) { _measuredFps = fps; }

    // Stage space: the stage itself when the point is on the stage and nothing else is hit.
    DisplayObject* hitTest(const Point& p) override;
    DisplayObject* hitTestPoint(double x, double y) { return hitTest({x, y}); }

private:
    void updateCursor();

    double _width;
    double _height;
    std::uint32_t _color;
    Rectangle _viewPort;
    double _contentScale = 1.0;
    double _fieldOfView = 1.0;
    TouchProcessor _touches;
    Cursor _cursor = Cursor::Auto;
    bool _statsShown = false;
    double _measuredFps = 0;
    std::shared_ptr<StatsDisplay> _stats;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace platform
