/*
 * Each step of the bundle queue takes the front item and answers it at once when its bundle is
 * held or its file is missing. Otherwise the bytes come from _readAhead or from an asynchronous
 * read, and both ways end in finishBundle, which parses them, reports faults and removes the item
 * from the queue. inFlight marks the item being worked on, and loadBundle does nothing while it is
 * set.
 */
#include "baseutils/locale/LocaleManagerForMobile.hpp"

#include "baseutils/locale/LocaleBundleParser.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"

#include <exception>

namespace baseutils {

std::vector<std::string> LocaleManagerForMobile::getLocalesAvailableInPackage() {
    return platform::PackageFiles::listDirectories("locale");
}

std::string LocaleManagerForMobile::pathOf(const QueueItem& item) {
    return "locale/" + item.locale + "/" + item.bundleName + ".txt";
}

void LocaleManagerForMobile::dispose() {
    // Files read ahead belong to the queue that the base class drops next, so they go with it.
    _readAhead.clear();
    LocaleManager::dispose();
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
    const std::string path = pathOf(*item);
    std::weak_ptr<int> alive = _alive;
    if (auto ahead = _readAhead.find(path); ahead != _readAhead.end()) {
        // Moved out before the erase, which destroys the map's entry.
        auto read = std::move(ahead->second);
        _readAhead.erase(ahead);
        log("Loading resource bundle " + name + ".");
        inFlight = item;
        if (onOwnTurn()) {
            // The queue's step came on a turn of its own already: the file read ahead is parsed now.
            finishBundle(item, name, read);
            return;
        }
        // Read already, it is still parsed on a later turn, like a file that is being read.
        platform::MainQueue::post([this, alive, item, name, read = std::move(read)] {
            // The order of the tests matters: inFlight is a member, so it may be read only once
            // alive shows that the manager still exists. The second test drops a result whose item
            // is no longer the one in flight.
            if (alive.expired() || inFlight != item) {
                return;
            }
            finishBundle(item, name, read);
        });
        return;
    }
    if (!platform::PackageFiles::exists(path)) {
        log("File " + path + " does not exist.");
        report(path + ": no such file; the language is left out");
        unqueueFirst(false);
        return;
    }
    log("Loading resource bundle " + name + ".");
    inFlight = item;
    // With A, B and C queued, B and C are read into _readAhead right here while A is left to the
    // asynchronous read below. Bundles already parsed and paths already held are passed over.
    for (const auto& queued : loadingQueue) {
        const std::string other = pathOf(*queued);
        if (queued != item && !hasBundle(queued->locale, queued->bundleName) && !_readAhead.count(other) &&
            platform::PackageFiles::exists(other)) {
            _readAhead.emplace(other, platform::PackageFiles::readFile(other));
        }
    }
    platform::PackageFiles::readFileAsync(path, [this, alive, item, name](const platform::PackageFiles::ReadResult& r) {
        if (alive.expired() || inFlight != item) {
            return;
        }
        finishBundle(item, name, r);
    });
}

void LocaleManagerForMobile::finishBundle(const std::shared_ptr<QueueItem>& item, const std::string& name,
                                          const platform::PackageFiles::ReadResult& r) {
    // Taken before unqueueFirst completes the item: a callback run from there may destroy the
    // manager, so the dispatch at the end checks this token before it touches the signal.
    std::weak_ptr<int> alive = _alive;
    inFlight = item;
    if (!r.ok) {
        log("Could not read the resource bundle " + name + ". Error: " + r.error);
        report(pathOf(*item) + ": " + r.error + "; the language is left out");
        unqueueFirst(false);
    } else {
        bool success = true;
        try {
            parseBundle(item->locale, item->bundleName, LocaleBundleParser::decodeUtf8(r.bytes), item->useLinebreak);
        } catch (const std::exception& e) {
            log("Could not parse the resource bundle " + name + ". Error: " + e.what());
            success = false;
        }
        // One line for the file, whatever is wrong with it.
        std::string faults = LocaleBundleParser::damage(r.bytes);
        if (std::string gap = missingKeys(item->locale, item->bundleName); !gap.empty()) {
            faults += (faults.empty() ? "" : "; ") + gap;
        }
        if (!faults.empty()) {
            report(pathOf(*item) + ": " + faults +
                   (item->locale == defaultLocale
                        ? "; the texts it holds are used"
                        : "; the texts it holds are used, the others show in English"));
        }
        // A damaged file, or one short of expected keys, still counts as loaded: success turns
        // false only when parsing throws.
        unqueueFirst(success);
        if (!alive.expired()) {
            onBundleLoaded_Sig().dispatch(item->locale);
        }
    }
}

} // namespace baseutils
