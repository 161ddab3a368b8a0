#pragma once

#include "baseutils/locale/LocaleManager.hpp"
#include "platform/app/PackageFiles.hpp"

#include <map>
#include <memory>
#include <string>

namespace baseutils {

// Reads each bundle from the package file "locale/<id>/<bundle>.txt", asynchronously: the read
// completes on a later turn of the loop. The files of the bundles queued behind the first are read
// ahead with it, but each is parsed and completed in a turn of its own, the next one starting on the
// next turn: the frame loop runs between files and the loading bar moves once per file.
class LocaleManagerForMobile : public LocaleManager {
public:
    // The sub-folders of the package folder "locale", sorted; empty when there is none.
    static std::vector<std::string> getLocalesAvailableInPackage();

    static constexpr const char* kLogName = "baseutils.locale::LocaleManagerForMobile";

    void dispose() override;

protected:
    void loadBundle() override;

private:
    void finishBundle(const std::shared_ptr<QueueItem>& item, const std::string& name,
                      const platform::PackageFiles::ReadResult& read);
    static std::string pathOf(const QueueItem& item);

    // Files of queued bundles read ahead, by package path.
    std::map<std::string, platform::PackageFiles::ReadResult> _readAhead;
};

} // namespace baseutils
