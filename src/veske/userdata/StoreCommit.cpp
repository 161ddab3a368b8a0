#include "veske/userdata/StoreCommit.hpp"

#include "platform/file/BoundedFile.hpp"
#include "platform/storage/SharedObject.hpp"
#include "platform/storage/Storage.hpp"

#include <exception>

namespace veske {

namespace {

constexpr const char* kStores = "stores";

// Makes the store's values those of the snapshot, in place, so every holder of the store sees them.
void replaceValues(const platform::Value& target, const platform::Value& snapshot) {
    platform::Value live = target;
    live.clear();
    for (auto& [key, value] : snapshot.entries()) {
        live.set(key, value);
    }
}

// Whether the store's file already holds exactly its values, so flushing it would change nothing. Any
// doubt (no file, another layout, unreadable) counts as a change.
bool unchangedOnDevice(platform::SharedObject& store) {
    platform::BoundedFile::Result onDevice =
        platform::BoundedFile::read(store.path(), platform::SharedObject::MAX_FILE_BYTES);
    if (!onDevice.ok()) {
        return false;
    }
    try {
        return onDevice.bytes == store.data().dump() + "\n";
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

platform::FlushStatus StoreCommit::commit(const std::string& journalID,
                                          const std::vector<std::string>& storeIDs) {
    std::vector<std::shared_ptr<platform::SharedObject>> changed;
    std::string leftOut;
    for (const std::string& id : storeIDs) {
        std::shared_ptr<platform::SharedObject> store = platform::SharedObject::getLocal(id);
        // A store whose file could not be read holds only defaults: it is left out, so that neither
        // this commit nor a replay of its journal writes over the file. The commit says so.
        if (store->readFailedAtStart()) {
            if (leftOut.empty()) {
                leftOut = "the store \"" + id + "\" could not be saved: " + store->flush().error;
            }
            continue;
        }
        if (!unchangedOnDevice(*store)) {
            changed.push_back(store);
        }
    }
    std::shared_ptr<platform::SharedObject> journal = platform::SharedObject::getLocal(journalID);
    // A journal left by a commit that failed must be replaced, or a restart would replay it.
    const bool journalPending = journal->data().size() > 0;
    auto withLeftOut = [&](platform::FlushStatus status) {
        return status && !leftOut.empty() ? platform::FlushStatus::failure(leftOut) : status;
    };
    if (changed.empty() && !journalPending) {
        return withLeftOut(platform::FlushStatus::success());
    }
    if (changed.size() == 1 && !journalPending) {
        // One store's own flush is already all or nothing.
        return withLeftOut(changed.front()->flush());
    }
    platform::Value stores = platform::Value::object();
    for (const auto& store : changed) {
        stores.set(store->id(), store->data().clone());
    }
    platform::Value journalData = journal->data();
    journalData.clear();
    journalData.set(kStores, stores);
    if (platform::FlushStatus status = journal->flush(); !status) {
        // Nothing of this commit reached the device.
        journalData.clear();
        return status;
    }
    for (const auto& store : changed) {
        if (platform::FlushStatus status = store->flush(); !status) {
            return platform::FlushStatus::failure("the store \"" + store->id() +
                                                  "\" could not be saved: " + status.error);
        }
    }
    return withLeftOut(journal->clear());
}

bool StoreCommit::recover(const std::string& journalID, const StoreFilter& commits) {
    std::shared_ptr<platform::SharedObject> journal = platform::SharedObject::getLocal(journalID);
    if (journal->data().size() == 0) {
        return false;
    }
    if (journal->valuesLeftOut()) {
        // A journal is replayed whole or not at all: with a value left out it would write a store
        // that lacks it.
        journal->reportDamaged("the commit journal holds a malformed value; it is ignored");
        journal->clear();
        return false;
    }
    // A journal is written whole by commit(); one that names no store, or an id that can't be a store,
    // or holds anything but values, was not: it is kept aside and ignored, and the stores keep the
    // state before it.
    platform::Value stores = journal->data().get(kStores);
    std::string damage;
    if (!stores.isObject()) {
        damage = "it holds no stores";
    } else {
        for (auto& [id, snapshot] : stores.entries()) {
            if (id.empty() || id == journalID || (commits && !commits(id))) {
                damage = "it names the store \"" + id + "\"";
            } else if (!snapshot.isObject()) {
                damage = "it holds a value of type " + snapshot.typeName() + " for the store \"" + id + "\"";
            }
            if (!damage.empty()) {
                break;
            }
        }
    }
    if (!damage.empty()) {
        journal->reportDamaged("the commit journal is not usable (" + damage + "); it is ignored");
        journal->clear();
        return false;
    }
    bool complete = true;
    for (auto& [id, snapshot] : stores.entries()) {
        std::shared_ptr<platform::SharedObject> store = platform::SharedObject::getLocal(id);
        replaceValues(store->data(), snapshot);
        if (platform::FlushStatus status = store->flush(); !status) {
            platform::Storage::report(id, "could not complete the interrupted save: " + status.error);
            complete = false;
        }
    }
    if (complete) {
        journal->clear();
    }
    return true;
}

} // namespace veske
