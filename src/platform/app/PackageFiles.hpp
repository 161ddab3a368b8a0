#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Read-only files of the app package (atlases, fonts, sounds, language files).
// Paths are relative to the package root and may not climb out of it.
class PackageFiles {
public:
    struct ReadResult {
        bool ok = false;
        std::string bytes;
        std::string error; // "open" or "read" failure text when !ok
    };
    using ReadCallback = std::function<void(const ReadResult&)>;

    // The root: RINKMASH_PACKAGE_DIR, else data/ beside the executable (or one folder up, as in the
    // build tree), else the install prefix's share/rinkmash.
    static std::filesystem::path root();
    static void setRoot(std::filesystem::path root); // empty restores the default

    // Resolves a relative path inside the root; none for absolute paths or "..".
    static std::optional<std::filesystem::path> resolve(const std::string& relative);
    static bool exists(const std::string& relative);
    // Names of the sub-folders of a package folder, sorted.
    static std::vector<std::string> listDirectories(const std::string& relative);
    // Names of the files of a package folder, sorted.
    static std::vector<std::string> listFiles(const std::string& relative);
    // Reads the whole file: only an ordinary file within the cap of its kind (capFor); anything else
    // fails with one line naming the file.
    static ReadResult readFile(const std::string& relative);
    // The same checks for a file a library opens by its path: "" when it may be opened, else the line.
    static std::string checkFile(const std::string& relative);
    // The largest a package file of that name's kind may be (by its extension).
    static std::uintmax_t capFor(const std::string& relative);
    // Reads the whole file; the callback runs on a later turn of the main loop.
    static void readFileAsync(const std::string& relative, ReadCallback done);
};

} // namespace platform
