/*
 * Loads a store's values from its JSON file, keeps that file when it is damaged or can't be read,
 * and replaces or deletes it on request. What load() or a later reader finds wrong is held in
 * _readFailure, _unreadableWhy and _copyPending. write() checks them in that order before it
 * touches the file: the first refuses the write, the other two ask for a move or a copy first.
 * flush() and clear() then turn the outcome of write() and remove() into _unsaved.
 */
#include "platform/storage/SharedObject.hpp"

#include "platform/file/BoundedFile.hpp"
#include "platform/storage/Storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>
#include <stdexcept>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Copied into a string at once, since a later strerror call may reuse the buffer it returns.
std::string errnoText(int err) {
    return std::strerror(err);
}

// Closes a descriptor on every path out of a scope.
class FileDescriptor {
public:
    // Takes over the descriptor, and also accepts the -1 of a failed open, which valid() then
    // tells apart.
    explicit FileDescriptor(int fd) noexcept : _fd(fd) {}
    // Two owners would close the same number twice, and the second close could hit a file opened
    // in between.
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
        // Given up even when close fails, so that the destructor doesn't close the number a second
        // time.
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

// Returns an empty string on success, else the reason. A write may take only part of the text: if
// 4096 of 10000 bytes go out, done becomes 4096 and the next round offers the remaining 5904.
std::string writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal came before anything was written; done is unchanged, so the same bytes are
            // offered again.
            if (errno == EINTR) {
                continue;
            }
            return errnoText(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

} // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& id) {
    std::string fileName = Storage::fileNameFor(id); // validates the id before anything is registered
    // A reference to the registry's own slot, so the assignment below is what registers the store.
    std::shared_ptr<SharedObject>& entry = Storage::registryEntry(id);
    if (!entry) {
        // Registered before load() runs: a reporter called during the load that opens the same id
        // gets this object instead of starting a second load.
        entry = std::make_shared<SharedObject>(Key{}, id, Storage::root() / fileName);
        entry->load();
    }
    return entry;
}

// Key is private and its constructor explicit, so outside code can neither name it nor pass {} for
// it, while make_shared can still call this public constructor. The file isn't read here; getLocal
// calls load() next.
SharedObject::SharedObject(Key, std::string id, fs::path path)
    : _id(std::move(id)), _path(std::move(path)), _data(Value::object()) {}

// Sorts the outcome of the read into three: no file leaves the empty Object, a failed read goes to
// readFailed() and leaves the file alone, and damage goes to setAside(). Only a parsed Object
// replaces _data.
void SharedObject::load() {
    // A scratch file left beside the store is a flush that never finished: the store file (if any)
    // is still the last complete one.
    std::error_code ignored;
    fs::remove(tempPath(), ignored);

    BoundedFile::Result read = BoundedFile::read(_path, MAX_FILE_BYTES);
    switch (read.outcome) {
    case BoundedFile::Outcome::Missing:
        return;
    case BoundedFile::Outcome::Failed:
        readFailed(read.error);
        return;
    case BoundedFile::Outcome::NotAFile:
    case BoundedFile::Outcome::TooLarge:
        // Never a file this game wrote: damage, kept aside whole.
        setAside(read.error);
        return;
    case BoundedFile::Outcome::Read:
        break;
    }
    std::vector<std::string> malformed;
    try {
        Value loaded = Value::parse(read.bytes, malformed);
        if (!loaded.isObject()) {
            // An undefined result with an entry in malformed means the whole text was one bad
            // value, so that entry is the better reason; otherwise the type found is named.
            setAside(loaded.isUndefined() && !malformed.empty()
                         ? "it is one malformed value (" + malformed.front() + ")"
                         : "it holds a " + loaded.typeName() + ", not an Object");
            return;
        }
        // This swaps the Object instead of filling it, so it has to happen before anyone holds a
        // handle from data(): such a handle would stay on the old Object.
        _data = loaded;
    } catch (const std::bad_alloc&) {
        readFailed(_path.string() + " could not be read (out of memory while reading its values)");
        return;
    } catch (const std::length_error&) {
        readFailed(_path.string() + " could not be read (out of memory while reading its values)");
        return;
    } catch (const std::exception& e) {
        // The two memory errors derive from std::exception and must be caught before it, or a
        // shortage of memory would move a whole file aside as damage.
        setAside(e.what());
        return;
    }
    // A value that is malformed costs only itself; the rest of the store loads.
    _valuesLeftOut = !malformed.empty();
    // _data already holds the good values here. The first call copies the file aside; the later
    // ones find that done, or still pending, and only report.
    for (const std::string& what : malformed) {
        reportDamaged("the saved value at " + what + "; it is left out");
    }
}

