#pragma once

#include "baseutils/logger/LineFormattedTarget.hpp"

namespace baseutils {

// Writes the framework's lines to the trace output.
class TraceTarget : public LineFormattedTarget {
protected:
    void internalLog(const std::string& line) override;
};

} // namespace baseutils
