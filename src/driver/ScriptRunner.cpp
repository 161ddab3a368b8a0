#include "driver/ScriptRunner.hpp"

#include <SDL.h>

#include <charconv>
#include <sstream>

namespace rinkmash::driver {

namespace {
bool toFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string touchStep(platform::App& app, const ScriptRunner::Args& a, platform::TouchInput::Phase phase) {
    platform::TouchInput t;
    if (a.size() != 4 || !toInt(a[1], t.id) || !toFloat(a[2], t.x) || !toFloat(a[3], t.y) || t.id < 0) {
        return "expects a touch id and a position";
    }
    t.phase = phase;
    app.injectTouch(t);
    app.step(1);
    return "";
}

std::string keyStep(platform::App& app, const ScriptRunner::Args& a, bool down, bool up) {
    if (a.size() != 2) {
        return "expects one key name";
    }
    SDL_Keycode k = SDL_GetKeyFromName(a[1].c_str());
    if (k == SDLK_UNKNOWN) {
        return "unknown key '" + a[1] + "'";
    }
    if (down) {
        app.injectKey(k, true);
        app.step(1);
    }
    if (up) {
        app.injectKey(k, false);
        app.step(1);
    }
    return "";
}
} // namespace

ScriptRunner::ScriptRunner(platform::App& app, std::ostream& out, std::ostream& err)
    : _app(app), _out(out), _err(err) {
    using Phase = platform::TouchInput::Phase;
    registerStep("wait", "wait FRAMES", [this](const Args& a) -> std::string {
        int n = 0;
        if (a.size() != 2 || !toInt(a[1], n) || n < 0) {
            return "expects a number of frames";
        }
        _app.step(n);
        return "";
    });
    registerStep("tap", "tap X Y", [this](const Args& a) -> std::string {
        float x = 0;
        float y = 0;
        if (a.size() != 3 || !toFloat(a[1], x) || !toFloat(a[2], y)) {
            return "expects a position";
        }
        _app.injectTouch({0, Phase::Down, x, y});
        _app.step(1);
        _app.injectTouch({0, Phase::Up, x, y});
        _app.step(1);
        return "";
    });
    registerStep("down", "down ID X Y", [this](const Args& a) { return touchStep(_app, a, Phase::Down); });
    registerStep("move", "move ID X Y", [this](const Args& a) { return touchStep(_app, a, Phase::Move); });
    registerStep("up", "up ID X Y", [this](const Args& a) { return touchStep(_app, a, Phase::Up); });
    registerStep("drag", "drag X1 Y1 X2 Y2 [FRAMES]", [this](const Args& a) -> std::string {
        float v[4];
        int frames = 10;
        if ((a.size() != 5 && a.size() != 6) || !toFloat(a[1], v[0]) || !toFloat(a[2], v[1]) ||
            !toFloat(a[3], v[2]) || !toFloat(a[4], v[3]) || (a.size() == 6 && (!toInt(a[5], frames) || frames < 1))) {
            return "expects two positions and an optional number of frames";
        }
        _app.injectTouch({0, Phase::Down, v[0], v[1]});
        _app.step(1);
        for (int i = 1; i <= frames; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(frames);
            _app.injectTouch({0, Phase::Move, v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f});
            _app.step(1);
        }
        _app.injectTouch({0, Phase::Up, v[2], v[3]});
        _app.step(1);
        return "";
    });
    registerStep("key", "key NAME", [this](const Args& a) { return keyStep(_app, a, true, true); });
    registerStep("keydown", "keydown NAME", [this](const Args& a) { return keyStep(_app, a, true, false); });
    registerStep("keyup", "keyup NAME", [this](const Args& a) { return keyStep(_app, a, false, true); });
    registerStep("focus", "focus on|off", [this](const Args& a) -> std::string {
        if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) {
            return "expects on or off";
        }
        _app.injectFocus(a[1] == "on");
        _app.step(1);
        return "";
    });
    registerStep("shot", "shot FILE.png", [this](const Args& a) -> std::string {
        if (a.size() != 2) {
            return "expects a file name";
        }
        return _app.screenshot(a[1]) ? "" : "could not write " + a[1];
    });
    registerStep("echo", "echo TEXT...", [this](const Args& a) -> std::string {
        for (std::size_t i = 1; i < a.size(); ++i) {
            _out << (i > 1 ? " " : "") << a[i];
        }
        _out << '\n';
        return "";
    });
}

void ScriptRunner::registerStep(const std::string& name, std::string usage, Step step) {
    _steps[name] = Entry{std::move(usage), std::move(step)};
}

std::string ScriptRunner::usage() const {
    std::string s;
    for (const auto& [name, e] : _steps) {
        s += "  " + e.usage + "\n";
    }
    return s;
}

std::vector<ScriptRunner::Args> ScriptRunner::parse(const std::string& script) {
    std::vector<Args> steps;
    std::string line;
    std::istringstream in(script);
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream parts(line);
        std::string piece;
        while (std::getline(parts, piece, ';')) {
            std::istringstream words(piece);
            Args a;
            std::string w;
            while (words >> w) {
                a.push_back(w);
            }
            if (!a.empty()) {
                steps.push_back(std::move(a));
            }
        }
    }
    return steps;
}

int ScriptRunner::run(const std::string& script) {
    auto steps = parse(script);
    for (const auto& a : steps) {
        if (_steps.count(a[0]) == 0) {
            _err << "rinkmash-driver: unknown step '" << a[0] << "'\nsteps:\n" << usage();
            return 2;
        }
    }
    for (const auto& a : steps) {
        const Entry& e = _steps.at(a[0]);
        std::string failure = e.step(a);
        if (!failure.empty()) {
            _err << "rinkmash-driver: step '" << a[0] << "' failed: " << failure << " (usage: " << e.usage
                 << ")\n";
            return 1;
        }
    }
    return 0;
}

} // namespace rinkmash::driver
