#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every programming error the game throws. Carries the runtime's error id, a kind name
// and the call stack at the throw site, so the uncaught-error hook can report where it came from.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, int errorID = 0);

    int errorID() const noexcept { return _errorID; }
    const std::string& message() const noexcept { return _message; }
    // Kind of the error as reported ("Error", "ArgumentError", ...).
    virtual std::string name() const { return "Error"; }
    // Symbolised frames, one per line, captured when the error was made.
    const std::string& stackTrace() const noexcept { return _stackTrace; }

private:
    int _errorID;
    std::string _message;
    std::string _stackTrace;
};

#define PLATFORM_ERROR_KIND(Kind)                                                                  \
    class Kind : public Error {                                                                    \
    public:                                                                                        \
        using Error::Error;                                                                        \
        std::string name() const override { return #Kind; }                                        \
    }

PLATFORM_ERROR_KIND(ArgumentError);
PLATFORM_ERROR_KIND(RangeError);
PLATFORM_ERROR_KIND(TypeError);
PLATFORM_ERROR_KIND(IllegalOperationError);
PLATFORM_ERROR_KIND(UninitializedError);
PLATFORM_ERROR_KIND(IOError);

#undef PLATFORM_ERROR_KIND

// Captures the current call stack as text, skipping `skip` innermost frames.
std::string captureStackTrace(int skip = 1);

} // namespace platform
