#pragma once

#include "platform/services/InstalledApps.hpp"

#include <memory>
#include <string>

namespace veske {

// The run's installed-apps service, made on first use from the configuration ("installedApps") and
// kept to the end of the run, with one listener on its notices, which change nothing: a failed
// install shows in the next query.
class PackageManagerUtils {
public:
    static platform::services::InstalledApps& getInstance();

    // Whether the package is installed; false also when the query fails.
    static bool isInstalled(const std::string& packageID);
    static void installApp(const std::string& packageID);

    // Puts a service in place of the configured one (tests, a hand-made configuration).
    static void setService(std::shared_ptr<platform::services::InstalledApps> service);
    // Forgets the service; the next getInstance() makes it again.
    static void reset();
};

} // namespace veske
