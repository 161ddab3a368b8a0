#pragma once

#include "baseutils/datastructure/DataStorage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// The engine's base of a game's saved user data: the game store (the user list, the selected user and
// each user's "initialized" mark) and, for the current user, an achievement store and a graphics store.
// flushData() saves every store the object exposes (dataStorages()) as one commit, so a crash never
// leaves some of them saved and others not.
class AUserData {
public:
    static constexpr const char* DEFAULT_GAME_ID = "defGame";
    static constexpr const char* DEFAULT_USER_ID = "defUser";

    // Completes a save that a crash cut short, then opens the game store (creating "users"), selects the
    // user and opens or creates the user's stores. Nothing is flushed. Empty ids take the defaults. A
    // "users", "selectedUser" or user entry of the wrong kind is reported, kept aside and reset.
    // companionStoreIDs: the stores besides the game's own (the game id, ids that start with it and a
    // dot, the user's id) that its commits carry (commitAlongWith); a commit journal naming any other
    // store is damaged and ignored.
    AUserData(const std::string& gameID, const std::string& userID,
              std::vector<std::string> companionStoreIDs = {});
    virtual ~AUserData() = default;
    AUserData(const AUserData&) = delete;
    AUserData& operator=(const AUserData&) = delete;

    // The number of users of a game id; 0 for one never used.
    static int numUsers(const std::string& gameID);

    // The user's "initialized" mark; false for a user without an entry, who then gets an entry
    // {"initialized": false} (not flushed).
    bool isUserInitialized(const std::string& userID);
    // Sets the mark and saves the game store at once; nothing for a user without an entry.
    void setUserInitialized(const std::string& userID, bool value);

    // Saves every exposed store as one commit, then retries on its own every other store of the run
    // whose save failed. Never throws: a failure is reported (the app's error report and the log), the
    // values stay in memory, unsaved() tells, and the next flushData writes what is still unsaved. A
    // commit cut short is completed at the next start.
    virtual void flushData();
    // True while the last flushData could not write everything.
    bool unsaved() const { return _unsaved; }
    // A store (by id) that every later flushData saves in the same commit as the user data, for a
    // marker that must reach the device together with the balance it pays into. Adding one twice is
    // harmless; clearData leaves it alone.
    void commitAlongWith(const std::string& storeID);
    // Clears every exposed store; registered defaults stay readable.
    virtual void clearData();
    virtual void print(bool withDefaults) { (void)withDefaults; }

    std::vector<std::string> users();
    // "" when the store has none.
    std::string selectedUser();
    const std::string& gameID() const { return _gameID; }
    const std::string& currentUserID() const { return _currentUserID; }
    baseutils::DataStorage& gameData() { return *_gameData; }
    baseutils::DataStorage& achievementData() { return *_achievementData; }
    baseutils::DataStorage& graphicSettingsData() { return *_graphicSettingsData; }

    // Whether a commit of this game may write the store: one of its own or a companion.
    bool commitsStore(const std::string& storeID) const;
    // The store that holds an interrupted commit of this game.
    std::string journalID() const { return _gameID + "._commit"; }
    // The id of a per-user store: game id, user id and suffix joined by ".".
    std::string userStoreID(const std::string& suffix) const {
        return _gameID + "." + _currentUserID + "." + suffix;
    }

protected:
    virtual void createNewUser(const std::string& userID);
    virtual void loadUser(const std::string& userID);
    // Every store flushData saves and clearData clears; a subclass adds its own.
    virtual std::vector<baseutils::DataStorage*> dataStorages();

private:
    void openUserStores(const std::string& userID);
    // A saved value of the game store that is not of its kind is damaged: kept aside and reset.
    void resetWrongType(const std::string& name, platform::ValueKind kind, const char* wanted);

    std::unique_ptr<baseutils::DataStorage> _gameData;
    std::unique_ptr<baseutils::DataStorage> _achievementData;
    std::unique_ptr<baseutils::DataStorage> _graphicSettingsData;
    std::string _gameID;
    std::string _currentUserID;
    std::vector<std::string> _companionStoreIDs;
    bool _unsaved = false;
};

} // namespace veske
