#pragma once

#include <string>

namespace baseutils {

// One message on its way to the logging framework's targets.
struct LogEvent {
    std::string message; // placeholders already filled
    int level = 0;
    std::string category; // "package.Class" of the sender
};

} // namespace baseutils
