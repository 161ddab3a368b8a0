/*
 * Reads a file into memory or checks that it could be read, and turns each refusal into a Result
 * with a one-line reason. The public read and check share the helper open, which looks at the
 * path, opens it, then looks again at what the descriptor really refers to. Only read goes on to
 * pull in the bytes, comparing the running total with the cap because a file may grow while it is
 * being read. Failures are built by small helpers, so a Result that reports one carries no partial
 * bytes.
 */
#include "platform/file/BoundedFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : _fd(fd) {}
    // Two copies would close the same descriptor number twice, and by then that number might
    // belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        // A negative number owns nothing, which lets check wrap the descriptor even when open has
        // failed.
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    int get() const noexcept { return _fd; }

private:
    int _fd;
};

// Called only once S_ISREG has said no. The mode comes from stat or fstat, so a link has already
// been followed to its target.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no ordinary file";
}

// The error number stays 0 for outcomes that are facts about the path, not failed system calls.
BoundedFile::Result failure(BoundedFile::Outcome outcome, std::string error, int errorNumber = 0) {
    BoundedFile::Result r;
    r.outcome = outcome;
    r.error = std::move(error);
    r.errorNumber = errorNumber;
    return r;
}

BoundedFile::Result failedRead(const fs::path& path, const char* step, int err) {
    return failure(BoundedFile::Outcome::Failed,
                   path.string() + " could not be " + step + " (" + std::strerror(err) + ")", err);
}

// atLeast is set when size is just what has been read so far, so the message says "over" that
// amount.
BoundedFile::Result tooLarge(const fs::path& path, std::uintmax_t size, std::uintmax_t cap, bool atLeast) {
    const std::string sizeWords =
        atLeast ? "over " + BoundedFile::sizeText(size) : BoundedFile::sizeText(size);
    return failure(BoundedFile::Outcome::TooLarge, path.string() + " is " + sizeWords + ", more than the " +
                                                       BoundedFile::sizeText(cap) +
                                                       " a file of its kind may be");
}

// Opens the file when it is an ordinary one within the cap; the descriptor is -1 otherwise and the
// result says why. A pipe is never opened (an open of one for reading waits for a writer).
BoundedFile::Result open(const fs::path& path, std::uintmax_t maxBytes, int& fd, struct stat& info) {
    fd = -1;
    if (::stat(path.c_str(), &info) != 0) {
        // errno is copied at once, since building the message may change it.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            return failure(BoundedFile::Outcome::Missing, path.string() + " is missing");
        }
        return failedRead(path, "read", err);
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(BoundedFile::Outcome::NotAFile,
                       path.string() + " is " + kindOf(info.st_mode) + ", not an ordinary file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge(path, static_cast<std::uintmax_t>(info.st_size), maxBytes, false);
    }
    // O_NONBLOCK: should the path have become a pipe since, the open does not wait.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            return failure(BoundedFile::Outcome::Missing, path.string() + " is missing");
        }
        return failedRead(path, "opened", err);
    }
    // The path may have been replaced between stat and open, so the type is checked again on the
    // descriptor itself. This also refreshes info, whose size read uses to reserve memory.
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        // Resetting to -1 after the close keeps the caller's Descriptor from closing the number a
        // second time.
        fd = -1;
        return failedRead(path, "read", err);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return failure(BoundedFile::Outcome::NotAFile,
                       path.string() + " is " + kindOf(info.st_mode) + ", not an ordinary file");
    }
    BoundedFile::Result ok;
    ok.outcome = BoundedFile::Outcome::Read;
    return ok;
}

} // namespace

BoundedFile::Result BoundedFile::read(const fs::path& path, std::uintmax_t maxBytes) {
    int raw = -1;
    struct stat info {};
    Result r = open(path, maxBytes, raw, info);
    if (!r.ok()) {
        return r;
    }
    Descriptor fd(raw);
    try {
        r.bytes.reserve(static_cast<std::size_t>(info.st_size));
        // Read one chunk past what the size said, to see a file that grew past the cap meanwhile.
        for (;;) {
            const std::size_t have = r.bytes.size();
            // The string is grown first so that ::read can write straight into it, then cut back
            // to what arrived. A file of 100000 bytes takes reads of 65536 and 34464 and a last
            // one of 0, which marks the end.
            r.bytes.resize(have + kChunk);
            ssize_t n = ::read(fd.get(), r.bytes.data() + have, kChunk);
            if (n < 0) {
                const int err = errno;
                // Drops the unfilled chunk, so a retry after EINTR starts again from the same
                // length.
                r.bytes.resize(have);
                if (err == EINTR) {
                    continue;
                }
                return failedRead(path, "read", err);
            }
            r.bytes.resize(have + static_cast<std::size_t>(n));
            if (n == 0) {
                return r;
            }
            // Tested after each read, so the contents pass the cap by at most one chunk before the
            // read is given up. A file of exactly maxBytes passes.
            if (r.bytes.size() > maxBytes) {
                return tooLarge(path, r.bytes.size(), maxBytes, true);
            }
        }
    } catch (const std::bad_alloc&) {
        return failedRead(path, "read", ENOMEM);
    } catch (const std::length_error&) {
        return failedRead(path, "read", ENOMEM);
    }
}

BoundedFile::Result BoundedFile::check(const fs::path& path, std::uintmax_t maxBytes) {
    int raw = -1;
    struct stat info {};
    Result r = open(path, maxBytes, raw, info);
    // Closes the descriptor on return; only the outcome of opening was wanted.
    Descriptor fd(raw);
    return r;
}

// Exact multiples use the larger unit; other values switch to it only from 10 units up, rounded
// down. So 1572864 gives "1536 KiB", 10241 gives "10 KiB" and 1500 stays "1500 bytes".
std::string BoundedFile::sizeText(std::uintmax_t bytes) {
    if (bytes >= MIB && bytes % MIB == 0) {
        return std::to_string(bytes / MIB) + " MiB";
    }
    if (bytes >= 10 * MIB) {
        return std::to_string(bytes / MIB) + " MiB";
    }
    if (bytes >= KIB && bytes % KIB == 0) {
        return std::to_string(bytes / KIB) + " KiB";
    }
    if (bytes >= 10 * KIB) {
        return std::to_string(bytes / KIB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

} // namespace platform
