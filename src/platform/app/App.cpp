#include "platform/app/App.hpp"

#include "platform/app/ErrorBoundary.hpp"
#include "platform/app/GlProbe.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

namespace platform {

namespace {
// The running app, a slot of the run.
struct CurrentApp {
    App* app = nullptr;
};
App*& gCurrent() {
    return RunState::current().get<CurrentApp>().app;
}

// Where the system keeps its device nodes.
constexpr const char* GPU_DEVICES = "/dev";

// A headless run has no window to close: SIGINT, SIGTERM and SIGHUP are noted here and the loop
// quits on its next turn (a window leaves SIGINT and SIGTERM to SDL, which makes them a quit event,
// and notes SIGHUP alike), so a hang-up saves like any other stop instead of ending the process
// unsaved. The handler only stores the number, which is all a signal handler may safely do.
volatile std::sig_atomic_t gStopSignal = 0;
struct sigaction gPreviousInt {};
struct sigaction gPreviousTerm {};
struct sigaction gPreviousHup {};

// IMG_SavePNG closes its file without looking at the result, so a full disk would pass unnoticed:
// the PNG is encoded into memory and written here, checking every call. Returns the failure or "".
std::string writePng(SDL_Surface* surface, const std::string& path) {
    std::vector<unsigned char> bytes;
    SDL_RWops* sink = SDL_AllocRW();
    if (sink == nullptr) {
        return SDL_GetError();
    }
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &bytes;
    sink->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    };
    sink->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        auto size =
            static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
        return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? size : -1;
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        const auto* p = static_cast<const unsigned char*>(data);
        out->insert(out->end(), p, p + size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    if (IMG_SavePNG_RW(surface, sink, 1) != 0) {
        return IMG_GetError();
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    int why = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        why = errno;
    }
    return written ? "" : std::strerror(why);
}

extern "C" void noteStopSignal(int sig) {
    gStopSignal = sig;
}

void catchStopSignals(bool headless) {
    gStopSignal = 0;
    struct sigaction a {};
    a.sa_handler = noteStopSignal;
    sigemptyset(&a.sa_mask);
    if (headless) {
        sigaction(SIGINT, &a, &gPreviousInt);
        sigaction(SIGTERM, &a, &gPreviousTerm);
    }
    sigaction(SIGHUP, &a, &gPreviousHup);
}

void releaseStopSignals(bool headless) {
    if (headless) {
        sigaction(SIGINT, &gPreviousInt, nullptr);
        sigaction(SIGTERM, &gPreviousTerm, nullptr);
    }
    sigaction(SIGHUP, &gPreviousHup, nullptr);
}

std::uint64_t nowNs() {
    static const std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t c = SDL_GetPerformanceCounter();
    return static_cast<std::uint64_t>(static_cast<long double>(c) * 1e9L / static_cast<long double>(freq));
}
} // namespace

App* App::current() {
    return gCurrent();
}

bool App::gpuDeviceIn(const std::filesystem::path& devices) {
#ifdef __linux__
    std::error_code error;
    for (const auto& node : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = node.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) {
            return true;
        }
    }
    return std::filesystem::exists(devices / "nvidiactl", error) ||
           std::filesystem::exists(devices / "nvidia0", error);
#else
    (void)devices;
    return true; // elsewhere only asking GL tells
#endif
}

