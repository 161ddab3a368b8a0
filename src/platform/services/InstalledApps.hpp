#pragma once

#include "platform/signals/Signal.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// The device's installed-apps service: which app packages are installed, and a request that leads
// the user to install one. A query that fails answers none, which is not the same as an empty list.
// Its notices arrive on a later turn of the main loop, never inside the call that caused them.
class InstalledApps {
public:
    enum class EventKind {
        AppIconFailed,
        AppInfoFailed,
        InstallFailed,
        RunFailed,
        UninstallFailed,
        Status,
        RunSucceeded,
    };
    struct Event {
        EventKind kind;
        std::string packageId;
        std::string message;
    };

    virtual ~InstalledApps() = default;

    virtual bool supported() const = 0;
    // The package ids of the installed apps, asked afresh on every call; none when the query fails.
    virtual std::optional<std::vector<std::string>> installedPackageIds() = 0;
    // Fire and forget: the outcome shows in a later query (and in a notice).
    virtual void requestInstall(const std::string& packageId) = 0;

    Signal<const Event&> onEvent;
};

} // namespace platform::services
