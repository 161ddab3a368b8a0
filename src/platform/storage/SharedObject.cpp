#include "platform/storage/SharedObject.hpp"

#include "platform/storage/Storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) {
    return std::strerror(err);
}

// Closes a descriptor on every path out of a scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    int get() const noexcept { return _fd; }
    bool valid() const noexcept { return _fd >= 0; }
    // Closes now and reports close's own error, which can be the first sign of a failed write.
    int close() noexcept {
        int rc = ::close(_fd);
        _fd = -1;
        return rc;
    }

private:
    int _fd;
};

// Makes a rename or unlink inside folder durable. Some file systems can't sync a folder (EINVAL);
// nothing more can be done there.
std::string syncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return "could not open the folder " + folder.string() + ": " + errnoText(errno);
    }
    if (::fsync(dir.get()) != 0 && errno != EINVAL) {
        return "could not sync the folder " + folder.string() + ": " + errnoText(errno);
    }
    return {};
}

std::string writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errnoText(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

enum class ReadResult { Read, Missing, Failed };

// Reads a whole regular file. Anything else at the path (a folder, a pipe) counts as unreadable.
ReadResult readFile(const fs::path& path, std::string& out, std::string& why) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        // ENOTDIR: a part of the folder path is a file, so there is no store file either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadResult::Missing;
        }
        why = errnoText(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        why = errnoText(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        return ReadResult::Failed;
    }
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            why = errnoText(errno);
            return ReadResult::Failed;
        }
        if (n == 0) {
            return ReadResult::Read;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& id) {
    std::string fileName = Storage::fileNameFor(id); // validates the id before anything is registered
    std::shared_ptr<SharedObject>& entry = Storage::registryEntry(id);
    if (!entry) {
        entry = std::make_shared<SharedObject>(Key{}, id, Storage::root() / fileName);
        entry->load();
    }
    return entry;
}

SharedObject::SharedObject(Key, std::string id, fs::path path)
    : _id(std::move(id)), _path(std::move(path)), _data(Value::object()) {}

void SharedObject::load() {
    // A scratch file left beside the store is a flush that never finished: the store file (if any)
    // is still the last complete one.
    std::error_code ignored;
    fs::remove(tempPath(), ignored);

    std::string text;
    std::string why;
    switch (readFile(_path, text, why)) {
    case ReadResult::Missing:
        return;
    case ReadResult::Failed:
        setAside(why);
        return;
    case ReadResult::Read:
        break;
    }
    try {
        Value loaded = Value::parse(text);
        if (!loaded.isObject()) {
            setAside("it holds a " + loaded.typeName() + ", not an Object");
            return;
        }
        _data = loaded;
    } catch (const std::exception& e) {
        setAside(e.what());
    }
}

void SharedObject::setAside(const std::string& why) {
    std::string stem = _path.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    fs::path target = stem;
    std::error_code ec;
    // rename() would replace an older set-aside file of the same second; keep every one.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) {
        target = stem + "-" + std::to_string(n);
    }
    if (::rename(_path.c_str(), target.c_str()) != 0) {
        int err = errno;
        _blocked = "the file " + _path.string() + " could not be read (" + why + ") nor moved aside (" +
                   errnoText(err) + "); it is not written over";
        Storage::report(_id, _blocked + ", and the store opens empty");
        return;
    }
    syncFolder(_path.parent_path());
    Storage::report(_id, "the file " + _path.string() + " could not be read (" + why + "); it was moved to " +
                             target.string() + " and the store opens empty");
}

fs::path SharedObject::tempPath() const {
    // The same name as Storage::tempPathFor, taken from the file this store opened.
    return _path.parent_path() / ("." + _path.filename().string() + ".tmp");
}

FlushStatus SharedObject::flush() {
    if (!_blocked.empty()) {
        return FlushStatus::failure(_blocked);
    }
    std::string text;
    try {
        text = _data.dump();
    } catch (const std::exception& e) {
        return FlushStatus::failure("the values of \"" + _id + "\" can't be saved: " + e.what());
    }
    text += '\n';

    const fs::path folder = _path.parent_path();
    const fs::path temp = tempPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return FlushStatus::failure("could not create the folder " + folder.string() + ": " + ec.message());
    }

    auto fail = [&](const std::string& why) {
        ::unlink(temp.c_str());
        return FlushStatus::failure(why);
    };
    {
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.valid()) {
            // Don't unlink: whatever is at the scratch path is not ours.
            return FlushStatus::failure("could not write " + temp.string() + ": " + errnoText(errno));
        }
        if (std::string err = writeAll(fd.get(), text); !err.empty()) {
            return fail("could not write " + temp.string() + ": " + err);
        }
        if (::fsync(fd.get()) != 0) {
            return fail("could not sync " + temp.string() + ": " + errnoText(errno));
        }
        if (fd.close() != 0) {
            return fail("could not write " + temp.string() + ": " + errnoText(errno));
        }
    }
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        return fail("could not replace " + _path.string() + ": " + errnoText(errno));
    }
    if (std::string err = syncFolder(folder); !err.empty()) {
        return FlushStatus::failure(err);
    }
    return FlushStatus::success();
}

FlushStatus SharedObject::clear() {
    _data.clear();
    const fs::path folder = _path.parent_path();
    ::unlink(tempPath().c_str());
    if (::unlink(_path.c_str()) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            _blocked.clear();
            return FlushStatus::success();
        }
        return FlushStatus::failure("could not delete " + _path.string() + ": " + errnoText(errno));
    }
    _blocked.clear();
    if (std::string err = syncFolder(folder); !err.empty()) {
        return FlushStatus::failure(err);
    }
    return FlushStatus::success();
}

} // namespace platform
