#pragma once

#include "baseutils/logger/LogEvent.hpp"
#include "baseutils/logger/LoggingTarget.hpp"

#include <memory>
#include <string>
#include <vector>

namespace baseutils {

// The logging framework: a list of targets, each filtering by level, that every logged event
// is offered to in the order they were added.
class Log {
public:
    // Adding a target twice does nothing.
    static void addTarget(std::shared_ptr<LoggingTarget> target);
    static bool removeTarget(const std::shared_ptr<LoggingTarget>& target);
    static void removeAllTargets();
    static std::vector<std::shared_ptr<LoggingTarget>> targets();

    static void log(const std::string& category, int level, const std::string& message);
};

} // namespace baseutils
