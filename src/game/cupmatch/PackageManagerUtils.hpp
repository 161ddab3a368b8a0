#pragma once

#include <string>
#include <vector>

namespace rinkmash {

// The installed-apps service: which app packages the device has, and a request to install one (the
// app store opens on it). The desktop has no such service (supported is false): nothing counts as
// installed and install requests are only noted. Tests set the installed list.
class PackageManagerUtils {
public:
    static constexpr bool supported = false;

    static PackageManagerUtils& getInstance();

    const std::vector<std::string>& installedApps() const { return _installed; }
    bool isInstalled(const std::string& packageID) const;
    void installApp(const std::string& packageID);
    const std::vector<std::string>& installRequests() const { return _requests; }

    void setInstalledApps(std::vector<std::string> packages) { _installed = std::move(packages); }
    void reset();

private:
    std::vector<std::string> _installed;
    std::vector<std::string> _requests;
};

} // namespace rinkmash