App::App(AppOptions options) : _options(std::move(options)) {
    if (gCurrent() != nullptr) {
        throw IllegalOperationError("Only one instance of App class allowed!");
    }
    if (_options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The software frame stays in memory; uploading it through GL costs time and memory for
        // the same pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    const char* fromEnvironment = SDL_getenv("SDL_RENDER_DRIVER");
    const bool gpuAsked = _options.renderDriver.empty() && !_options.headless &&
                          (fromEnvironment == nullptr || *fromEnvironment == '\0');
    // What GL draws with is asked in a child process while this one opens its window, so that a
    // GL found to draw on the CPU never loads here (where it would stay resident all the run).
    // Without a GPU device GL could only draw on the CPU: nothing needs asking.
    const bool noGpuDevice = gpuAsked && !_options.glKnownToDrawOnGpu && !gpuDeviceIn(GPU_DEVICES);
    std::unique_ptr<GlProbe> probe;
    if (gpuAsked && !noGpuDevice && !_options.glKnownToDrawOnCpu && !_options.glKnownToDrawOnGpu &&
        SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        probe = std::make_unique<GlProbe>();
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The timers (SDL's first thread) start after the video: while the process has a single
    // thread the C library reads files without locking, and X's input method reads its whole
    // compose table a character at a time while the video starts (about 7 ms of a windowed start).
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_InitSubSystem(SDL_INIT_TIMER) != 0) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw Error("SDL could not start: " + why);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    _window.reset(SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _options.width, _options.height, flags));
    if (!_window) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw Error("could not open the window: " + why);
    }
    SDL_SetWindowMinimumSize(_window.get(), AppOptions::minWidth, AppOptions::minHeight);

    // Headless runs ask for SDL's software renderer: exact, repeatable pixels for screenshots. A
    // window asks for a GPU renderer first (GLES2, the path phones run, then desktop GL) and takes
    // the software one only where neither exists. SDL_RENDER_DRIVER in the environment still wins.
    struct Choice {
        std::string driver;
        Uint32 flags;
    };
    std::vector<Choice> choices;
    if (probe && probe->answer() == GlProbe::Answer::Cpu) {
        reportCpuRasteriser(probe->rasteriser());
    }
    if (!_options.renderDriver.empty()) {
        choices.push_back({_options.renderDriver, 0});
    } else if (_options.headless) {
        choices.push_back({"software", 0});
    } else if (gpuAsked && (_options.glKnownToDrawOnCpu || !_cpuRasteriser.empty() || noGpuDevice)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        choices.push_back({"software", 0});
    } else if (fromEnvironment == nullptr || *fromEnvironment == '\0') {
        choices.push_back({"opengles2", SDL_RENDERER_ACCELERATED});
        choices.push_back({"opengl", SDL_RENDERER_ACCELERATED});
    }
    choices.push_back({"", 0});
    // SDL's own command queue stays off: the display list batches for itself, and a texture made
    // or changed while SDL still holds queued draws can leave them bound to the wrong texture.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
    for (const auto& c : choices) {
        if (c.driver.empty()) {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        } else {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.driver.c_str());
        }
        Uint32 rflags = c.flags | (_options.headless ? 0 : SDL_RENDERER_PRESENTVSYNC);
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, rflags | SDL_RENDERER_TARGETTEXTURE));
        if (_renderer) {
            break;
        }
    }
    const bool glMade = gpuAsked && _renderer && _cpuRasteriser.empty() && !_options.glKnownToDrawOnCpu;
    if (const std::string rasteriser = glMade ? GlProbe::cpuRasteriser(_renderer.get()) : "";
        !rasteriser.empty()) {
        // Known only now (no probe ran, or it gave no answer): the GL renderer made here goes.
        reportCpuRasteriser(rasteriser);
        _renderer.reset();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        _renderer.reset(
            SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!_renderer) {
        std::string why = SDL_GetError();
        _window.reset();
        SDL_Quit();
        throw Error("could not create a renderer: " + why);
    }
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    if (const std::string name = rendererName();
        glMade && _cpuRasteriser.empty() && (name == "opengl" || name == "opengles2")) {
        _gpuFound = true;
    }
    if (const std::string name = rendererName();
        _options.headless && (name == "opengl" || name == "opengles2")) {
        // Without a display nothing paces the presents, and a GL that is not told to finish keeps
        // every frame's commands and buffers queued: a long run grows by hundreds of megabytes.
        _glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    refreshStageSize();
    _startTicks = nowNs();
    catchStopSignals(_options.headless);
    gCurrent() = this;
}

App::~App() {
    // The run ends with its app: everything it made goes, latest first, while the renderer and SDL
    // are still there for its textures, and the next run starts from nothing.
    RunState::current().end();
    releaseStopSignals(_options.headless);
    _renderer.reset();
    _window.reset();
    SDL_Quit();
}

void App::reportCpuRasteriser(const std::string& rasteriser) {
    // A GL that draws on the CPU fills a frame at several times the cost of SDL's own software
    // renderer (measured with llvmpipe: 26 against 7 ms of CPU for a match frame), so without a
    // real GPU the window is drawn in software and presented without GL.
    std::cerr << "[app] OpenGL here is " << rasteriser
              << ", which draws on the CPU: using the software renderer\n";
    _cpuRasteriser = rasteriser;
}

std::string App::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer.get(), &info) == 0 && info.name) {
        return info.name;
    }
    return "unknown";
}

void App::refreshStageSize() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    if (w != _stageWidth || h != _stageHeight) {
        _stageWidth = w;
        _stageHeight = h;
        onResize.dispatch(w, h);
    }
}

