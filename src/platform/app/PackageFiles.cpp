/*
 * Maps relative names to files under one package root and reads them within a size cap chosen by
 * extension. Listing, checking and reading all go through resolve(), which refuses paths that
 * leave the root, and then report an empty list, false or an error text instead of throwing for a
 * refused path. BoundedFile does the actual reading, and MainQueue delivers the asynchronous
 * results.
 */
#include "platform/app/PackageFiles.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/file/BoundedFile.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace fs = std::filesystem;

namespace platform {

namespace {
fs::path& overrideRoot() {
    static fs::path p;
    return p;
}

fs::path defaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RINKMASH_PACKAGE_DIR"); env && *env) {
        return fs::path(env);
    }
    fs::path base;
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    }
    for (const fs::path& candidate :
         {base / "data", base / ".." / "data", base / ".." / "share" / "rinkmash"}) {
        std::error_code ec;
        // Without a base path the candidates would be relative to the working directory, so none
        // is accepted.
        if (!base.empty() && fs::is_directory(candidate, ec)) {
            return fs::weakly_canonical(candidate, ec);
        }
    }
    return base / "data";
}

// A refused path, a missing folder and a plain file all give an empty list. The names are sorted
// because directory iteration has no defined order.
template <class Pred>
std::vector<std::string> listIf(const std::string& relative, Pred pred) {
    std::vector<std::string> names;
    auto dir = PackageFiles::resolve(relative);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) {
        return names;
    }
    for (const auto& entry : fs::directory_iterator(*dir, ec)) {
        if (pred(entry)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

fs::path PackageFiles::root() {
    if (!overrideRoot().empty()) {
        return overrideRoot();
    }
    // Worked out on first use and then kept, so later changes to the environment have no effect.
    // An override is looked at first on every call, and clearing it brings this value back.
    static fs::path cached = defaultRoot();
    return cached;
}

void PackageFiles::setRoot(fs::path r) { overrideRoot() = std::move(r); }

std::optional<fs::path> PackageFiles::resolve(const std::string& relative) {
    fs::path rel(relative);
    // Joining an absolute path with / would discard the root altogether.
    if (rel.is_absolute() || rel.has_root_name()) {
        return std::nullopt;
    }
    for (const auto& part : rel) {
        // Compares whole parts: "a/../b" is refused although it would stay inside, while "a..b" is
        // an ordinary name.
        if (part == "..") {
            return std::nullopt;
        }
    }
    return root() / rel;
}

bool PackageFiles::exists(const std::string& relative) {
    auto p = resolve(relative);
    std::error_code ec;
    return p && fs::exists(*p, ec);
}

std::vector<std::string> PackageFiles::listDirectories(const std::string& relative) {
    return listIf(relative, [](const fs::directory_entry& e) { return e.is_directory(); });
}

std::vector<std::string> PackageFiles::listFiles(const std::string& relative) {
    return listIf(relative, [](const fs::directory_entry& e) { return e.is_regular_file(); });
}

std::uintmax_t PackageFiles::capFor(const std::string& relative) {
    std::string ext = fs::path(relative).extension().string();
    // Lower-casing gives "A.PNG" the same cap as "a.png". The unsigned char parameter matters
    // because tolower() is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".txt") {
        return BoundedFile::LANGUAGE_FILE_CAP;
    }
    if (ext == ".json" || ext == ".xml") {
        return BoundedFile::DESCRIPTION_CAP;
    }
    if (ext == ".png" || ext == ".jpg") {
        return BoundedFile::PICTURE_CAP;
    }
    if (ext == ".ttf" || ext == ".otf") {
        return BoundedFile::FONT_CAP;
    }
    if (ext == ".ogg" || ext == ".wav" || ext == ".mp3") {
        return BoundedFile::SOUND_CAP;
    }
    return BoundedFile::OTHER_PACKAGE_FILE_CAP;
}

PackageFiles::ReadResult PackageFiles::readFile(const std::string& relative) {
    ReadResult r;
    auto p = resolve(relative);
    if (!p) {
        r.error = "open: path outside the package: " + relative;
        return r;
    }
    BoundedFile::Result read = BoundedFile::read(*p, capFor(relative));
    if (!read.ok()) {
        // Failed is reported as a read error, and each other unsuccessful outcome as an open
        // error.
        r.error =
            std::string(read.outcome == BoundedFile::Outcome::Failed ? "read: " : "open: ") + read.error;
        return r;
    }
    r.ok = true;
    r.bytes = std::move(read.bytes);
    return r;
}

std::string PackageFiles::checkFile(const std::string& relative) {
    auto p = resolve(relative);
    if (!p) {
        return "open: path outside the package: " + relative;
    }
    BoundedFile::Result check = BoundedFile::check(*p, capFor(relative));
    if (!check.ok()) {
        return std::string(check.outcome == BoundedFile::Outcome::Failed ? "read: " : "open: ") + check.error;
    }
    return {};
}

// The file is read right here, so the caller waits for the disk; only the callback is deferred.
// Failures reach it the same way, with ok false.
void PackageFiles::readFileAsync(const std::string& relative, ReadCallback done) {
    ReadResult r = readFile(relative);
    MainQueue::post([r = std::move(r), done = std::move(done)] { done(r); });
}

} // namespace platform
