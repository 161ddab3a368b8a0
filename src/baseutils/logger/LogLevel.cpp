/*
 * Turns a numeric level into its label; INFO has no case of its own and shares the default.
 */
#include "baseutils/logger/LogLevel.hpp"

namespace baseutils {

std::string LogLevel::name(int level) {
    switch (level) {
    case DEBUG:
        return "DEBUG";
    case WARN:
        return "WARN";
    case ERROR:
        return "ERROR";
    case FATAL:
        return "FATAL";
    default:
        return "INFO";
    }
}

} // namespace baseutils
