#pragma once

// What the fuzz targets share: a scratch folder of their own that is gone when the run ends, and a
// check that stops the run (libFuzzer keeps the input) when a promise is broken.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline void require(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// A fresh folder in the system's temporary folder, removed with everything in it at exit (libFuzzer
// leaves through exit() after -max_total_time and after each crash report).
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / ("rinkmash-fuzz-" + name + "-XXXXXX")).string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "fuzz: cannot make a scratch folder %s\n", pattern.c_str());
            std::abort();
        }
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Empties the folder for the next input.
    void clear() const {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
        std::filesystem::create_directories(_path, ec);
    }

private:
    std::filesystem::path _path;
};

} // namespace fuzz