void SharedObject::readFailed(const std::string& why) {
    // The file may be whole: nothing here may take it for damage, move it or write over it. The game
    // runs on the defaults in memory and the next start reads the file again.
    _readFailure = why;
    // write() and remove() both refuse while _readFailure is set, and nothing in this class clears
    // it, so the store stays unsaved for the life of this object.
    _unsaved = true;
    Storage::report(_id, why + "; the store opens with its defaults for this run and its file is not "
                               "written over, so the next start reads it again");
}

// Picks a free name beside the store file. For a.json at second 1700000000 it tries
// a.json.corrupt-1700000000, then the same with -1, -2 and so on. symlink_status doesn't follow
// links, so a dangling link counts as taken too.
fs::path SharedObject::asidePath() const {
    std::string stem = _path.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    fs::path target = stem;
    std::error_code ec;
    // Never replace an older set-aside file of the same second; keep every one.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) {
        target = stem + "-" + std::to_string(n);
    }
    return target;
}

void SharedObject::setAside(const std::string& why) {
    // Set before the move is tried: if the move fails, the reason is still there for write() to
    // try again with.
    _unreadableWhy = why;
    moveAside(why);
}

// Returns true once the file is out of the way. On failure _blocked holds the full message, which
// write() returns as its status.
bool SharedObject::moveAside(const std::string& why) {
    fs::path target = asidePath();
    std::string err = Storage::writeFault(target);
    if (err.empty() && ::rename(_path.c_str(), target.c_str()) != 0) {
        err = errnoText(errno);
    }
    if (!err.empty()) {
        // Only the first failed move is reported; later flushes try again and pass the new text on
        // through their status.
        const bool first = _blocked.empty();
        _blocked = "the file " + _path.string() + " could not be read (" + why + ") nor moved aside (" + err +
                   "); it is not written over";
        if (first) {
            Storage::report(_id, _blocked + ", and the store opens empty");
        }
        return false;
    }
    _blocked.clear();
    _unreadableWhy.clear();
    syncFolder(_path.parent_path());
    Storage::report(_id, "the file " + _path.string() + " could not be read (" + why + "); it was moved to " +
                             target.string() + " and the store opens empty");
    return true;
}

// Returns an empty string on success, else the reason. With no file to copy it also succeeds, but
// leaves target empty, which callers use to leave the copy out of their message.
std::string SharedObject::copyAside(fs::path& target) {
    BoundedFile::Result read = BoundedFile::read(_path, MAX_FILE_BYTES);
    if (read.outcome == BoundedFile::Outcome::Missing) {
        target.clear();
        return {};
    }
    if (!read.ok()) {
        return read.error;
    }
    const std::string& bytes = read.bytes;
    target = asidePath();
    if (std::string err = Storage::writeFault(target); !err.empty()) {
        return err;
    }
    {
        // O_EXCL makes the open fail if something took the name after asidePath() looked, so an
        // existing copy isn't overwritten.
        FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.valid()) {
            return errnoText(errno);
        }
        std::string err = writeAll(fd.get(), bytes);
        if (err.empty() && ::fsync(fd.get()) != 0) {
            err = errnoText(errno);
        }
        // Closed by hand to see its error; a copy that may be incomplete is removed below and
        // doesn't count as made.
        if (err.empty() && fd.close() != 0) {
            err = errnoText(errno);
        }
        if (!err.empty()) {
            ::unlink(target.c_str());
            return err;
        }
    }
    syncFolder(_path.parent_path());
    return {};
}

void SharedObject::reportDamaged(const std::string& what) {
    // The reader resets the damaged values in memory; the next save anywhere writes the repair.
    _unsaved = true;
    // Either the copy exists or an earlier report is waiting for one. No second copy is tried
    // here; write() makes the pending one.
    if (_damageCopied || !_copyPending.empty()) {
        Storage::report(_id, what);
        return;
    }
    fs::path target;
    if (std::string err = copyAside(target); !err.empty()) {
        _copyPending = what;
        Storage::report(_id, what + "; the file " + _path.string() + " could not be copied aside (" + err +
                                 "), so it is not written over until it can be");
        return;
    }
    // Set even when there was no file to copy: a file that appears later is one this run wrote,
    // not the one that was read.
    _damageCopied = true;
    if (target.empty()) {
        Storage::report(_id, what);
        return;
    }
    Storage::report(_id, what + "; the file as it was is kept as " + target.string());
}

fs::path SharedObject::tempPath() const {
    // The same name as Storage::tempPathFor, taken from the file this store opened.
    return _path.parent_path() / ("." + _path.filename().string() + ".tmp");
}

