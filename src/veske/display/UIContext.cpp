/*
 * Looks each service up anew on every call and falls back when the app or engine is absent, so
 * nothing here goes stale when one of them comes or goes. The fallback clock and the explicitly
 * set stage live in the current RunState.
 */
#include "veske/display/UIContext.hpp"

#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"
#include "platform/state/RunState.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/events/IEngineSettings.hpp"

#include <cmath>
#include <cstdint>

namespace veske {

namespace {
// Held weakly: setStage() does not keep a stage alive, and an expired one counts as not set.
std::weak_ptr<platform::Stage>& explicitStage() {
    struct Block {
        std::weak_ptr<platform::Stage> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

platform::Juggler& UIContext::juggler() {
    if (auto* app = platform::App::current()) {
        return app->juggler();
    }
    struct Block {
        platform::Juggler value;
    };
    return platform::RunState::current().get<Block>().value;
}

platform::Stage* UIContext::stage() {
    if (auto s = explicitStage().lock()) {
        // The caller gets a plain pointer without ownership, so it should be used at once rather
        // than stored.
        return s.get();
    }
    if (auto* engine = IEngineSettings::current(); engine && engine->stage()) {
        return engine->stage().get();
    }
    return nullptr;
}

void UIContext::setStage(std::shared_ptr<platform::Stage> s) {
    explicitStage() = s;
}

double UIContext::stageWidth() {
    auto* s = stage();
    return s ? s->stageWidth() : BASE_WIDTH;
}

double UIContext::stageHeight() {
    auto* s = stage();
    return s ? s->stageHeight() : BASE_HEIGHT;
}

platform::Connection UIContext::addKeyDownListener(std::function<void(const platform::KeyInput&)> fn,
                                                   int priority) {
    if (auto* app = platform::App::current()) {
        return app->addKeyDownListener(std::move(fn), priority);
    }
    return {};
}

int toInt32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    double t = std::trunc(value);
    // 3000000000 stays as it is here and becomes -1294967296 in the last cast; -1.5 truncates to
    // -1, is lifted to 4294967295 and comes back as -1.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) {
        m += 4294967296.0;
    }
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<std::int32_t>(u);
}

} // namespace veske
