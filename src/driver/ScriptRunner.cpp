/*
 * Turns script text into input, frames and screenshots for the App, in two passes. parse splits
 * the text into word lists, and run looks each one up in the step table and lets it check its
 * words and build an action; only when the whole script has been accepted are the actions executed
 * in order. The constructor fills the table with the general steps, and the game adds its own
 * through registerStep before run is called. Most actions inject input and then step the app,
 * since the step is what lets the game see it.
 */
#include "driver/ScriptRunner.hpp"

#include <SDL_keyboard.h>

#include <charconv>
#include <sstream>

namespace rinkmash::driver {

namespace {
using Phase = platform::TouchInput::Phase;
using Prepared = ScriptRunner::Prepared;

// The whole word must be a number: "12px" parses as 12 but leaves the pointer short of the end, so
// it is refused. The output may already hold that 12, so callers must not use it after false.
bool toFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Hover is left out, so the touches step takes only the phases of a finger.
bool toPhase(const std::string& s, Phase& out) {
    if (s == "down") {
        out = Phase::Down;
    } else if (s == "move") {
        out = Phase::Move;
    } else if (s == "up") {
        out = Phase::Up;
    } else {
        return false;
    }
    return true;
}

// Reads "ID X Y" starting at words[at].
bool toTouch(const ScriptRunner::Args& words, std::size_t at, platform::TouchInput& t) {
    // The caller must have checked that words[at + 2] exists. Negative touch ids are refused.
    return toInt(words[at], t.id) && t.id >= 0 && toFloat(words[at + 1], t.x) && toFloat(words[at + 2], t.y);
}

Prepared touchStep(platform::App& app, const ScriptRunner::Args& a, Phase phase) {
    platform::TouchInput t;
    if (a.size() != 4 || !toTouch(a, 1, t)) {
        return ScriptRunner::malformed("expects a touch id and a position");
    }
    t.phase = phase;
    return {[&app, t] {
                app.injectTouch(t);
                app.step(1);
                return std::string();
            },
            {}};
}

// The flags pick the halves of a key press. With both set, the key is down for one frame and
// released in the next; with down alone it stays held until a later keyup.
Prepared keyStep(platform::App& app, const ScriptRunner::Args& a, bool down, bool up) {
    if (a.size() != 2) {
        return ScriptRunner::malformed("expects one key name");
    }
    // The name must be a single word as SDL spells it. "Left Shift" arrives as two words and is
    // already refused by the count above.
    SDL_Keycode k = SDL_GetKeyFromName(a[1].c_str());
    if (k == SDLK_UNKNOWN) {
        return ScriptRunner::malformed("unknown key '" + a[1] + "'");
    }
    return {[&app, k, down, up] {
                if (down) {
                    app.injectKey(k, true);
                    app.step(1);
                }
                if (up) {
                    app.injectKey(k, false);
                    app.step(1);
                }
                return std::string();
            },
            {}};
}

std::string joined(const ScriptRunner::Args& a) {
    std::string s;
    for (const auto& w : a) {
        s += (s.empty() ? "" : " ") + w;
    }
    return s;
}
} // namespace

// The step functions capture this, and the runner keeps only references to the app and both
// streams. So the runner must stay where it was built, and all three must outlive it.
ScriptRunner::ScriptRunner(platform::App& app, std::ostream& out, std::ostream& err)
    : _app(app), _out(out), _err(err) {
    registerStep("wait", "wait FRAMES", [this](const Args& a) -> Prepared {
        int n = 0;
        if (a.size() != 2 || !toInt(a[1], n) || n < 0) {
            return malformed("expects a number of frames");
        }
        return {[this, n] {
                    _app.step(n);
                    return std::string();
                },
                {}};
    });
    registerStep("tap", "tap X Y", [this](const Args& a) -> Prepared {
        float x = 0;
        float y = 0;
        if (a.size() != 3 || !toFloat(a[1], x) || !toFloat(a[2], y)) {
            return malformed("expects a position");
        }
        return {[this, x, y] {
                    // Press and release each get a frame of their own, so the game sees the finger
                    // down before it lifts. Tap, hover and drag all use touch id 0, which a script
                    // should keep in mind when it also holds touches with down.
                    _app.injectTouch({0, Phase::Down, x, y});
                    _app.step(1);
                    _app.injectTouch({0, Phase::Up, x, y});
                    _app.step(1);
                    return std::string();
                },
                {}};
    });
    // The mouse moved with no button held: what a desktop pointer does between clicks.
    registerStep("hover", "hover X Y", [this](const Args& a) -> Prepared {
        float x = 0;
        float y = 0;
        if (a.size() != 3 || !toFloat(a[1], x) || !toFloat(a[2], y)) {
            return malformed("expects a position");
        }
        return {[this, x, y] {
                    _app.injectTouch({0, Phase::Hover, x, y});
                    _app.step(1);
                    return std::string();
                },
                {}};
    });
    registerStep("down", "down ID X Y", [this](const Args& a) { return touchStep(_app, a, Phase::Down); });
    registerStep("move", "move ID X Y", [this](const Args& a) { return touchStep(_app, a, Phase::Move); });
    registerStep("up", "up ID X Y", [this](const Args& a) { return touchStep(_app, a, Phase::Up); });
    registerStep("touches", "touches down|move|up ID X Y [down|move|up ID X Y ...]",
                 [this](const Args& a) -> Prepared {
                     const std::string why =
                         "expects one or more groups of a phase, a touch id and a position";
                     // Two fingers, as in "touches down 1 100 200 down 2 300 200", make 9 words: 8
                     // after the name, so two groups, starting at 1 and 5. The test for 5 is
                     // needed because a bare "touches" leaves 0 words, which also divides by 4.
                     if (a.size() < 5 || (a.size() - 1) % 4 != 0) {
                         return malformed(why);
                     }
                     std::vector<platform::TouchInput> touches;
                     for (std::size_t i = 1; i < a.size(); i += 4) {
                         platform::TouchInput t;
                         if (!toPhase(a[i], t.phase) || !toTouch(a, i + 1, t)) {
                             return malformed(why);
                         }
                         touches.push_back(t);
                     }
                     // All of them reach the game in the same frame, as fingers landing together do.
                     return {[this, touches] {
                                 for (const auto& t : touches) {
                                     _app.injectTouch(t);
                                 }
                                 _app.step(1);
                                 return std::string();
                             },
                             {}};
                 });
    registerStep("drag", "drag X1 Y1 X2 Y2 [FRAMES]", [this](const Args& a) -> Prepared {
        float v[4];
        int frames = 10;
        if ((a.size() != 5 && a.size() != 6) || !toFloat(a[1], v[0]) || !toFloat(a[2], v[1]) ||
            !toFloat(a[3], v[2]) || !toFloat(a[4], v[3]) ||
            (a.size() == 6 && (!toInt(a[5], frames) || frames < 1))) {
            return malformed("expects two positions and an optional number of frames");
        }
        return {[this, x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], frames] {
                    _app.injectTouch({0, Phase::Down, x1, y1});
                    _app.step(1);
                    // Moves start one fraction along and end on the target. From 0 0 to 100 50 in
                    // 10 frames, the first move is at 10 5 and the last at 100 50; with the press
                    // and the release the drag takes 12 frames.
                    for (int i = 1; i <= frames; ++i) {
                        float f = static_cast<float>(i) / static_cast<float>(frames);
                        _app.injectTouch({0, Phase::Move, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f});
                        _app.step(1);
                    }
                    _app.injectTouch({0, Phase::Up, x2, y2});
                    _app.step(1);
                    return std::string();
                },
                {}};
    });
    registerStep("key", "key NAME", [this](const Args& a) { return keyStep(_app, a, true, true); });
    registerStep("keydown", "keydown NAME", [this](const Args& a) { return keyStep(_app, a, true, false); });
    registerStep("keyup", "keyup NAME", [this](const Args& a) { return keyStep(_app, a, false, true); });
    registerStep("focus", "focus on|off", [this](const Args& a) -> Prepared {
        if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) {
            return malformed("expects on or off");
        }
        return {[this, on = a[1] == "on"] {
                    _app.injectFocus(on);
                    _app.step(1);
                    return std::string();
                },
                {}};
    });
    // The window resized as a player drags its border: the stage keeps its size and is shown whole.
    registerStep("resize", "resize WIDTH HEIGHT", [this](const Args& a) -> Prepared {
        int w = 0;
        int h = 0;
        if (a.size() != 3 || !toInt(a[1], w) || !toInt(a[2], h) || w < platform::AppOptions::minWidth ||
            h < platform::AppOptions::minHeight || w > platform::AppOptions::maxSide ||
            h > platform::AppOptions::maxSide) {
            return malformed("expects a width and a height in pixels, from " +
                             std::to_string(platform::AppOptions::minWidth) + "x" +
                             std::to_string(platform::AppOptions::minHeight) + " to " +
                             std::to_string(platform::AppOptions::maxSide) + "x" +
                             std::to_string(platform::AppOptions::maxSide));
        }
        return {[this, w, h] {
                    _app.setWindowSize(w, h);
                    _app.step(1);
                    return std::string();
                },
                {}};
    });
    registerStep("shot", "shot FILE.png", [this](const Args& a) -> Prepared {
        if (a.size() != 2) {
            return malformed("expects a file name");
        }
        return {
            [this, file = a[1]] { return _app.screenshot(file) ? std::string() : "could not write " + file; },
            {}};
    });
    registerStep("echo", "echo TEXT...", [this](const Args& a) -> Prepared {
        // Skipping the first word is valid because parse never returns an empty step. Runs of
        // spaces in the text come out as one.
        return {[this, text = joined(Args(a.begin() + 1, a.end()))] {
                    _out << text << '\n';
                    return std::string();
                },
                {}};
    });
}

