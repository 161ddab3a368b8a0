/*
 * Answers package queries and passes on install requests through one service held in the current
 * run's state. Each change of service goes through use(), which moves the single listener along
 * with it. getInstance() fills an empty slot, so callers need no setup call.
 */
#include "veske/mobile/PackageManagerUtils.hpp"

#include "platform/services/Config.hpp"
#include "platform/services/DesktopInstalledApps.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/state/RunState.hpp"

#include <algorithm>

namespace veske {

namespace {

struct State {
    std::shared_ptr<platform::services::InstalledApps> service;
    platform::ScopedConnection listening;
};

State& state() {
    // A type local to this function keys the slot, so no other code can ask the run state for the
    // same one.
    struct Block {
        State value;
    };
    return platform::RunState::current().get<Block>().value;
}

void use(std::shared_ptr<platform::services::InstalledApps> service) {
    auto& s = state();
    // The listener is detached while its service is still held, since the assignment below may
    // destroy that service.
    s.listening.disconnect();
    s.service = std::move(service);
    if (s.service) {
        s.listening = s.service->onEvent.add([](const platform::services::InstalledApps::Event&) {});
    }
}

} // namespace

platform::services::InstalledApps& PackageManagerUtils::getInstance() {
    if (!state().service) {
        using platform::services::DesktopInstalledApps;
        use(std::make_shared<DesktopInstalledApps>(DesktopInstalledApps::Options::fromConfig(
            platform::services::Config::current().section(DesktopInstalledApps::SECTION))));
    }
    return *state().service;
}

bool PackageManagerUtils::isInstalled(const std::string& packageID) {
    const auto installed = getInstance().installedPackageIds();
    // A failed query tests false here, so the list is only searched when there is one.
    return installed && std::find(installed->begin(), installed->end(), packageID) != installed->end();
}

void PackageManagerUtils::installApp(const std::string& packageID) {
    getInstance().requestInstall(packageID);
}

// Passing null empties the slot, just as reset() does.
void PackageManagerUtils::setService(std::shared_ptr<platform::services::InstalledApps> service) {
    use(std::move(service));
}

void PackageManagerUtils::reset() {
    use(nullptr);
}

} // namespace veske
