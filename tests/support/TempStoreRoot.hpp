/*
 * Gives one test a storage root of its own: building the guard makes a uniquely named directory
 * and points platform::Storage at it, and destroying it undoes the settings and deletes the
 * directory. The root and the run registry belong to the whole process, so a second guard alive at
 * the same time would take the root away from the first.
 */
#pragma once

#include "platform/storage/Storage.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

// A fresh folder for the stores of one test, removed afterwards.
class TempStoreRoot {
public:
    TempStoreRoot() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rinkmash-model-XXXXXX";
        // mkdtemp writes the chosen name over the trailing XXXXXX, so it needs a writable,
        // null-terminated buffer.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        _path = ::mkdtemp(buffer.data());
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(_path);
    }
    ~TempStoreRoot() {
        // A write fault set by the test must not reach the next one.
        platform::Storage::setWriteFault({});
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempStoreRoot(const TempStoreRoot&) = delete;
    TempStoreRoot& operator=(const TempStoreRoot&) = delete;
    const std::filesystem::path& path() const { return _path; }

    // The copies of a store's file kept aside as damaged, oldest name first.
    std::vector<std::filesystem::path> copiesKeptAside(const std::string& storeID) const {
        std::vector<std::filesystem::path> out;
        const std::string prefix = platform::Storage::fileNameFor(storeID) + ".corrupt-";
        for (const auto& e : std::filesystem::directory_iterator(_path)) {
            // rfind limited to position 0 is a starts-with test.
            if (e.path().filename().string().rfind(prefix, 0) == 0) {
                out.push_back(e.path());
            }
        }
        // Directory iteration has no defined order.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path _path;
};

} // namespace testsupport
