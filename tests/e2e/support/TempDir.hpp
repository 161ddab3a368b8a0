/*
 * Gives a test a uniquely named folder under the system's temp directory and deletes it with its
 * contents when the object dies.
 */
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

namespace e2e {

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& stem)
        : path(std::filesystem::temp_directory_path() /
               (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        // An earlier process with the same id may have left a folder under this name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error_code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path path;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

} // namespace e2e
