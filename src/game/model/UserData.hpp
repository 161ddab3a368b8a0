#pragma once

#include "baseutils/datastructure/DataStorage.hpp"
#include "game/gameSetup/players/IPlayerSaveSink.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/userdata/AUserData.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

class GameStats;

// The game's saved data: the characters' locks and bonuses, the statistics, the titles of unlocked
// achievements, the two-player picks, flags, the five bonus-item counters, the touch layouts, the rate
// prompt, rewarded-ad counts, the usage clock, the analytics id and the cup record.
//
// flushData() writes the cup record and the statistics into their stores first, then saves the cup
// store, the engine's stores, "loggedInStat", "_global" and the user store "default" as one commit.
// The small stores ("fastStorage", "_bonusItems", "system_controls", "ratebox", "seenAd") are saved by
// their own setters. No save throws: a failed one is reported and written by the next flushData.
class UserData : public veske::AUserData,
                 public IPlayerSaveSink,
                 public std::enable_shared_from_this<UserData> {
public:
    static constexpr const char* ANTIGYPSUM = "antigypsum";
    static constexpr const char* ANTIFREEZE = "antifreeze";
    static constexpr const char* ANTIBUBBLE = "antibubble";
    static constexpr const char* ANTISLIME = "antislime";
    static constexpr const char* ANTIALL = "antiall";
    static constexpr const char* NO_ADS = "no_ads";
    static constexpr const char* defaultControlsSP = "default";
    static constexpr const char* defaultControlsMP1 = "default";
    static constexpr const char* defaultControlsMP2 = "default";
    static constexpr int DEFAULT_BONUS_AMOUNT = 3;
    // The most of one bonus item a player can hold; a saved count outside 0 .. this is damaged.
    static constexpr int MAX_BONUS_AMOUNT = 9999;

    enum class Purchase { Done, NotEnoughCurrency, AlreadyOwned, Unknown };
    enum class Stat { Strength, Speed, Jump };

    // Defers every flushData() until the batch ends, then flushes once if one was asked for. Wrap a
    // sequence of changes that must reach the device together (a purchase, the after-match update).
    class FlushBatch {
    public:
        explicit FlushBatch(UserData& userData);
        // Ends the batch; a failing flush is reported, not thrown.
        ~FlushBatch();
        FlushBatch(const FlushBatch&) = delete;
        FlushBatch& operator=(const FlushBatch&) = delete;
        // Ends the batch now, with the flush when one was asked for (which never throws).
        void commit();

    private:
        UserData* _userData;
    };

    UserData(const std::string& gameID, const std::string& userID,
             std::vector<std::string> companionStoreIDs = {});

    // Loads the cup record and opens the user store. With a saved user map: loads it (each saved
    // character's bonuses and lock) and returns true; otherwise puts a fresh map in place (not saved)
    // and returns false. Whatever saved part is not usable is reported and reset, its file kept aside first.
    bool getAndLoadUser(const std::string& userID);
    // Damage found in the user map by whoever reads it (the statistics): the user store's file is kept
    // aside as it was, and the report says what.
    void reportDamaged(const std::string& what);

    void flushData() override;
    void clearData() override;
    // The cup record into, or out of, the cup store.
    void saveCupData();
    void loadCupData();

    // The "gameStats" entry; undefined when the saved map has none that holds statistics.
    platform::Value getGameStatsSaveObject() const;
    void linkGameStatsSaveObject(platform::Value saveObject);
    // The live statistics: their save object becomes the "gameStats" entry and is refreshed at every
    // flush; payments outside a match (grant, trySpend) flush.
    void linkGameStats(const std::shared_ptr<GameStats>& stats);

    platform::Value getPlayerDataObject(const std::string& playerID) override;
    void savePlayerData(const std::string& playerID, bool locked, int strengthBonus, int speedBonus,
                        int jumpBonus);
    platform::Value getPlayersSaveObject() const { return entry("players"); }
    void linkPlayersSaveObject(platform::Value saveObject) { linkEntry("players", std::move(saveObject)); }
    platform::Value getSavedAchievements() const { return entry("achievements"); }
    void linkAchievementsSaveObject(platform::Value saveObject) {
        linkEntry("achievements", std::move(saveObject));
    }
    platform::Value getBonusesObject() const { return entry("bonuses"); }
    void linkBonusesObject(platform::Value saveObject) { linkEntry("bonuses", std::move(saveObject)); }

    // Title -> true; not flushed.
    void saveUnlockedAchievement(const std::shared_ptr<veske::IAchievement>& achievement);
    // Every saved title unlocks again, without the signal.
    void loadUnlockedAchievements(veske::AchievementManager& achManager);

    std::string getSavedMultiplayerP1ID() const;
    std::string getSavedMultiplayerP2ID() const;
    // Not flushed.
    void saveMultiplayerPlayerIDs(const std::string& p1, const std::string& p2);

    bool getBonusState(const std::string& bonusID) const;
    void setBonusState(const std::string& bonusID, bool state);
    // The count of one of the five bonus items; ArgumentError for another id.
    int getBonusAmount(const std::string& bonusID);
    // Writes and saves the count (held to 0 .. MAX_BONUS_AMOUNT), then signals (bonusID, value).
    void setBonusAmount(const std::string& bonusID, int value);

    std::string getSPControls();
    void setSPControls(const std::string& layout);
    std::string getMPControls(int index);
    void setMPControls(const std::string& layout, int index);
    bool getRateBoxState();
    void setRateBoxState(bool state);
    int getSeenAdCount(const std::string& adID);
    void setSeenAdCount(const std::string& adID, int count);
    // A saved touch layout that is no layout of the game, found by whoever applies it: reported, the
    // file kept aside, and the layout chosen afresh.
    void reportDamagedLayout(const std::string& layout);
    int applicationTimeStamp();
    void setApplicationTimeStamp(int minutes);
    std::string guid();
    void setGuid(const std::string& guid);

    baseutils::DataStorage& loggedInPlatformCenter() { return *_loggedInStat; }
    baseutils::DataStorage& globalStats() { return *_global; }
    baseutils::DataStorage& cupStats() { return *_cup; }

    // The goals of the cup match in play that its after-match update has not put into the cup record
    // yet. The goal counts take them at once, so every save until that update writes the counts
    // without them: a save in the match (a reward claimed in the shop or on the panel) then holds
    // counts and cup record of the same moment, and after a kill the replayed match counts its goals
    // once. (0, 0): no match in play.
    void setGoalsInPlay(int scored, int received);

    // Unlocks a locked character for its price (diamonds when it has a diamond price, else coins): the
    // price is taken first, then the lock, and both are saved in one flush.
    Purchase unlockPlayer(const std::string& playerID, GameStats& stats);
    // Raises a stat's bonus by 10 for its coin price (PlayerSetup::upgradePrice), saved in one flush
    // with the charge; AlreadyOwned once the bonus is 100.
    Purchase buyStatUpgrade(const std::string& playerID, Stat stat, GameStats& stats);

    platform::Signal<std::string, int> onBonusAmountChange_Sig;

private:
    std::vector<baseutils::DataStorage*> dataStorages() override;
    platform::Value entry(const std::string& name) const;
    void linkEntry(const std::string& name, platform::Value saveObject);
    platform::Value plainMap(baseutils::DataStorage& store, const char* key, platform::Value defaults);
    void commitNow();

    std::unique_ptr<baseutils::DataStorage> _loggedInStat;
    std::unique_ptr<baseutils::DataStorage> _fastStorage;
    std::unique_ptr<baseutils::DataStorage> _global;
    std::unique_ptr<baseutils::DataStorage> _cup;
    std::unique_ptr<baseutils::DataStorage> _bonusItems;
    std::unique_ptr<baseutils::DataStorage> _userStore;
    std::unique_ptr<baseutils::DataStorage> _controlsStore;
    std::unique_ptr<baseutils::DataStorage> _rateboxStore;
    std::unique_ptr<baseutils::DataStorage> _seenAdStore;
    platform::Value _userMap;
    std::weak_ptr<GameStats> _stats;
    int _scoredInPlay = 0;
    int _receivedInPlay = 0;
    int _batchDepth = 0;
    bool _flushPending = false;
};

} // namespace rinkmash
