#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens a web address in the system browser. Only http and https addresses without spaces or
// control characters are opened; the address goes to SDL directly, never through a shell.
class UrlOpener {
public:
    using Hook = std::function<bool(const std::string&)>;

    static bool isSafeWebUrl(const std::string& url);
    // Returns false for a refused address or when the system could not open it.
    static bool open(const std::string& url);
    // Tests replace the system browser with a recorder; pass an empty hook to restore it.
    static void setHook(Hook hook);
};

} // namespace platform
