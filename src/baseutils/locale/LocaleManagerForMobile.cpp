#include "baseutils/locale/LocaleManagerForMobile.hpp"

#include "baseutils/locale/LocaleBundleParser.hpp"
#include "platform/app/PackageFiles.hpp"

#include <exception>

namespace baseutils {

std::vector<std::string> LocaleManagerForMobile::getLocalesAvailableInPackage() {
    return platform::PackageFiles::listDirectories("locale");
}

void LocaleManagerForMobile::loadBundle() {
    cancelTimer();
    if (loadingQueue.empty() || inFlight) {
        return;
    }
    const auto item = loadingQueue.front();
    const std::string name = item->locale + "/" + item->bundleName;
    if (hasBundle(item->locale, item->bundleName)) {
        log("loadBundle: Bundle " + name + " is already available.");
        unqueueFirst(true);
        return;
    }
    const std::string path = "locale/" + name + ".txt";
    if (!platform::PackageFiles::exists(path)) {
        log("File " + path + " does not exist.");
        unqueueFirst(false);
        return;
    }
    log("Loading resource bundle " + name + ".");
    inFlight = item;
    std::weak_ptr<int> alive = _alive;
    platform::PackageFiles::readFileAsync(
        path, [this, alive, item, name](const platform::PackageFiles::ReadResult& r) {
            if (alive.expired() || inFlight != item) {
                return;
            }
            if (!r.ok) {
                log("Could not read the resource bundle " + name + ". Error: " + r.error);
                unqueueFirst(false);
                return;
            }
            bool success = true;
            try {
                parseBundle(item->locale, item->bundleName, LocaleBundleParser::decodeUtf8(r.bytes),
                            item->useLinebreak);
            } catch (const std::exception& e) {
                log("Could not parse the resource bundle " + name + ". Error: " + e.what());
                success = false;
            }
            unqueueFirst(success);
            if (!alive.expired()) {
                onBundleLoaded_Sig().dispatch(item->locale);
            }
        });
}

} // namespace baseutils