// Registering a name again replaces the earlier step, including a built-in one.
void ScriptRunner::registerStep(const std::string& name, std::string usage, Step step) {
    _steps[name] = Entry{std::move(usage), std::move(step)};
}

// The map keeps its names sorted, so the list is alphabetical whatever the order of registration.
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
        // The comment is cut before the line is split at ';', so "wait 5 # a; wait 9" gives the
        // single step "wait 5". A '#' inside a word cuts there too.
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
            // Blank lines and stray semicolons yield no step, which is why run() may read a[0]
            // unchecked.
            if (!a.empty()) {
                steps.push_back(std::move(a));
            }
        }
    }
    return steps;
}

// Collects the input in a local string and appends it to script only at the end, so a failure
// leaves script as it was and a success keeps what it already held.
bool ScriptRunner::readScript(std::istream& in, std::string& script, std::string& error) {
    std::string text;
    char buffer[8192];
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so endless input is given up at most 8192 bytes past the
        // limit. Exactly 1048576 bytes still pass.
        if (text.size() > maxScriptBytes) {
            error = "the script is longer than " + std::to_string(maxScriptBytes) + " bytes";
            return false;
        }
    }
    // A normal end of input also sets the fail bit, through the short last read, so only bad()
    // tells a real read error.
    if (in.bad()) {
        error = "the script could not be read";
        return false;
    }
    script += text;
    return true;
}

