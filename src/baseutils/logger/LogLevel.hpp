#pragma once

#include <string>

namespace baseutils {

// Levels of the logging framework. A target whose level is ALL takes every event.
struct LogLevel {
    static constexpr int ALL = 0;
    static constexpr int DEBUG = 2;
    static constexpr int INFO = 4;
    static constexpr int WARN = 6;
    static constexpr int ERROR = 8;
    static constexpr int FATAL = 1000;

    // "DEBUG", "INFO", "WARN", "ERROR", "FATAL"; any other value is "INFO".
    static std::string name(int level);
};

} // namespace baseutils
