#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// The one way the game reads a file from the device (package files, stores, config.json, the commit
// journal, scripts): only an ordinary file, and never more than a cap that fits its kind, so that a
// link to /dev/zero or a huge file can't eat the memory and a named pipe can't hang the start.
//
// The outcome tells a file that is not there from one that is not a file or too large (what the file
// is: its reader may count it as damaged) and from a read that failed (too few file handles, no
// permission, an I/O error, no memory: the file may be fine, so it must never be taken for damage).
class BoundedFile {
public:
    enum class Outcome {
        Read,     // bytes holds the whole file
        Missing,  // nothing at the path (or a part of the folder path is a file)
        NotAFile, // a folder, a device, a pipe, a socket (a link counts as what it points to)
        TooLarge, // an ordinary file larger than the cap
        Failed,   // the read failed; the file itself may be whole
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string bytes;
        // One line naming the file and what is wrong; empty when it was read.
        std::string error;
        // The errno of a failed read (ENOMEM for an allocation that failed), else 0.
        int errorNumber = 0;

        bool ok() const noexcept { return outcome == Outcome::Read; }
    };

    // Caps by kind, in bytes.
    static constexpr std::uintmax_t KIB = 1024;
    static constexpr std::uintmax_t MIB = 1024 * KIB;
    static constexpr std::uintmax_t LANGUAGE_FILE_CAP = 256 * KIB;
    static constexpr std::uintmax_t DESCRIPTION_CAP = 4 * MIB;
    static constexpr std::uintmax_t PICTURE_CAP = 32 * MIB;
    static constexpr std::uintmax_t FONT_CAP = 32 * MIB;
    static constexpr std::uintmax_t SOUND_CAP = 32 * MIB;
    static constexpr std::uintmax_t OTHER_PACKAGE_FILE_CAP = 16 * MIB;
    static constexpr std::uintmax_t SCRIPT_CAP = 4 * MIB;

    // Reads the whole file when it is an ordinary file of at most maxBytes. Never throws.
    static Result read(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // The same checks without keeping the bytes, for a file a library opens by its path: Read when
    // the file at the path is an ordinary file of at most maxBytes that can be opened.
    static Result check(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // "12 MiB", "300 KiB", "17 bytes".
    static std::string sizeText(std::uintmax_t bytes);
};

} // namespace platform
