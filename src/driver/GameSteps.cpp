/*
 * Adds the steps that look at or touch the running game to the script runner: printing the state,
 * comparing one of its fields, and tapping an object by name. Each registration checks its
 * arguments when the step is prepared and returns a function that does the work later. That
 * function answers with an empty text for success or with the reason for failure. The functions
 * keep references to the application and the output stream, so both must outlive the runner.
 */
#include "driver/GameSteps.hpp"

#include "driver/MatchRoutes.hpp"
#include "game/debug/GameStateReport.hpp"
#include "platform/display/Stage.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <cmath>
#include <sstream>

namespace rinkmash::driver {

using platform::Value;

std::string expectText(const Value& v) {
    if (v.isString()) {
        return v.asString();
    }
    if (v.isNumber()) {
        double n = v.asNumber();
        if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15) {
            return std::to_string(static_cast<long long>(n));
        }
        std::ostringstream ss;
        ss << n;
        return ss.str();
    }
    if (v.isBool()) {
        return v.asBool() ? "true" : "false";
    }
    if (v.isNone()) {
        return "null";
    }
    return v.dump();
}

namespace {
// Follows a dotted path one object at a time. A missing part gives an empty value, the same as a
// field that holds null, so callers ask has() first when the difference matters.
Value field(const Value& report, const std::string& path) {
    Value at = report;
    std::istringstream parts(path);
    std::string key;
    while (std::getline(parts, key, '.')) {
        if (!at.isObject() || !at.has(key)) {
            return Value();
        }
        at = at.get(key);
    }
    return at;
}

bool has(const Value& report, const std::string& path) {
    Value at = report;
    std::istringstream parts(path);
    std::string key;
    while (std::getline(parts, key, '.')) {
        if (!at.isObject() || !at.has(key)) {
            return false;
        }
        at = at.get(key);
    }
    return true;
}
} // namespace

void registerGameSteps(ScriptRunner& runner, platform::App& app, std::ostream& out) {
    registerMatchRoutes(runner);
    using Prepared = ScriptRunner::Prepared;
    runner.registerStep("state", "state", [&app, &out](const ScriptRunner::Args& a) -> Prepared {
        if (a.size() != 1) {
            return ScriptRunner::malformed("takes no arguments");
        }
        return {[&app, &out] {
                    out << gameStateReport(app).dump() << std::endl;
                    return std::string();
                },
                {}};
    });
    runner.registerStep("expect", "expect KEY VALUE", [&app](const ScriptRunner::Args& a) -> Prepared {
        if (a.size() < 3) {
            return ScriptRunner::malformed("expects a field name and a value");
        }
        // The words are joined again with single spaces, so a value of several words needs no
        // quoting.
        std::string wanted = a[2];
        for (std::size_t i = 3; i < a.size(); ++i) {
            wanted += " " + a[i];
        }
        return {[&app, key = a[1], wanted]() -> std::string {
                    Value report = gameStateReport(app);
                    if (!has(report, key)) {
                        return "no field '" + key + "' in the state";
                    }
                    std::string got = expectText(field(report, key));
                    if (got != wanted) {
                        return "field '" + key + "' is '" + got + "', expected '" + wanted + "'";
                    }
                    return "";
                },
                {}};
    });
    runner.registerStep("tapname", "tapname NAME", [&app](const ScriptRunner::Args& a) -> Prepared {
        if (a.size() != 2) {
            return ScriptRunner::malformed("expects one button id or name");
        }
        return {[&app, name = a[1]]() -> std::string {
                    // Looked up when the step runs, since the stage may not exist yet while the
                    // script is being prepared.
                    auto* engine = veske::VeskEngine::instance();
                    if (engine == nullptr || !engine->stage()) {
                        return "the game has no stage yet";
                    }
                    platform::Stage& stage = *engine->stage();
                    platform::DisplayObject* target = findTouchableByName(stage, name);
                    if (target == nullptr) {
                        return "no visible, touchable object is called '" + name + "'";
                    }
                    platform::Rectangle b = target->getBounds(&stage);
                    const platform::Rectangle& vp = stage.viewPort();
                    // Touches are given in window pixels but bounds in stage units, so the centre
                    // is scaled and shifted by the view port. With a 720 px stage shown 1440 px
                    // wide from 0, a centre at x = 100 is touched at 200.
                    double sx = vp.isEmpty() ? 1.0 : vp.width / stage.stageWidth();
                    double sy = vp.isEmpty() ? 1.0 : vp.height / stage.stageHeight();
                    float x = static_cast<float>(vp.x + (b.x + b.width / 2) * sx);
                    float y = static_cast<float>(vp.y + (b.y + b.height / 2) * sy);
                    // Press and release get a frame each, so the game sees two separate events.
                    // The target is not used after the first frame, as the press may already have
                    // removed it.
                    app.injectTouch({0, platform::TouchInput::Phase::Down, x, y});
                    app.step(1);
                    app.injectTouch({0, platform::TouchInput::Phase::Up, x, y});
                    app.step(1);
                    return "";
                },
                {}};
    });
}

} // namespace rinkmash::driver
