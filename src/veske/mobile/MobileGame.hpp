#pragma once

#include "platform/state/RunState.hpp"
#include "veske/mobile/InternetConnectionMonitor.hpp"

#include <memory>

namespace veske {

// The engine's device services that a game reaches statically.
class MobileGame {
public:
    // None until initializeInternetConnectionMonitor(); with none, callers treat the device as online.
    static constexpr platform::RunValue<std::shared_ptr<InternetConnectionMonitor>,
                                        struct MobileGameConnectionMonitor>
        internetConnectionMonitor{};

    // Makes the monitor for the configured address, keeps it and starts its check.
    static void initializeInternetConnectionMonitor();
    // Drops the monitor (the end of a run, tests).
    static void reset();
};

} // namespace veske