void App::setWindowSize(int width, int height) {
    SDL_SetWindowFullscreen(_window.get(), 0);
    SDL_SetWindowSize(_window.get(), std::clamp(width, AppOptions::minWidth, AppOptions::maxSide),
                      std::clamp(height, AppOptions::minHeight, AppOptions::maxSide));
    _redrawPending = true;
    ErrorBoundary::run([&] { refreshStageSize(); });
}

void App::setFullscreen(bool on) {
    if (on == fullscreen()) {
        return;
    }
    if (SDL_SetWindowFullscreen(_window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::cerr << "[app] could not switch full screen: " << SDL_GetError() << "\n";
        return;
    }
    _redrawPending = true;
    ErrorBoundary::run([&] { refreshStageSize(); });
}

bool App::fullscreen() const {
    return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool App::isFullscreenToggle(std::int32_t sdlKey, std::uint16_t modifiers) {
    return sdlKey == SDLK_F11 ||
           ((sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0);
}

Connection App::addKeyDownListener(std::function<void(const KeyInput&)> fn, int priority) {
    auto sig = std::make_shared<Signal<const KeyInput&>>();
    Connection c = sig->add(std::move(fn));
    KeyListener l{priority, _keyOrder++, sig};
    auto pos = std::find_if(_keyDown.begin(), _keyDown.end(),
                            [&](const KeyListener& o) { return o.priority < priority; });
    _keyDown.insert(pos, l);
    return c;
}

void App::dispatchKeyDown(const KeyInput& key) {
    std::erase_if(_keyDown, [](const KeyListener& l) { return !l.signal->hasListeners(); });
    auto snapshot = _keyDown;
    for (auto& l : snapshot) {
        if (key.propagationStopped) {
            break;
        }
        l.signal->dispatch(key);
    }
}

static_assert(KeyInput::BACKQUOTE_KEY == SDLK_BACKQUOTE, "KeyInput::BACKQUOTE_KEY must be SDL's keycode");

std::uint32_t App::keyCodeFor(std::int32_t sdlKey) {
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::BACK;
    case SDLK_F10:
    case SDLK_MENU:
        return KeyCode::MENU;
    case SDLK_AC_SEARCH:
        return KeyCode::SEARCH;
    case SDLK_AC_HOME:
    case SDLK_HOME:
        return KeyCode::HOME;
    default:
        return static_cast<std::uint32_t>(sdlKey);
    }
}

void App::setActive(bool active) {
    if (active == _active) {
        return;
    }
    _active = active;
    if (active) {
        onActivate.dispatch();
    } else {
        onDeactivate.dispatch();
    }
}

void App::setFrameRate(double fps) {
    if (!(fps > 0.0)) {
        throw ArgumentError("frame rate must be positive");
    }
    _frameRate = fps;
    _clock.setRate(std::max(fps, 0.001));
}

void App::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        _quit = true;
        ErrorBoundary::run([&] { onExiting.dispatch(); });
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!_options.headless) {
                ErrorBoundary::run([&] { setActive(false); });
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ErrorBoundary::run([&] { setActive(true); });
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            _redrawPending = true;
            ErrorBoundary::run([&] { refreshStageSize(); });
            break;
        default:
            break;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED) {
            _redrawPending = true;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        _redrawPending = true;
        break;
    case SDL_USEREVENT:
        // Injected focus changes (headless tests).
        ErrorBoundary::run([&] { setActive(e.user.code != 0); });
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (isFullscreenToggle(e.key.keysym.sym, e.key.keysym.mod)) {
            // The window's own key: the game never sees it.
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
                setFullscreen(!fullscreen());
            }
            break;
        }
        KeyInput k;
        k.sdlKey = e.key.keysym.sym;
        k.keyCode = keyCodeFor(k.sdlKey);
        k.repeat = e.key.repeat != 0;
        ErrorBoundary::run([&] {
            if (e.type == SDL_KEYDOWN) {
                dispatchKeyDown(k);
            } else {
                onKeyUp.dispatch(k);
            }
        });
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        TouchInput t;
        t.id = 0;
        int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        // Window coordinates to drawable pixels (they differ on high-density screens).
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(_window.get(), &ww, &wh);
        t.x = static_cast<float>(wx) * static_cast<float>(_stageWidth) / static_cast<float>(std::max(ww, 1));
        t.y = static_cast<float>(wy) * static_cast<float>(_stageHeight) / static_cast<float>(std::max(wh, 1));
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            t.phase = TouchInput::Phase::Down;
        } else if (e.type == SDL_MOUSEBUTTONUP) {
            t.phase = TouchInput::Phase::Up;
        } else {
            t.phase =
                (e.motion.state & SDL_BUTTON_LMASK) ? TouchInput::Phase::Move : TouchInput::Phase::Hover;
        }
        ErrorBoundary::run([&] { onTouch.dispatch(t); });
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        TouchInput t;
        // Finger ids start at 1 so that they never clash with the mouse (touch 0).
        t.id = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;
        t.x = e.tfinger.x * static_cast<float>(_stageWidth);
        t.y = e.tfinger.y * static_cast<float>(_stageHeight);
        t.phase = e.type == SDL_FINGERDOWN ? TouchInput::Phase::Down
                  : e.type == SDL_FINGERUP ? TouchInput::Phase::Up
                                           : TouchInput::Phase::Move;
        ErrorBoundary::run([&] { onTouch.dispatch(t); });
        break;
    }
    default:
        break;
    }
}

