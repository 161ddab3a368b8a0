/*
 * The targets live in a list held by the current RunState, which adding, removing and logging all
 * reach through list(). An event is built once and handed to the targets whose level it meets.
 */
#include "baseutils/logger/Log.hpp"

#include "platform/state/RunState.hpp"

#include <algorithm>

namespace baseutils {

namespace {
std::vector<std::shared_ptr<LoggingTarget>>& list() {
    struct Block {
        std::vector<std::shared_ptr<LoggingTarget>> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

void Log::addTarget(std::shared_ptr<LoggingTarget> target) {
    auto& l = list();
    // Targets are compared by pointer. Null is kept out, so log can use each entry unchecked.
    if (target && std::find(l.begin(), l.end(), target) == l.end()) {
        l.push_back(std::move(target));
    }
}

bool Log::removeTarget(const std::shared_ptr<LoggingTarget>& target) {
    auto& l = list();
    auto it = std::find(l.begin(), l.end(), target);
    if (it == l.end()) {
        return false;
    }
    l.erase(it);
    return true;
}

void Log::removeAllTargets() {
    list().clear();
}

std::vector<std::shared_ptr<LoggingTarget>> Log::targets() {
    return list();
}

void Log::log(const std::string& category, int level, const std::string& message) {
    const LogEvent event{message, level, category};
    // A snapshot: a target may add or remove targets while it logs.
    for (const auto& target : targets()) {
        // A target at WARN (6) takes ERROR (8) but not INFO (4).
        if (level >= target->level) {
            target->logEvent(event);
        }
    }
}

} // namespace baseutils
