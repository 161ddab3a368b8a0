/*
 * Answers installed-app queries and install requests from an in-memory copy of the configured
 * options, so an install changes only the list that later queries read. A request is logged, may
 * extend that list, and ends in exactly one posted notice, which notify() dispatches from the main
 * queue.
 */
#include "platform/services/DesktopInstalledApps.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/services/ConfigSection.hpp"

#include <algorithm>

namespace platform::services {

DesktopInstalledApps::Options DesktopInstalledApps::Options::fromConfig(const ConfigSection& s) {
    Options o;
    o.supported = s.getBool("supported", o.supported);
    o.packages = s.getStringList("packages");
    o.failQueries = s.getBool("failQueries", o.failQueries);
    o.installOnRequest = s.getBool("installOnRequest", o.installOnRequest);
    return o;
}

DesktopInstalledApps::DesktopInstalledApps() : DesktopInstalledApps(Options()) {}

DesktopInstalledApps::DesktopInstalledApps(Options options) : _options(std::move(options)) {}

DesktopInstalledApps::~DesktopInstalledApps() {
    *_alive = false;
}

std::optional<std::vector<std::string>> DesktopInstalledApps::installedPackageIds() {
    if (!_options.supported || _options.failQueries) {
        return std::nullopt;
    }
    return _options.packages;
}

void DesktopInstalledApps::requestInstall(const std::string& packageId) {
    // Recorded before the support check, so installRequests() also holds repeated requests and
    // those that fail.
    _requests.push_back(packageId);
    if (!_options.supported) {
        notify({EventKind::InstallFailed, packageId, "no installed-apps service"});
        return;
    }
    if (_options.installOnRequest) {
        // A repeated request leaves a single entry, yet is still answered with "installed".
        if (std::find(_options.packages.begin(), _options.packages.end(), packageId) ==
            _options.packages.end()) {
            _options.packages.push_back(packageId);
        }
        notify({EventKind::Status, packageId, "installed"});
        return;
    }
    notify({EventKind::Status, packageId, "install requested"});
}

void DesktopInstalledApps::notify(Event event) {
    // The copied shared_ptr keeps the flag alive after this object is gone, so it must be read
    // before `this` is touched.
    platform::MainQueue::post([this, alive = _alive, event = std::move(event)] {
        if (*alive) {
            onEvent.dispatch(event);
        }
    });
}

} // namespace platform::services