void App::pumpEvents() {
    SDL_Event e;
    if (_options.headless) {
        // Headless nothing arrives through a pump (no window system, no signal handlers, no
        // devices): what SDL queues itself, such as a resize's window events, is taken as it is,
        // without the pump and its sentinel event that every poll costs.
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            handleEvent(e);
        }
    } else {
        while (SDL_PollEvent(&e)) {
            handleEvent(e);
        }
    }
    auto injected = std::move(_injected);
    _injected.clear();
    for (const auto& ev : injected) {
        handleEvent(ev);
    }
}

void App::injectTouch(const TouchInput& touch) {
    SDL_Event e{};
    e.type = SDL_FINGERMOTION;
    if (touch.phase == TouchInput::Phase::Down) {
        e.type = SDL_FINGERDOWN;
    } else if (touch.phase == TouchInput::Phase::Up) {
        e.type = SDL_FINGERUP;
    }
    if (touch.id == 0 || touch.phase == TouchInput::Phase::Hover) {
        // Touch 0 is the mouse; keep its own events so hover works the same as a real mouse.
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(_window.get(), &ww, &wh);
        int x =
            static_cast<int>(touch.x * static_cast<float>(ww) / static_cast<float>(std::max(_stageWidth, 1)));
        int y = static_cast<int>(touch.y * static_cast<float>(wh) /
                                 static_cast<float>(std::max(_stageHeight, 1)));
        if (touch.phase == TouchInput::Phase::Down || touch.phase == TouchInput::Phase::Up) {
            e.type = touch.phase == TouchInput::Phase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        } else {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = touch.phase == TouchInput::Phase::Move ? SDL_BUTTON_LMASK : 0;
        }
    } else {
        e.tfinger.fingerId = touch.id - 1;
        e.tfinger.x = touch.x / static_cast<float>(std::max(_stageWidth, 1));
        e.tfinger.y = touch.y / static_cast<float>(std::max(_stageHeight, 1));
    }
    _injected.push_back(e);
}

void App::injectKey(std::int32_t sdlKey, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sdlKey;
    _injected.push_back(e);
}

void App::injectFocus(bool active) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = active ? 1 : 0;
    _injected.push_back(e);
}

void App::render(bool present) {
    SDL_Renderer* r = _renderer.get();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, (_background >> 16) & 0xff, (_background >> 8) & 0xff, _background & 0xff, 255);
    SDL_RenderClear(r);
    ErrorBoundary::run([&] { onRender.dispatch(); });
    if (present) {
        SDL_RenderPresent(r);
        if (_glFinish != nullptr) {
            _glFinish();
        }
        ++_presented;
        if (!_afterPresent.empty()) {
            const Moment presentedAt = std::chrono::steady_clock::now();
            auto waiting = std::move(_afterPresent);
            _afterPresent.clear();
            for (auto& fn : waiting) {
                ErrorBoundary::run([&] { fn(presentedAt); });
            }
        }
    }
}

void App::measureFrame() {
    ++_fpsFrames;
    auto elapsedMs = _nowMs - static_cast<double>(_fpsWindowStart);
    if (elapsedMs >= 1000.0) {
        _measuredFps = _fpsFrames * 1000.0 / elapsedMs;
        _fpsFrames = 0;
        _fpsWindowStart = static_cast<std::uint64_t>(_nowMs);
    }
}

bool App::checkStopSignal() {
    if (gStopSignal == 0 || _stopSignal != 0) {
        return _stopSignal != 0;
    }
    _stopSignal = gStopSignal;
    _quit = true;
    ErrorBoundary::run([&] { onExiting.dispatch(); });
    return true;
}

