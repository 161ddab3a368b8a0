#include "veske/userdata/AUserData.hpp"

#include "platform/error/Error.hpp"
#include "veske/userdata/StoreCommit.hpp"

namespace veske {

namespace {

constexpr const char* kUsers = "users";
constexpr const char* kSelectedUser = "selectedUser";
constexpr const char* kInitialized = "initialized";

} // namespace

AUserData::AUserData(const std::string& gameID, const std::string& userID)
    : _gameID(gameID.empty() ? DEFAULT_GAME_ID : gameID),
      _currentUserID(userID.empty() ? DEFAULT_USER_ID : userID) {
    // Before any store is read: a commit cut short decides what the stores hold.
    StoreCommit::recover(journalID());
    _gameData = std::make_unique<baseutils::DataStorage>(_gameID);
    if (!_gameData->has(kUsers) || !_gameData->get(kUsers).isArray()) {
        _gameData->typeVerification = false;
        _gameData->set(kUsers, platform::Value::array());
        _gameData->typeVerification = true;
    }
    _gameData->set(kSelectedUser, _currentUserID);
    if (_gameData->get(kUsers).indexOf(platform::Value(_currentUserID)) < 0) {
        createNewUser(_currentUserID);
    } else {
        loadUser(_currentUserID);
    }
}

int AUserData::numUsers(const std::string& gameID) {
    baseutils::DataStorage store(gameID.empty() ? DEFAULT_GAME_ID : gameID);
    if (!store.has(kUsers)) {
        return 0;
    }
    return static_cast<int>(store.get(kUsers).size());
}

void AUserData::openUserStores(const std::string& userID) {
    std::string prefix = _gameID + "." + userID + ".";
    _achievementData = std::make_unique<baseutils::DataStorage>(prefix + "_achData");
    _graphicSettingsData = std::make_unique<baseutils::DataStorage>(prefix + "_grsData");
    _graphicSettingsData->addDefaultValue("_preset", "high");
}

void AUserData::createNewUser(const std::string& userID) {
    openUserStores(userID);
    _gameData->get(kUsers).push(userID);
    _gameData->typeVerification = false;
    _gameData->set(userID, platform::Value::object({{kInitialized, false}}));
    _gameData->typeVerification = true;
}

void AUserData::loadUser(const std::string& userID) {
    openUserStores(userID);
}

bool AUserData::isUserInitialized(const std::string& userID) {
    std::optional<platform::Value> entry = _gameData->storedValue(userID);
    if (!entry || !entry->isObject()) {
        _gameData->typeVerification = false;
        _gameData->set(userID, platform::Value::object({{kInitialized, false}}));
        _gameData->typeVerification = true;
        return false;
    }
    return entry->get(kInitialized).asBool(false);
}

void AUserData::setUserInitialized(const std::string& userID, bool value) {
    std::optional<platform::Value> entry = _gameData->storedValue(userID);
    if (!entry || !entry->isObject()) {
        return;
    }
    entry->set(kInitialized, value);
    _gameData->flushData();
}

std::vector<baseutils::DataStorage*> AUserData::dataStorages() {
    return {_gameData.get(), _achievementData.get(), _graphicSettingsData.get()};
}

void AUserData::flushData() {
    std::vector<std::string> ids;
    for (baseutils::DataStorage* store : dataStorages()) {
        if (store != nullptr) {
            ids.push_back(store->ID());
        }
    }
    platform::FlushStatus status = StoreCommit::commit(journalID(), ids);
    if (!status) {
        throw platform::IOError("[AUserData] the saved data could not be written: " + status.error);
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
        if (v.isString()) {
            ids.push_back(v.asString());
        }
    }
    return ids;
}

std::string AUserData::selectedUser() {
    std::optional<platform::Value> v = _gameData->storedValue(kSelectedUser);
    return (v && v->isString()) ? v->asString() : std::string();
}

} // namespace veske
