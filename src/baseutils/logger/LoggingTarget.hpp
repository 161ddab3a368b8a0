#pragma once

#include "baseutils/logger/LogEvent.hpp"

namespace baseutils {

// A destination of the logging framework. It takes the events whose level is at least `level`.
class LoggingTarget {
public:
    virtual ~LoggingTarget() = default;
    virtual void logEvent(const LogEvent& event) = 0;

    int level = 0;
};

} // namespace baseutils