int ScriptRunner::run(const std::string& script) {
    struct Ready {
        // Points into the step table, whose map nodes stay in place while the script runs.
        const Entry* entry;
        std::string text;
        Action action;
    };
    std::vector<Ready> ready;
    // Every step is read before the first one runs, so a slip at the end costs no simulated minutes.
    for (const auto& a : parse(script)) {
        auto found = _steps.find(a[0]);
        if (found == _steps.end()) {
            _err << "rinkmash-driver: unknown step '" << a[0] << "'\nsteps:\n" << usage();
            return malformedScript;
        }
        Prepared p = found->second.step(a);
        // An empty action is the sign of malformed words; the text only explains it.
        if (!p.action) {
            _err << "rinkmash-driver: step '" << joined(a) << "' is malformed: " << p.malformed
                 << " (usage: " << found->second.usage << ")\n";
            return malformedScript;
        }
        ready.push_back({&found->second, joined(a), std::move(p.action)});
    }
    for (const auto& step : ready) {
        if (_app.checkStopSignal()) {
            break;
        }
        // Asked only before a step, so a script whose last step makes the game quit still passes.
        if (_app.quitting()) {
            _err << "rinkmash-driver: the game quit before step '" << step.text << "'\n";
            return stepFailed;
        }
        std::string failure = step.action();
        _out.flush();
        // A signal can cut an action short and make it report a failure. It is not blamed on the
        // step then; the check after the loop reports the signal instead.
        if (!failure.empty() && _app.stopSignal() == 0) {
            _err << "rinkmash-driver: step '" << step.text << "' failed: " << failure
                 << " (usage: " << step.entry->usage << ")\n";
            return stepFailed;
        }
    }
    if (_app.checkStopSignal()) {
        _err << "rinkmash-driver: stopped by signal " << _app.stopSignal() << "\n";
        // The shell's convention for a process ended by a signal: an interrupt, signal 2, gives
        // 130.
        return 128 + _app.stopSignal();
    }
    return passed;
}

} // namespace rinkmash::driver
