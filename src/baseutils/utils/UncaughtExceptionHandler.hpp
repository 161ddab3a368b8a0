#pragma once

#include "platform/app/ErrorBoundary.hpp"

#include <exception>
#include <functional>
#include <string>

namespace baseutils {

// The hook on uncaught errors: whatever a callback of the main loop throws and nobody catches
// reaches the loop's catch boundary, which hands it here. The thrown value becomes four plain values
// (error number, message, name, stack trace) for the one report callback, whose result says
// whether the runtime's own handling (printing the error) goes on.
class UncaughtExceptionHandler {
public:
    // (errorID, message, name, stackTrace) -> true to let the default handling go on.
    using ReportCallback =
        std::function<bool(int, const std::string&, const std::string&, const std::string&)>;

    // Starts listening to the catch boundary's uncaught errors, or stops when listen is false.
    // Calling it again is harmless: there is one boundary and one listener.
    static void init(bool listen = true);
    static bool listening();
    // Sets the one report callback, replacing an earlier one; an empty function clears it.
    static void registerReportCallback(ReportCallback callback);
    // Used when no callback is registered: lets the default handling go on.
    static bool defaultReport(int errorID, const std::string& message, const std::string& name,
                              const std::string& stackTrace);

    struct Report {
        int errorID = 0;
        std::string message = "undefined";
        std::string name = "undefined";
        std::string stackTrace = "not available";
    };
    // The four values of a thrown value: a platform::Error or std::exception gives its own; any
    // other thrown value (a number, a text, a platform::Value) is appended to the message
    // "undefined", as the scripts' runtime does.
    static Report describe(const std::exception_ptr& thrown);
    // The four values of an error event (an error that was reported, not thrown): its number and
    // text; name and stack trace keep their defaults.
    static Report describeEvent(int errorID, const std::string& text);

    // One uncaught error as the boundary delivers it; returns whether it should be printed.
    // Inside the boundary's catch the thrown value itself is described; a report made outside any
    // catch is an error event.
    static bool handle(const platform::ErrorReport& report);
};

} // namespace baseutils