// Any failure in write(), even that of the last folder sync, leaves the store counted as unsaved.
FlushStatus SharedObject::flush() {
    FlushStatus status = write();
    _unsaved = !status;
    return status;
}

// Nothing is opened for writing until the old file is dealt with, the values are turned into text
// and the size is checked, so a failure in those steps leaves the store file's place untouched by
// new values.
FlushStatus SharedObject::write() {
    if (!_readFailure.empty()) {
        return FlushStatus::failure(readFailureText());
    }
    // What can't be read, or was found damaged, is kept aside before anything is written over it.
    if (!_unreadableWhy.empty() && !moveAside(_unreadableWhy)) {
        return FlushStatus::failure(_blocked);
    }
    if (!_copyPending.empty()) {
        fs::path target;
        if (std::string err = copyAside(target); !err.empty()) {
            return FlushStatus::failure("the damaged file " + _path.string() +
                                        " could not be copied aside (" + err + "); it is not written over");
        }
        _damageCopied = true;
        Storage::report(_id, target.empty()
                                 ? _copyPending
                                 : _copyPending + "; the file as it was is kept as " + target.string());
        _copyPending.clear();
    }
    std::string text;
    try {
        text = _data.dump();
    } catch (const std::exception& e) {
        return FlushStatus::failure("the values of \"" + _id + "\" can't be saved: " + e.what());
    }
    // The newline counts towards the limit: a dump of exactly 4194304 bytes becomes 4194305 and is
    // refused.
    text += '\n';
    if (text.size() > MAX_FILE_BYTES) {
        // A file the next start would refuse to read is never written.
        return FlushStatus::failure(
            "the values of \"" + _id + "\" take " + BoundedFile::sizeText(text.size()) + ", more than the " +
            BoundedFile::sizeText(MAX_FILE_BYTES) + " a store may hold; the file keeps its last values");
    }

    const fs::path folder = _path.parent_path();
    const fs::path temp = tempPath();
    if (std::string err = Storage::writeFault(temp); !err.empty()) {
        return FlushStatus::failure("could not write " + temp.string() + ": " + err);
    }
    if (std::string err = Storage::createFolder(folder); !err.empty()) {
        return FlushStatus::failure("could not create the folder " + folder.string() + ": " + err);
    }

    // The caller builds the reason from errno before this runs, so the unlink can't change what is
    // reported.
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
        // Synced before the rename; otherwise a crash could leave the store's name on a file whose
        // contents never reached the device.
        if (::fsync(fd.get()) != 0) {
            return fail("could not sync " + temp.string() + ": " + errnoText(errno));
        }
        if (fd.close() != 0) {
            return fail("could not write " + temp.string() + ": " + errnoText(errno));
        }
    }
    // Replaces the old file in one step, which needs both names on the same file system;
    // tempPath() keeps the scratch file in the store's folder for that.
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        return fail("could not replace " + _path.string() + ": " + errnoText(errno));
    }
    // The new file is already in place here, but the rename may not outlast a crash, so the flush
    // still reports failure.
    if (std::string err = syncFolder(folder); !err.empty()) {
        return FlushStatus::failure(err);
    }
    return FlushStatus::success();
}

FlushStatus SharedObject::clear() {
    // The values go first and stay gone even if the deletion fails; the same Object is emptied, so
    // handles from data() see it.
    _data.clear();
    FlushStatus status = remove();
    _unsaved = !status;
    return status;
}

std::string SharedObject::readFailureText() const {
    return "the file " + _path.string() + " could not be read at the start (" + _readFailure +
           "); it is not written over until a start reads it";
}

FlushStatus SharedObject::remove() {
    if (!_readFailure.empty()) {
        return FlushStatus::failure(readFailureText());
    }
    const fs::path folder = _path.parent_path();
    if (std::string err = Storage::writeFault(_path); !err.empty()) {
        return FlushStatus::failure("could not delete " + _path.string() + ": " + err);
    }
    ::unlink(tempPath().c_str());
    if (::unlink(_path.c_str()) != 0) {
        // No file, or no folder to hold it, is the result that was wanted, so it counts as
        // success.
        if (errno == ENOENT || errno == ENOTDIR) {
            _blocked.clear();
            _unreadableWhy.clear();
            _copyPending.clear();
            return FlushStatus::success();
        }
        return FlushStatus::failure("could not delete " + _path.string() + ": " + errnoText(errno));
    }
    // Cleared as soon as the file is gone, even if the sync below fails: with _unreadableWhy still
    // set, write() would try to move a file that isn't there and fail.
    _blocked.clear();
    _unreadableWhy.clear();
    _copyPending.clear();
    if (std::string err = syncFolder(folder); !err.empty()) {
        return FlushStatus::failure(err);
    }
    return FlushStatus::success();
}

} // namespace platform
