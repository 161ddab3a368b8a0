/*
 * Records the call stack when an error is constructed and turns it into readable text. The
 * constructor asks captureStackTrace for the frames, and each one passes through demangleFrame,
 * which falls back to the raw text when it can't find or decode a name.
 */
#include "platform/error/Error.hpp"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace platform {

// Skipping two frames leaves out captureStackTrace and this constructor.
Error::Error(const std::string& message, int errorID)
    : std::runtime_error(message), _errorID(errorID), _message(message),
      _stackTrace(captureStackTrace(2)) {}

namespace {

// backtrace_symbols gives "binary(mangled+0x12) [0x...]"; demangle the middle part when we can.
std::string demangleFrame(const char* frame) {
    std::string text(frame);
    auto open = text.find('(');
    auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // A frame like "game(+0x12)" has nothing between the bracket and the plus, so it is returned
    // as it is.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) {
        return text;
    }
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    // Plain C names such as main are not mangled, fail here and keep their original text.
    if (status != 0 || !name) {
        return text;
    }
    return text.substr(0, open + 1) + name.get() + text.substr(plus);
}

} // namespace

std::string captureStackTrace(int skip) {
    constexpr int kMaxFrames = 48;
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    // The array and its strings are one allocation, so a single free releases them all.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string out;
    if (!symbols) {
        return out;
    }
    for (int i = skip; i < count; ++i) {
        out += "    at ";
        out += demangleFrame(symbols.get()[i]);
        out += '\n';
    }
    return out;
}

} // namespace platform
