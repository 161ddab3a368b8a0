#pragma once

#include "baseutils/locale/LocaleManager.hpp"
#include "platform/app/PackageFiles.hpp"

#include <map>
#include <memory>
#include <string>

namespace baseutils {

// Reads each bundle from the package file "locale/<id>/<bundle>.txt", asynchronously: the read
// completes on a later turn of the loop. The files of every bundle queued at that moment are read
// in the same turn and parsed together on the next, each completing in queue order, so that start-up
// spends one turn on all the languages rather than two per language.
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
