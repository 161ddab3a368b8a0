#include "platform/storage/Storage.hpp"

#include "platform/app/ErrorBoundary.hpp"
#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"
#include "platform/storage/SharedObject.hpp"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace fs = std::filesystem;

namespace {

// What a run keeps of its stores: the live value trees, the saves that failed, who hears of it.
struct StorageState {
    Storage::Reporter reporter;
    Storage::WriteFault writeFault;
    std::unordered_map<std::string, std::shared_ptr<SharedObject>> registry;
    std::unordered_set<std::string> failingSaves;
};

StorageState& state() {
    return RunState::current().get<StorageState>();
}

// The folder of the saves belongs to the process, not to a run: it is set from the command line or
// a test's fixture before any app, and every run of the process saves there.
fs::path& rootSlot() {
    static fs::path root;
    return root;
}

// Longest escaped id kept whole; longer ones keep this many characters and a hash, so that the file
// name and its scratch and set-aside names stay well under the usual 255-byte limit.
constexpr std::size_t kMaxStem = 200;
constexpr std::size_t kHashedPrefix = 180;

std::uint64_t fnv1a64(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool keptAsIs(unsigned char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || (c == '.' && !first);
}

fs::path withoutTrailingSeparator(fs::path p) {
    return p.has_filename() ? p : p.parent_path();
}

fs::path defaultRoot() {
    if (const char* env = std::getenv("RINKMASH_DATA_DIR"); env != nullptr && *env != '\0') {
        return withoutTrailingSeparator(env);
    }
    if (char* pref = SDL_GetPrefPath("Rinkmash", "Rinkmash")) {
        fs::path p(pref);
        SDL_free(pref);
        return withoutTrailingSeparator(p);
    }
    fs::path fallback = fs::temp_directory_path() / "rinkmash-data";
    Storage::report("", std::string("no folder for saved data (") + SDL_GetError() + "); using " +
                            fallback.string() + ", which may not last");
    return fallback;
}

} // namespace

void Storage::setRoot(fs::path root) {
    rootSlot() = withoutTrailingSeparator(std::move(root));
}

fs::path Storage::root() {
    const fs::path& set = rootSlot();
    return set.empty() ? defaultRoot() : set;
}

std::string Storage::createFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        return {};
    }
    const fs::path parent = withoutTrailingSeparator(folder).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            return ec.message();
        }
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && !(errno == EEXIST && fs::is_directory(folder, ec))) {
        return std::strerror(errno);
    }
    return {};
}

void Storage::resetRunRegistry() {
    state().registry.clear();
    state().failingSaves.clear();
}

void Storage::setReporter(Reporter reporter) {
    state().reporter = std::move(reporter);
}

void Storage::report(const std::string& storeId, const std::string& message) {
    if (const auto& reporter = state().reporter) {
        reporter(storeId, message);
        return;
    }
    std::cerr << "[storage] " << (storeId.empty() ? std::string() : "\"" + storeId + "\": ") << message
              << std::endl;
}

void Storage::setWriteFault(WriteFault fault) {
    state().writeFault = std::move(fault);
}

std::string Storage::writeFault(const fs::path& target) {
    const auto& fault = state().writeFault;
    return fault ? fault(target) : std::string();
}

std::vector<std::string> Storage::unsavedStoreIDs() {
    std::vector<std::string> ids;
    for (const auto& [id, store] : state().registry) {
        if (store && store->unsaved()) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void Storage::reportSaveFailure(const std::string& what, const std::string& why) {
    const std::string message =
        what + " could not be saved (" + why + "); the values are kept and saved again at the next save";
    if (state().failingSaves.insert(what).second) {
        ErrorBoundary::report({0, "IOError", message, ""});
    } else {
        report("", message);
    }
}

void Storage::noteSaved(const std::string& what) {
    if (state().failingSaves.erase(what) != 0) {
        report("", what + " is saved again");
    }
}

std::string Storage::fileNameFor(const std::string& id) {
    if (id.empty()) {
        throw ArgumentError("A local store needs a non-empty name.");
    }
    static const char* hex = "0123456789ABCDEF";
    std::string name;
    std::size_t cut = std::string::npos; // where a hashed name's prefix ends, on a whole character
    for (std::size_t i = 0; i < id.size(); ++i) {
        auto c = static_cast<unsigned char>(id[i]);
        if (keptAsIs(c, i == 0)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += hex[c >> 4];
            name += hex[c & 0xF];
        }
        if (name.size() <= kHashedPrefix) {
            cut = name.size();
        }
    }
    if (name.size() > kMaxStem) {
        // '~' is always escaped in the loop above, so a hashed name never equals a plain one.
        static const char* digits = "0123456789abcdef";
        std::uint64_t h = fnv1a64(id);
        name.resize(cut);
        name += '~';
        for (int shift = 60; shift >= 0; shift -= 4) {
            name += digits[(h >> shift) & 0xF];
        }
    }
    return name + ".json";
}

fs::path Storage::pathFor(const std::string& id) {
    return root() / fileNameFor(id);
}

fs::path Storage::tempPathFor(const std::string& id) {
    // A leading '.' never starts an escaped name, so the scratch file can't be another store's file.
    return root() / ("." + fileNameFor(id) + ".tmp");
}

std::shared_ptr<SharedObject>& Storage::registryEntry(const std::string& id) {
    return state().registry[id];
}

} // namespace platform
