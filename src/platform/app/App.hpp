#pragma once

#include "platform/app/FixedStepClock.hpp"
#include "platform/app/Input.hpp"
#include "platform/app/SdlHandles.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

union SDL_Event;

namespace platform {

struct AppOptions {
    // SDL enlarges a smaller window to the minimum; larger than maxSide a side is no screen.
    static constexpr int minWidth = 320;
    static constexpr int minHeight = 200;
    static constexpr int maxSide = 8192;

    // Headless: SDL's offscreen video driver, dummy audio and a manual clock (step()).
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Rinkmash";
    // Renderer to ask SDL for first ("opengles2", "opengl", "software"); empty lets SDL choose.
    std::string renderDriver;
    // An earlier start found that GL here draws on the CPU: the window goes straight to the software
    // renderer, without making a GL context only to throw it away. A machine without a GPU device
    // (gpuDeviceIn) goes there as well, on its first start too.
    bool glKnownToDrawOnCpu = false;
    // An earlier start found a GPU behind GL: the window asks GL at once, without first asking in
    // a child process what it draws with.
    bool glKnownToDrawOnGpu = false;
};

// The phone runtime's stand-in: window and stage, the frame loop, clock, timers, app focus,
// keys, touches and screenshots. One instance per process.
class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The running instance, or nullptr.
    static App* current();

    // Turns the loop until quit() or the window closes (interactive runs). A frame is drawn only
    // after an update ran or when the window asked for a redraw; between updates the loop sleeps.
    void run();
    void quit();
    bool quitting() const { return _quit; }
    // SIGINT, SIGTERM or SIGHUP that stopped a headless app, or SIGHUP that stopped a window (it
    // then quits within a turn, after onExiting), otherwise 0.
    int stopSignal() const { return _stopSignal; }
    // Takes a stop signal that arrived since the last turn (quitting); true once stopped.
    bool checkStopSignal();

    // Headless runs: exactly `frames` turns of the loop, each one update of 1/rate s of game time;
    // returns early once the app quits. Drawing is skipped unless renderFrames is set (screenshot()
    // always draws), and the frames that would have been drawn still count as shown. Below
    // minSteppedRate (the nearly stopped loop of an inactive app) a turn is 1/60 s of the app clock
    // instead, as a window's loop that wakes for its events, and runs an update only when one is due.
    void step(int frames = 1);
    // Headless runs: one turn of the loop after `nanoseconds` of the app clock, with the updates
    // that are due by then (perhaps none); returns how many ran.
    int advance(std::int64_t nanoseconds);
    void setRenderFrames(bool render) { _renderFrames = render; }
    bool renderFrames() const { return _renderFrames; }
    // The next turn draws even if no update runs in it (the window was uncovered or resized).
    void requestRedraw() { _redrawPending = true; }
    // Frames drawn and presented since the start.
    std::uint64_t presentedFrames() const { return _presented; }
    // The CPU rasteriser this start found behind GL (and so drew in software), or "".
    const std::string& cpuRasteriserFound() const { return _cpuRasteriser; }
    // This start chose GL by itself and found it drawing on a GPU.
    bool gpuFound() const { return _gpuFound; }
    // Whether a folder of devices (/dev) holds a GPU that GL could draw with: a DRM node (every
    // Mesa driver and most others) or the nodes of NVIDIA's own driver. Without one, GL can only
    // draw on the CPU, and a window need not make a GL context to find that out.
    static bool gpuDeviceIn(const std::filesystem::path& devices);

    // The moment this app began to be made, before SDL started.
    using Moment = std::chrono::steady_clock::time_point;
    Moment createdAt() const { return _createdAt; }
    // Runs `fn` once, right after the next frame is presented, with the moment the present
    // returned. Frames that are not drawn (headless, renderFrames off) are not presented.
    void callAfterNextPresent(std::function<void(Moment)> fn) { _afterPresent.push_back(std::move(fn)); }

    // Signals of the loop, in the order they fire within a turn.
    Signal<double> onFrame;        // one fixed update; seconds of game time
    Signal<> onRender;             // draw the frame (cleared before, presented after)
    Signal<const TouchInput&> onTouch;
    Signal<const KeyInput&> onKeyUp;
    Signal<> onActivate;
    Signal<> onDeactivate;
    Signal<> onExiting;
    Signal<int, int> onResize;     // new stage size in pixels

    // Key-down listeners run by priority, higher first; equal priorities in the order added.
    // A listener can set propagationStopped to keep the key from the rest.
    Connection addKeyDownListener(std::function<void(const KeyInput&)> fn, int priority = 0);

    // Timers, in milliseconds of game time: they come due only as updates run, so they stand still
    // with the game while the app is inactive (the frame rate then nearly 0). Ids are never 0.
    std::uint32_t setTimeout(double ms, std::function<void()> fn) { return _timers.setTimeout(ms, std::move(fn)); }
    std::uint32_t setInterval(double ms, std::function<void()> fn) { return _timers.setInterval(ms, std::move(fn)); }
    bool clearTimeout(std::uint32_t id) { return _timers.clear(id); }
    bool clearInterval(std::uint32_t id) { return _timers.clear(id); }
    TimerQueue& timers() { return _timers; }

