#pragma once

#include <functional>
#include <vector>

namespace platform {

// Work posted for a later turn of the main loop (file completions, deferred callbacks).
// Everything posted during a drain waits for the next one, so a completion is never re-entrant.
class MainQueue {
public:
    static void post(std::function<void()> fn);
    // Runs what was posted before this call, each through the catch boundary; returns how many ran.
    static std::size_t drain();
    static std::size_t pending();
};

} // namespace platform
