/*
 * Opens a game's saved stores, repairs values of the wrong kind, and saves the stores together
 * through StoreCommit. The constructor first completes an interrupted commit, then opens the game
 * store and finally the stores of the current user. Changes stay in memory until flushData(),
 * except for setUserInitialized(), which saves the game store itself. The journal written by a
 * commit and the check made at the next start both rest on the store ids built here.
 */
#include "veske/userdata/AUserData.hpp"

#include "platform/error/Error.hpp"
#include "platform/storage/SharedObject.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/events/GraphicSettings.hpp"
#include "veske/userdata/StoreCommit.hpp"

#include <algorithm>

namespace veske {

namespace {

constexpr const char* kUsers = "users";
constexpr const char* kSelectedUser = "selectedUser";
constexpr const char* kInitialized = "initialized";

} // namespace

// The three members set in the initializer list must be ready before recovery, because journalID()
// and commitsStore() read them.
AUserData::AUserData(const std::string& gameID, const std::string& userID,
                     std::vector<std::string> companionStoreIDs)
    : _gameID(gameID.empty() ? DEFAULT_GAME_ID : gameID),
      _currentUserID(userID.empty() ? DEFAULT_USER_ID : userID),
      _companionStoreIDs(std::move(companionStoreIDs)) {
    // Before any store is read: a commit cut short decides what the stores hold.
    StoreCommit::recover(journalID(), [this](const std::string& id) { return commitsStore(id); });
    _gameData = std::make_unique<baseutils::DataStorage>(_gameID);
    // These checks come before the code below reads the list as an array and the entry as an
    // object.
    resetWrongType(kUsers, platform::ValueKind::Array, "a list");
    resetWrongType(kSelectedUser, platform::ValueKind::String, "a String");
    resetWrongType(_currentUserID, platform::ValueKind::Object, "an Object");
    if (std::optional<platform::Value> entry = _gameData->storedValue(_currentUserID);
        entry && entry->isObject() && !entry->get(kInitialized).isUndefined() &&
        !entry->get(kInitialized).isBool()) {
        // The first start runs again, which keeps saved statistics.
        _gameData->reportDamaged("the saved \"" + _currentUserID + "\" holds an \"initialized\" of type " +
                                 entry->get(kInitialized).typeName() + "; it counts as false");
        // Relies on the returned Value sharing its object with the store, so the change reaches
        // the saved entry without a set().
        entry->set(kInitialized, false);
    }
    if (!_gameData->has(kUsers)) {
        _gameData->typeVerification = false;
        _gameData->set(kUsers, platform::Value::array());
        _gameData->typeVerification = true;
    }
    _gameData->set(kSelectedUser, _currentUserID);
    // A new store has an empty list, so indexOf gives -1 and the user is created. Although both
    // methods are virtual, a call from this constructor runs the versions of this class, never a
    // subclass's override.
    if (_gameData->get(kUsers).indexOf(platform::Value(_currentUserID)) < 0) {
        createNewUser(_currentUserID);
    } else {
        loadUser(_currentUserID);
    }
}

void AUserData::resetWrongType(const std::string& name, platform::ValueKind kind, const char* wanted) {
    std::optional<platform::Value> v = _gameData->storedValue(name);
    // A missing or empty value passes, as it is no damage and gets filled in later.
    if (v && !v->isNone() && v->kind() != kind) {
        _gameData->resetDamaged(name, "is of type " + v->typeName() + ", not " + wanted);
    }
}

bool AUserData::commitsStore(const std::string& storeID) const {
    // The journal id starts with the game id and a dot, so the prefix test below would accept it;
    // a commit must not write its own journal as a store.
    if (storeID == journalID()) {
        return false;
    }
    // For the game "defGame" this accepts "defGame.defUser._achData" but not "defGame2", because
    // the prefix includes the dot.
    return storeID == _gameID || storeID.rfind(_gameID + ".", 0) == 0 || storeID == _currentUserID ||
           std::find(_companionStoreIDs.begin(), _companionStoreIDs.end(), storeID) !=
               _companionStoreIDs.end();
}

// Reads through a temporary store, so it needs no AUserData object and neither runs recovery nor
// creates the list.
int AUserData::numUsers(const std::string& gameID) {
    baseutils::DataStorage store(gameID.empty() ? DEFAULT_GAME_ID : gameID);
    if (!store.has(kUsers) || !store.get(kUsers).isArray()) {
        return 0;
    }
    return static_cast<int>(store.get(kUsers).size());
}

void AUserData::openUserStores(const std::string& userID) {
    // Gives ids such as "defGame.defUser._achData", which commitsStore() accepts by their prefix.
    std::string prefix = _gameID + "." + userID + ".";
    _achievementData = std::make_unique<baseutils::DataStorage>(prefix + "_achData");
    _graphicSettingsData = std::make_unique<baseutils::DataStorage>(prefix + "_grsData");
    _graphicSettingsData->addDefaultValue(GraphicSettings::GRAPHIC_PRESET_PROP, GraphicSettings::HIGH);
    // Only a text that names no known preset is reset here; with the default registered above,
    // HIGH is there to fall back on.
    if (std::optional<platform::Value> preset =
            _graphicSettingsData->storedValue(GraphicSettings::GRAPHIC_PRESET_PROP);
        preset && preset->isString() && !GraphicSettings::isPreset(preset->asString())) {
        _graphicSettingsData->resetDamaged(GraphicSettings::GRAPHIC_PRESET_PROP,
                                           "\"" + preset->asString() + "\" is no graphics preset");
    }
}

void AUserData::createNewUser(const std::string& userID) {
    openUserStores(userID);
    // Pushes into the list held by the store. The constructor calls this only for an id the list
    // lacks, which keeps the ids free of duplicates.
    _gameData->get(kUsers).push(userID);
    // An entry that outlived a damaged user list keeps its mark.
    if (std::optional<platform::Value> entry = _gameData->storedValue(userID); entry && entry->isObject()) {
        return;
    }
    _gameData->typeVerification = false;
    _gameData->set(userID, platform::Value::object({{kInitialized, false}}));
    _gameData->typeVerification = true;
}

void AUserData::loadUser(const std::string& userID) {
    openUserStores(userID);
}

bool AUserData::isUserInitialized(const std::string& userID) {
    std::optional<platform::Value> entry = _gameData->storedValue(userID);
    // Also replaces an entry that is not an object, so setUserInitialized() works for this user
    // afterwards.
    if (!entry || !entry->isObject()) {
        _gameData->typeVerification = false;
        _gameData->set(userID, platform::Value::object({{kInitialized, false}}));
        _gameData->typeVerification = true;
        return false;
    }
    // An entry without the mark counts as not initialized.
    return entry->get(kInitialized).asBool(false);
}

void AUserData::setUserInitialized(const std::string& userID, bool value) {
    std::optional<platform::Value> entry = _gameData->storedValue(userID);
    if (!entry || !entry->isObject()) {
        return;
    }
    // Changes the object shared with the store, which is why save() follows without a set().
    entry->set(kInitialized, value);
    _gameData->save();
}

// The pointers stay owned by this object, and the per-user ones are null until openUserStores()
// has run, so callers test each one.
std::vector<baseutils::DataStorage*> AUserData::dataStorages() {
    return {_gameData.get(), _achievementData.get(), _graphicSettingsData.get()};
}

// An id that isn't the game's own must also go to the constructor at the next start: recovery runs
// there before this method can be called, and it ignores a journal that names an unknown store.
void AUserData::commitAlongWith(const std::string& storeID) {
    if (std::find(_companionStoreIDs.begin(), _companionStoreIDs.end(), storeID) ==
        _companionStoreIDs.end()) {
        _companionStoreIDs.push_back(storeID);
    }
}

void AUserData::flushData() {
    std::vector<std::string> ids;
    for (baseutils::DataStorage* store : dataStorages()) {
        if (store != nullptr) {
            ids.push_back(store->ID());
        }
    }
    // Companions join after the exposed stores, and a store that is both is listed once, so the
    // commit doesn't carry it twice.
    for (const std::string& id : _companionStoreIDs) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    const std::string what = "the saved data of \"" + _gameID + "\"";
    platform::FlushStatus status = StoreCommit::commit(journalID(), ids);
    // A status that tests true means success, so this also clears the flag left by an earlier
    // failed flush.
    _unsaved = !status;
    if (status) {
        platform::Storage::noteSaved(what);
    } else {
        platform::Storage::reportSaveFailure(what, status.error);
    }
    // Whatever other store failed to save earlier goes now too, each on its own, so that a store that
    // can't be written never holds back the user's data.
    for (const std::string& id : platform::Storage::unsavedStoreIDs()) {
        // The stores of the commit have had their attempt and their report above; the journal is
        // StoreCommit's to write.
        if (id == journalID() || std::find(ids.begin(), ids.end(), id) != ids.end()) {
            continue;
        }
        const std::string store = "the store \"" + id + "\"";
        if (platform::FlushStatus s = platform::SharedObject::getLocal(id)->flush(); s) {
            platform::Storage::noteSaved(store);
        } else {
            // Only ever set in this loop, so a failed commit still shows in unsaved() even when
            // each of these stores is written.
            _unsaved = true;
            platform::Storage::reportSaveFailure(store, s.error);
        }
    }
}

void AUserData::clearData() {
    for (baseutils::DataStorage* store : dataStorages()) {
        if (store != nullptr) {
            store->clearData();
        }
    }
}

std::vector<std::string> AUserData::users() {
    std::vector<std::string> ids;
    for (const platform::Value& v : _gameData->get(kUsers).items()) {
        // Entries that are not texts are skipped, so the result can be shorter than the count from
        // numUsers().
        if (v.isString()) {
            ids.push_back(v.asString());
        }
    }
    return ids;
}

std::string AUserData::selectedUser() {
    std::optional<platform::Value> v = _gameData->storedValue(kSelectedUser);
    // A value of another kind is treated like a missing one.
    return (v && v->isString()) ? v->asString() : std::string();
}

} // namespace veske