void App::turn(int updates, bool mayDraw) {
    // The updates of this turn were counted at the rate before its events (a focus change sets
    // another), so they are as long as that rate says.
    const double stepSeconds = std::min(1.0 / _clock.rate(), maxUpdateSeconds);
    if (checkStopSignal()) {
        return;
    }
    pumpEvents();
    MainQueue::drain();
    auto runner = [](const TimerQueue::Callback& fn) { ErrorBoundary::run(fn); };
    // Timers run on game time: they fire at their due moments between the fixed updates of this
    // turn, and a turn without an update (the app inactive) fires none.
    for (int i = 0; i < updates; ++i) {
        _gameMs += stepSeconds * 1000.0;
        _timers.fireDue(_gameMs, runner);
        ++_frameCount;
        ErrorBoundary::run([&] { onFrame.dispatch(stepSeconds); });
        ErrorBoundary::run([&] { _juggler.advanceTime(stepSeconds); });
    }
    // Without an update the picture is the one already shown; drawing it again only burns time.
    if (!_displayStarted || (updates == 0 && !_redrawPending)) {
        return;
    }
    if (mayDraw) {
        _redrawPending = false;
        render(true);
    }
    measureFrame();
}

void App::waitForNextUpdate(std::uint64_t turnStartNs) {
    // Where a present does not wait for the display (no vsync, a virtual machine, software GL) the
    // loop would otherwise spin; sleep until the next update or timer is due, or an event arrives.
    // Timers come due only with updates, so the next update is all there is to wait for. Work
    // posted for the next turn (a file read, the next slice of a load) is not kept waiting for the
    // next update: a start made of many small steps then runs at the speed of its work, not one
    // step a frame. Turns without an update draw nothing, so they cost only that work.
    if (MainQueue::pending() > 0) {
        return;
    }
    auto spentNs = static_cast<std::int64_t>(nowNs() - turnStartNs);
    double waitMs = static_cast<double>(_clock.nanosecondsToNextUpdate() - spentNs) / 1e6;
    if (waitMs <= 0.0) {
        return;
    }
    // Waking a little late costs nothing (the clock counts total time); waking early costs a turn.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(waitMs, 1000.0))));
}

void App::run() {
    std::uint64_t last = nowNs();
    while (!_quit) {
        std::uint64_t now = nowNs();
        int updates = _clock.advance(static_cast<std::int64_t>(now - last));
        last = now;
        _nowMs = static_cast<double>(now - _startTicks) / 1e6;
        turn(updates, true);
        if (!_quit) {
            waitForNextUpdate(now);
        }
    }
}

void App::quit() {
    _quit = true;
}

int App::advance(std::int64_t nanoseconds) {
    if (_quit) {
        return 0;
    }
    int updates = _clock.advance(nanoseconds);
    _nowMs += static_cast<double>(std::max<std::int64_t>(nanoseconds, 0)) / 1e6;
    turn(updates, _renderFrames);
    return updates;
}

void App::step(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) {
        if (_clock.rate() < minSteppedRate) {
            constexpr std::int64_t idleTurnNs = 1'000'000'000 / 60;
            int updates = _clock.advance(idleTurnNs);
            _nowMs += static_cast<double>(idleTurnNs) / 1e6;
            turn(updates, _renderFrames);
            continue;
        }
        // Read every turn: an update may change the rate, and the next turn is then one new step.
        std::int64_t stepNs = static_cast<std::int64_t>(1e9 / _clock.rate());
        // Feed exactly one step; the clock's integer maths may need the remainder nanosecond.
        int updates = _clock.advance(stepNs);
        if (updates == 0) {
            updates = _clock.advance(1);
        }
        _nowMs += 1000.0 / _clock.rate() * updates;
        turn(updates, _renderFrames);
    }
}

std::vector<std::uint8_t> App::capture(int& width, int& height) {
    render(false);
    width = _stageWidth;
    height = _stageHeight;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4) !=
        0) {
        pixels.clear();
    }
    SDL_RenderPresent(_renderer.get());
    return pixels;
}

bool App::screenshot(const std::string& pngPath) {
    int w = 0;
    int h = 0;
    auto pixels = capture(w, h);
    if (pixels.empty()) {
        std::fprintf(stderr, "screenshot failed: %s\n", SDL_GetError());
        return false;
    }
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888));
    std::string failure = surface ? writePng(surface.get(), pngPath) : std::string(SDL_GetError());
    if (!failure.empty()) {
        std::fprintf(stderr, "screenshot %s failed: %s\n", pngPath.c_str(), failure.c_str());
        return false;
    }
    return true;
}

} // namespace platform
