/*
 * A log event becomes one line of text, which goes to the subclass through internalLog. The clock
 * is read once per event, and only when the date or time is wanted, so both fields show the same
 * instant.
 */
#include "baseutils/logger/LineFormattedTarget.hpp"

#include "baseutils/logger/LogLevel.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace baseutils {

namespace {
std::tm local(double nowMs) {
    std::tm t{};
    // floor, not truncation, keeps times before 1970 right: -1 ms belongs to second -1.
    auto secs = static_cast<std::time_t>(std::floor(nowMs / 1000.0));
    localtime_r(&secs, &t);
    return t;
}
} // namespace

double LineFormattedTarget::clockMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string LineFormattedTarget::dateText(double nowMs) {
    const std::tm t = local(nowMs);
    // tm_mon counts from 0 and tm_year from 1900.
    return std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + "/" +
           std::to_string(t.tm_year + 1900);
}

std::string LineFormattedTarget::timeText(double nowMs) {
    const std::tm t = local(nowMs);
    // The rest after whole seconds, from 0 to 999: 1234567 gives 567, and -1 gives 999.
    const int ms = static_cast<int>(nowMs - std::floor(nowMs / 1000.0) * 1000.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", t.tm_hour, t.tm_min, t.tm_sec, ms);
    return buf;
}

void LineFormattedTarget::logEvent(const LogEvent& event) {
    std::string line;
    if (includeDate || includeTime) {
        const double now = clockMs();
        if (includeDate) {
            line += dateText(now) + fieldSeparator;
        }
        if (includeTime) {
            line += timeText(now) + fieldSeparator;
        }
    }
    if (includeLevel) {
        line += "[" + LogLevel::name(event.level) + "]" + fieldSeparator;
    }
    if (includeCategory) {
        line += event.category + fieldSeparator;
    }
    line += event.message;
    internalLog(line);
}

} // namespace baseutils