    // The default animation clock, advanced once per update after onFrame.
    Juggler& juggler() { return _juggler; }

    // Milliseconds since the app started: real time in a window, the manual clock headless. It runs
    // on while the app is inactive.
    double timeMs() const { return _nowMs; }
    std::int64_t getTimer() const { return static_cast<std::int64_t>(_nowMs); }
    // Milliseconds of game time: the updates run so far, each 1/rate s long (at most
    // maxUpdateSeconds). The timers and the default animation clock run on it.
    double gameTimeMs() const { return _gameMs; }
    std::uint64_t frameCount() const { return _frameCount; }

    // One update never stands for more game time than this: the nearly stopped loop of an inactive
    // app (0.001 updates a second) must not jump the game 1000 s ahead with its one update.
    static constexpr double maxUpdateSeconds = 0.1;
    // Rates below this are the nearly stopped loop of an inactive app (see step()).
    static constexpr double minSteppedRate = 1.0;

    // Updates per second; 0.001 means nearly stopped (the loop sleeps until an event arrives).
    void setFrameRate(double fps);
    double frameRate() const { return _frameRate; }
    // Frames shown per second, measured over the last second.
    double measuredFrameRate() const { return _measuredFps; }

    // Stops and restarts drawing (a deactivated app shows nothing new); updates go on.
    void stopDisplay() { _displayStarted = false; }
    void startDisplay() {
        _displayStarted = true;
        _redrawPending = true;
    }
    bool displayStarted() const { return _displayStarted; }

    bool active() const { return _active; }
    bool headless() const { return _options.headless; }

    SDL_Window* window() const { return _window.get(); }
    SDL_Renderer* sdlRenderer() const { return _renderer.get(); }
    std::string rendererName() const;
    int stageWidth() const { return _stageWidth; }
    int stageHeight() const { return _stageHeight; }
    void setBackgroundColor(std::uint32_t rgb) { _background = rgb; }
    std::uint32_t backgroundColor() const { return _background; }

    // The window's size in window units, as a player dragging its border sets it (headless runs
    // too); onResize follows with the new size in pixels.
    void setWindowSize(int width, int height);
    // Full screen on the desktop and back: F11 or Alt+Enter.
    void setFullscreen(bool on);
    bool fullscreen() const;
    static bool isFullscreenToggle(std::int32_t sdlKey, std::uint16_t modifiers);

    // Input injection for headless runs; the events are handled at the start of the next turn.
    void injectTouch(const TouchInput& touch);
    void injectKey(std::int32_t sdlKey, bool down);
    void injectFocus(bool active);

    // Draws the current frame and writes it as PNG; false (with a message on stderr) on failure.
    bool screenshot(const std::string& pngPath);
    // Draws the current frame and reads it back as RGBA bytes (width * height * 4).
    std::vector<std::uint8_t> capture(int& width, int& height);

    // Maps an SDL key to the runtime's code (Escape / AC_Back -> KeyCode::BACK ...).
    static std::uint32_t keyCodeFor(std::int32_t sdlKey);

private:
    void turn(int updates, bool mayDraw);
    void waitForNextUpdate(std::uint64_t turnStartNs);
    void pumpEvents();
    void handleEvent(const SDL_Event& e);
    void dispatchKeyDown(const KeyInput& key);
    void setActive(bool active);
    void render(bool present);
    void refreshStageSize();
    void measureFrame();
    void reportCpuRasteriser(const std::string& rasteriser);

    Moment _createdAt = std::chrono::steady_clock::now();
    AppOptions _options;
    SdlWindowPtr _window;
    SdlRendererPtr _renderer;
    TimerQueue _timers;
    Juggler _juggler;
    FixedStepClock _clock;
    struct KeyListener {
        int priority;
        std::uint64_t order;
        std::shared_ptr<Signal<const KeyInput&>> signal;
    };
    std::vector<KeyListener> _keyDown;
    std::uint64_t _keyOrder = 0;
    std::vector<SDL_Event> _injected;

    bool _quit = false;
    int _stopSignal = 0;
    bool _redrawPending = true;
    std::uint64_t _presented = 0;
    bool _active = true;
    bool _renderFrames = true;
    bool _displayStarted = true;
    double _nowMs = 0.0;
    double _gameMs = 0.0;
    double _frameRate = 60.0;
    double _measuredFps = 0.0;
    std::uint64_t _frameCount = 0;
    std::uint64_t _fpsWindowStart = 0;
    int _fpsFrames = 0;
    int _stageWidth = 0;
    int _stageHeight = 0;
    std::uint32_t _background = 0x000000;
    std::uint64_t _startTicks = 0;
    std::string _cpuRasteriser;
    bool _gpuFound = false;
    std::vector<std::function<void(Moment)>> _afterPresent;
    // Headless GL: each present waits for its frame, so that frames never queue up without bound.
    void (*_glFinish)() = nullptr;
};

} // namespace platform
