/*
 * Keeps the installed packages and the install requests in two separate in-memory lists:
 * installApp() only records a request, so isInstalled() gives the same answer after it until the
 * installed list itself is changed.
 */
#include "game/cupmatch/PackageManagerUtils.hpp"

#include <algorithm>

namespace rinkmash {

PackageManagerUtils& PackageManagerUtils::getInstance() {
    static PackageManagerUtils instance;
    return instance;
}

bool PackageManagerUtils::isInstalled(const std::string& packageID) const {
    return std::find(_installed.begin(), _installed.end(), packageID) != _installed.end();
}

void PackageManagerUtils::installApp(const std::string& packageID) {
    _requests.push_back(packageID);
}

void PackageManagerUtils::reset() {
    _installed.clear();
    _requests.clear();
}

} // namespace rinkmash
