#pragma once

#include <functional>
#include <string>

namespace platform {

// What an uncaught exception becomes at the loop's catch boundary.
struct ErrorReport {
    int errorID = 0;
    std::string name;    // "Error", "ArgumentError", "std::exception", ...
    std::string message;
    std::string stackTrace;
};

// Every callback the loop makes runs through `run`: an exception becomes a report to the handler
// and the loop goes on. The handler returns true when the report should also be printed.
class ErrorBoundary {
public:
    using Handler = std::function<bool(const ErrorReport&)>;

    static void setHandler(Handler handler);
    static bool hasHandler();
    // Runs fn; returns false when it threw.
    static bool run(const std::function<void()>& fn) noexcept;
    static void report(const ErrorReport& report) noexcept;
};

} // namespace platform
