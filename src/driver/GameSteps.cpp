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
    runner.registerStep("state", "state", [&app, &out](const ScriptRunner::Args& a) -> std::string {
        if (a.size() != 1) {
            return "takes no arguments";
        }
        out << gameStateReport(app).dump() << std::endl;
        return "";
    });
    runner.registerStep("expect", "expect KEY VALUE", [&app](const ScriptRunner::Args& a) -> std::string {
        if (a.size() < 3) {
            return "expects a field name and a value";
        }
        std::string wanted = a[2];
        for (std::size_t i = 3; i < a.size(); ++i) {
            wanted += " " + a[i];
        }
        Value report = gameStateReport(app);
        if (!has(report, a[1])) {
            return "no field '" + a[1] + "' in the state";
        }
        std::string got = expectText(field(report, a[1]));
        if (got != wanted) {
            return "field '" + a[1] + "' is '" + got + "', expected '" + wanted + "'";
        }
        return "";
    });
    runner.registerStep("tapname", "tapname NAME", [&app](const ScriptRunner::Args& a) -> std::string {
        if (a.size() != 2) {
            return "expects one button id or name";
        }
        auto* engine = veske::VeskEngine::instance();
        if (engine == nullptr || !engine->stage()) {
            return "the game has no stage yet";
        }
        platform::Stage& stage = *engine->stage();
        platform::DisplayObject* target = findTouchableByName(stage, a[1]);
        if (target == nullptr) {
            return "no visible, touchable object is called '" + a[1] + "'";
        }
        platform::Rectangle b = target->getBounds(&stage);
        const platform::Rectangle& vp = stage.viewPort();
        double sx = vp.isEmpty() ? 1.0 : vp.width / stage.stageWidth();
        double sy = vp.isEmpty() ? 1.0 : vp.height / stage.stageHeight();
        float x = static_cast<float>(vp.x + (b.x + b.width / 2) * sx);
        float y = static_cast<float>(vp.y + (b.y + b.height / 2) * sy);
        app.injectTouch({0, platform::TouchInput::Phase::Down, x, y});
        app.step(1);
        app.injectTouch({0, platform::TouchInput::Phase::Up, x, y});
        app.step(1);
        return "";
    });
}

} // namespace rinkmash::driver
