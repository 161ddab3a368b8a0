/*
 * Hands each line given to internalLog to Trace::write unchanged.
 */
#include "baseutils/logger/TraceTarget.hpp"

#include "baseutils/logger/Trace.hpp"

namespace baseutils {

void TraceTarget::internalLog(const std::string& line) {
    Trace::write(line);
}

} // namespace baseutils
