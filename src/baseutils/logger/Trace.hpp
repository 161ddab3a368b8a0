#pragma once

#include <functional>
#include <string>

namespace baseutils {

// The runtime's trace output (the debug console): standard error unless a sink is set.
class Trace {
public:
    static void write(const std::string& line);
    // Replaces the output (tests, an in-game console); an empty function restores standard error.
    static void setSink(std::function<void(const std::string&)> sink);
};

} // namespace baseutils
