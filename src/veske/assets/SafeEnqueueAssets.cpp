/*
 * Each turn of the main queue checks one file and posts the next turn, until the index passes the
 * last name and completion is dispatched. Posted steps hold a weak reference to _alive, which
 * expires on dispose or destruction, so a late step does nothing.
 */
#include "veske/assets/SafeEnqueueAssets.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/app/PackageFiles.hpp"

#include <filesystem>
#include <fstream>

namespace veske {

SafeEnqueueAssets::SafeEnqueueAssets(std::string path, std::vector<std::string> names,
                                     std::string fileExtension)
    : _path(std::move(path)), _names(std::move(names)), _extension(std::move(fileExtension)) {}

SafeEnqueueAssets::~SafeEnqueueAssets() = default;

void SafeEnqueueAssets::start() {
    safeEnqueueIndex = 0;
    std::weak_ptr<int> alive = _alive;
    platform::MainQueue::post([this, alive] {
        if (!alive.expired()) {
            checkNext();
        }
    });
}

void SafeEnqueueAssets::checkNext() {
    // An empty list completes on its first turn.
    if (safeEnqueueIndex >= _names.size()) {
        onComplete_Sig.dispatch(this);
        return;
    }
    safeEnqueueUrl = _path + _names[safeEnqueueIndex++];
    safeEnqueueUrl += _extension;
    bool reachable = false;
    reachable = platform::PackageFiles::checkFile(safeEnqueueUrl).empty();
    // Taken before the dispatch because a listener may dispose or destroy this object; afterwards
    // only the local token may be read until it proves alive.
    std::weak_ptr<int> alive = _alive;
    onFileChecked_Sig.dispatch(safeEnqueueUrl, reachable);
    if (alive.expired()) {
        return;
    }
    platform::MainQueue::post([this, alive] {
        if (!alive.expired()) {
            checkNext();
        }
    });
}

void SafeEnqueueAssets::dispose() {
    onComplete_Sig.removeAll();
    onFileChecked_Sig.removeAll();
    _names.clear();
    _path.clear();
    _extension.clear();
    safeEnqueueUrl.clear();
    // Replacing the token expires the steps already queued.
    _alive = std::make_shared<int>(0);
}

} // namespace veske
