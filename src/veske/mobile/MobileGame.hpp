#pragma once

#include "veske/mobile/InternetConnectionMonitor.hpp"

#include <memory>

namespace veske {

// The engine's device services that a game reaches statically.
class MobileGame {
public:
    // None until initializeInternetConnectionMonitor(); with none, callers treat the device as online.
    static inline std::shared_ptr<InternetConnectionMonitor> internetConnectionMonitor;

    // Makes the monitor for the configured address, keeps it and starts its check.
    static void initializeInternetConnectionMonitor();
    // Drops the monitor (the end of a run, tests).
    static void reset();
};

} // namespace veske
