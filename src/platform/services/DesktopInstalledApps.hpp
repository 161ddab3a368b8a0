#pragma once

#include "platform/services/InstalledApps.hpp"

#include <memory>

namespace platform::services {

class ConfigSection;

// The installed apps of a desktop: a list kept in the configuration ("installedApps"), with the
// failures a phone can show made to order. An install request is recorded and answered with a
// notice; with installOnRequest (a debug switch) the app then counts as installed, so that
// install -> check -> claim can be walked by hand. Unsupported (the default), every query fails and
// every install request fails.
class DesktopInstalledApps : public InstalledApps {
public:
    // Its section of the configuration file.
    static constexpr const char* SECTION = "installedApps";

    struct Options {
        bool supported = false;
        std::vector<std::string> packages;
        bool failQueries = false;
        bool installOnRequest = false;

        static Options fromConfig(const ConfigSection& section);
    };

    DesktopInstalledApps();
    explicit DesktopInstalledApps(Options options);
    ~DesktopInstalledApps() override;

    bool supported() const override { return _options.supported; }
    std::optional<std::vector<std::string>> installedPackageIds() override;
    void requestInstall(const std::string& packageId) override;

    // What was asked for, in order.
    const std::vector<std::string>& installRequests() const { return _requests; }
    void setInstalled(std::vector<std::string> packages) { _options.packages = std::move(packages); }
    void setFailQueries(bool fail) { _options.failQueries = fail; }
    const Options& options() const { return _options; }

private:
    void notify(Event event);

    Options _options;
    std::vector<std::string> _requests;
    // Notices posted to the main loop check this, so none reaches a destroyed service.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace platform::services
