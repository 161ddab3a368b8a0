#pragma once

#include "baseutils/locale/LocaleManager.hpp"

namespace baseutils {

// Reads each bundle from the package file "locale/<id>/<bundle>.txt", asynchronously: the read
// completes on a later turn of the loop, so the frame loop runs between files.
class LocaleManagerForMobile : public LocaleManager {
public:
    // The sub-folders of the package folder "locale", sorted; empty when there is none.
    static std::vector<std::string> getLocalesAvailableInPackage();

    static constexpr const char* kLogName = "baseutils.locale::LocaleManagerForMobile";

protected:
    void loadBundle() override;
};

} // namespace baseutils
