#pragma once

#include "platform/storage/FlushStatus.hpp"
#include "platform/value/Value.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// A named local store: a live Object of values, saved as JSON in Storage::root() on flush().
//
// getLocal gives one object per id per run, so everyone who opens an id shares its values. Nothing
// reaches the device but by flush() and clear(). A store file that was read whole and is damaged (not
// JSON, not an Object, not an ordinary file, over MAX_FILE_BYTES) is moved aside as
// "<file>.corrupt-<unix time>", reported, and the store opens empty; a malformed value inside it costs
// only that value (reportDamaged). A read that fails (too few file handles, no permission, an I/O
// error, no memory) is no damage: it is reported, the store opens empty for this run and refuses to
// write over or delete the file, so the next start reads it again.
class SharedObject {
    struct Key {
        explicit Key() = default;
    };

public:
    // Throws ArgumentError for an empty id.
    static std::shared_ptr<SharedObject> getLocal(const std::string& id);

    SharedObject(Key, std::string id, std::filesystem::path path);
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    const std::string& id() const noexcept { return _id; }
    const std::filesystem::path& path() const noexcept { return _path; }

    // The live values: always an Object, shared by reference, so changes made through the returned
    // handle are the store's.
    Value data() const noexcept { return _data; }

    // Writes the values atomically (scratch file, fsync, rename, fsync of the folder). On failure the
    // old file is untouched, the values stay in memory and the status says why.
    FlushStatus flush();
    // Empties the values in place and deletes the saved file.
    FlushStatus clear();
    // True while the last flush or clear failed, or damage was reported since: the values are only in
    // memory.
    bool unsaved() const noexcept { return _unsaved; }
    // True when the file could not be read at the start of the run (not damage): every flush and clear
    // of this run fails and the file stays as it is.
    bool readFailedAtStart() const noexcept { return !_readFailure.empty(); }
    // True when the file was read with malformed values left out (each reported as damage).
    bool valuesLeftOut() const noexcept { return _valuesLeftOut; }

    // The largest store file read or written: stores hold a few KiB, so anything near this is no file
    // of this game.
    static constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    // Tells that values read from the file are damaged in a way only their reader sees (a value of the
    // wrong type, a number out of range) and are about to be reset. The file is first copied as it is to
    // "<file>.corrupt-<unix time>" (once per run: the first copy is the file as it was read), and the
    // report says what and where the copy is. When the copy can't be made, flush() refuses to write
    // over the file until a later flush manages to make it. The store counts as unsaved.
    void reportDamaged(const std::string& what);

private:
    void load();
    void setAside(const std::string& why);
    void readFailed(const std::string& why);
    std::string readFailureText() const;
    bool moveAside(const std::string& why);
    FlushStatus write();
    FlushStatus remove();
    std::string copyAside(std::filesystem::path& target);
    std::filesystem::path asidePath() const;
    std::filesystem::path tempPath() const;

    std::string _id;
    std::filesystem::path _path;
    Value _data;
    // Set when an unreadable file could not be moved aside: flushing would destroy it. The reason it
    // was unreadable stays for the next flush, which tries to move it aside again.
    std::string _blocked;
    std::string _unreadableWhy;
    // Why the file could not be read at the start of the run; empty when it could.
    std::string _readFailure;
    // What a damage report said while its copy could not be made yet; the copy comes first.
    std::string _copyPending;
    bool _damageCopied = false;
    bool _valuesLeftOut = false;
    bool _unsaved = false;
};

} // namespace platform
