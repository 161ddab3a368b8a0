#pragma once

#include "baseutils/logger/LoggingTarget.hpp"

#include <string>

namespace baseutils {

// A target that writes each event as one line: date, time, [LEVEL], category and the message,
// each switched on by itself and joined by the field separator.
class LineFormattedTarget : public LoggingTarget {
public:
    void logEvent(const LogEvent& event) override;

    std::string fieldSeparator = " ";
    bool includeDate = false;
    bool includeTime = false;
    bool includeCategory = false;
    bool includeLevel = false;

    // "month/day/full year" and "hh:mm:ss.mmm" of the local clock.
    static std::string dateText(double nowMs);
    static std::string timeText(double nowMs);
    static double clockMs();

protected:
    virtual void internalLog(const std::string& line) = 0;
};

} // namespace baseutils
