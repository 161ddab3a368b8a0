#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SharedObject;

// Where the named local stores live, and the registry that makes each id one live store per run.
class Storage {
public:
    // Receives what the stores have to tell and nobody asked for (a damaged file set aside).
    using Reporter = std::function<void(const std::string& storeId, const std::string& message)>;

    // The folder of the store files. An empty path goes back to the default: RINKMASH_DATA_DIR when
    // set, else SDL's pref path for "Rinkmash" (it follows XDG_DATA_HOME). Stores already opened keep
    // the file they opened.
    static void setRoot(std::filesystem::path root);
    static std::filesystem::path root();
    // Creates a folder for saved data with the parents it lacks. The folder itself opens to its
    // owner only (0700): it holds the player's progress and the record of what they bought. A folder
    // that already exists is left as it is. Returns the failure, or "".
    static std::string createFolder(const std::filesystem::path& folder);

    // Forgets every store opened so far, as if the program had started again: the next getLocal
    // reads its file anew. Objects still held elsewhere are detached from the registry.
    static void resetRunRegistry();

    // An empty reporter goes back to the default, which writes to stderr.
    static void setReporter(Reporter reporter);
    static void report(const std::string& storeId, const std::string& message);

    // A stand-in for a device that refuses writes, for tests: consulted before every change a store
    // makes in the folder (scratch file, rename, delete, set-aside copy) with the path it would
    // change; a non-empty text makes that change fail with the text as its reason. Empty: no faults.
    using WriteFault = std::function<std::string(const std::filesystem::path& target)>;
    static void setWriteFault(WriteFault fault);
    // The reason the fault gives for a path; empty when the write may go ahead.
    static std::string writeFault(const std::filesystem::path& target);

    // The ids of the stores of this run whose last flush or clear failed, or that reported damage
    // since: their values are only in memory. Whoever saves next may try them again.
    static std::vector<std::string> unsavedStoreIDs();

    // A save that failed (what: the store or the set of stores, why: the reason). The first failure of
    // a name since it last saved goes to the app's error report (which logs it too); later ones only
    // to the reporter, so a device that stays full does not flood the report.
    static void reportSaveFailure(const std::string& what, const std::string& why);
    // A save of that name succeeded; when it had failed before, the reporter hears it is saved again.
    static void noteSaved(const std::string& what);

    // The file name of a store: the id escaped so that every id names exactly one plain file inside
    // the root and different ids never share one, even on a file system that ignores case. Bytes other
    // than a-z, 0-9, '_', '-' and a non-leading '.' become %XX; a very long id keeps a prefix and a hash.
    // Throws ArgumentError for an empty id.
    static std::string fileNameFor(const std::string& id);
    static std::filesystem::path pathFor(const std::string& id);
    // The scratch file a flush writes before it replaces the store file.
    static std::filesystem::path tempPathFor(const std::string& id);

private:
    friend class SharedObject;
    static std::shared_ptr<SharedObject>& registryEntry(const std::string& id);
};

} // namespace platform
