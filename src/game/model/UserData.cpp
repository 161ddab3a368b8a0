/*
 * Keeps a player's saved progress in a nested user map and several small key-value stores, and
 * mends what loads damaged. getAndLoadUser() has to run before the map's entries can be read or
 * linked; until then entry() gives undefined. Object values are used as shared handles: a caller
 * changes the object it got, and the store holding it sees the change without another set. Map
 * changes wait for flushData(), which a FlushBatch can hold back so that several changes are saved
 * together, while the small stores are saved by their own setters.
 */
#include "game/model/UserData.hpp"

#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/DataStorageCupRecordStore.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/error/Error.hpp"

#include <algorithm>
#include <cmath>

namespace rinkmash {

namespace {

constexpr const char* kUserData = "userData";
// The entries getAndLoadUser() checks by name. All but "gameStats" become empty Objects when
// unusable, so a new Object entry has to be named here and in freshUserMap().
constexpr const char* kEntries[] = {"players", "gameStats", "achievements", "mpPresets", "bonuses"};
// Each id listed here gets a default count and a range check in the constructor; getBonusAmount()
// works for these ids alone.
constexpr const char* kBonusItems[] = {UserData::ANTIALL, UserData::ANTIBUBBLE, UserData::ANTIFREEZE,
                                       UserData::ANTIGYPSUM, UserData::ANTISLIME};

// There is no "gameStats" here: its absence is what gets a new user the starting wallet, so an
// empty Object in its place would cost them that wallet.
platform::Value freshUserMap() {
    return platform::Value::object({{"players", platform::Value::object()},
                                    {"achievements", platform::Value::object()},
                                    {"mpPresets", platform::Value::object()},
                                    {"bonuses", platform::Value::object()}});
}

// Sets right a character's saved entry the way the loaders read it and says what was wrong ("" when
// nothing): an entry that is no Object is dropped, a lock that is not a Boolean is dropped, a bonus
// that is not a number is dropped and one outside 0 .. MAX_BONUS is clamped.
std::string repairPlayerEntry(platform::Value players, const std::string& playerID) {
    platform::Value entry = players.get(playerID);
    if (!entry.isObject()) {
        players.remove(playerID);
        return "is of type " + entry.typeName() + "; it is dropped";
    }
    std::string damage;
    if (platform::Value locked = entry.get("locked"); !locked.isUndefined() && !locked.isBool()) {
        entry.remove("locked");
        damage = "has a lock of type " + locked.typeName() + "; it keeps the roster's lock";
    }
    for (const char* key : {"strengthBonus", "speedBonus", "jumpBonus"}) {
        // With MAX_BONUS at 100, a saved 130 becomes 100 and -5 becomes 0. NaN fails both
        // comparisons and so reaches the repair, where it is removed like a text value, since
        // clamp() cannot bring it into range.
        platform::Value v = entry.get(key);
        if (v.isUndefined() ||
            (v.isNumber() && v.asNumber() >= 0 && v.asNumber() <= PlayerSetup::MAX_BONUS)) {
            continue;
        }
        if (v.isNumber() && !std::isnan(v.asNumber())) {
            entry.set(key, std::clamp(v.asNumber(), 0.0, double(PlayerSetup::MAX_BONUS)));
        } else {
            entry.remove(key);
        }
        damage += std::string(damage.empty() ? "" : ", ") + "has a " + key +
                  " that is not a number from 0 to " + std::to_string(PlayerSetup::MAX_BONUS);
    }
    return damage;
}

// Takes `amount` off a saved count (a number field of a saved record).
void takeOff(const platform::Value& saved, const char* key, int amount) {
    if (amount != 0 && saved.isObject() && saved.get(key).isNumber()) {
        saved.set(key, saved.get(key).asNumber() - amount);
    }
}

} // namespace

// Batches nest: each one raises the depth by one, and flushes wait until the depth is back at 0.
// The batch keeps a bare pointer, so the UserData must outlive it.
UserData::FlushBatch::FlushBatch(UserData& userData) : _userData(&userData) {
    ++_userData->_batchDepth;
}

// An exception leaving a destructor would end the program, so it stops here as a report. After a
// commit() the pointer is null and nothing is left to do.
UserData::FlushBatch::~FlushBatch() {
    if (_userData == nullptr) {
        return;
    }
    try {
        commit();
    } catch (const std::exception& e) {
        ModelReport::report("userData", e.what());
    }
}

void UserData::FlushBatch::commit() {
    UserData* u = _userData;
    if (u == nullptr) {
        return;
    }
    // Cleared first, so that the destructor or a second commit() cannot lower the depth again.
    // With an inner batch inside an outer one the depth falls from 2 to 1 to 0, and the flush
    // happens once, at the outer one's end, however many were asked for.
    _userData = nullptr;
    if (--u->_batchDepth == 0 && u->_flushPending) {
        u->_flushPending = false;
        u->commitNow();
    }
}

UserData::UserData(const std::string& gameID, const std::string& userID,
                   std::vector<std::string> companionStoreIDs)
    : veske::AUserData(gameID, userID, std::move(companionStoreIDs)) {
    _loggedInStat = std::make_unique<baseutils::DataStorage>(userStoreID("loggedInStat"));
    _loggedInStat->addDefaultValue("status", false);

    _fastStorage = std::make_unique<baseutils::DataStorage>("fastStorage");
    _fastStorage->addDefaultValue("_appTimeStamp", 0);
    _fastStorage->addDefaultValue("_guid", "");
    _fastStorage->addDefaultValue("_put", 0);
    _fastStorage->addDefaultValue("_pus", 0);

    _global = std::make_unique<baseutils::DataStorage>(userStoreID("_global"));
    _global->addDefaultValue("invited", 0);
    _global->addDefaultValue("inviteRewarded", false);
    _global->addDefaultValue("_appStart", 0);
    _global->addDefaultValue("_appFirstStart", 0);

    _cup = std::make_unique<baseutils::DataStorage>(userStoreID("cup"));
    _cup->typeVerification = false;

    _bonusItems = std::make_unique<baseutils::DataStorage>("_bonusItems");
    for (const char* id : kBonusItems) {
        _bonusItems->addDefaultValue(id, DEFAULT_BONUS_AMOUNT);
        std::optional<platform::Value> saved = _bonusItems->storedValue(id);
        if (!saved || !saved->isNumber()) {
            continue; // a value of another type is reset by the store's own check
        }
        const double n = saved->asNumber();
        // A count has to be whole as well as in range: 12.7 loads as 12, -3 as 0 and 20000 as
        // 9999.
        if (n >= 0 && n <= MAX_BONUS_AMOUNT && n == std::trunc(n)) {
            continue;
        }
        // The nearest count there can be; NaN counts as none left.
        const int repaired =
            std::isnan(n) ? 0 : static_cast<int>(std::clamp(std::trunc(n), 0.0, double(MAX_BONUS_AMOUNT)));
        _bonusItems->reportDamaged(std::string("the saved count of \"") + id + "\" (" + saved->dump() +
                                   ") is not a count from 0 to " + std::to_string(MAX_BONUS_AMOUNT) +
                                   "; it loads as " + std::to_string(repaired));
        _bonusItems->set(id, repaired);
    }
}

// Loads the cup record first, then settles the user map's shape, and last hands each character its
// saved data. Both ways out leave an Object in _userMap, so entry() and linkEntry() work from here
// on; true means that a saved map was found.
bool UserData::getAndLoadUser(const std::string& userID) {
    _userStore = std::make_unique<baseutils::DataStorage>(userID);
    // The cup record is a store of its own: whatever the user map holds, it loads as it was saved, so
    // that no save writes an empty cup over it.
    {
        ModelReport::Watch watch;
        loadCupData();
        if (watch.reported()) {
            _cup->reportDamaged("the saved cup record was damaged (reported above)");
        }
    }
    std::optional<platform::Value> saved = _userStore->storedValue(kUserData);
    if (!saved || !saved->isObject()) {
        if (saved && !saved->isNone()) {
            _userStore->reportDamaged("the saved user map is of type " + saved->typeName() +
                                      "; it starts afresh with the starting wallet");
        }
        _userMap = freshUserMap();
        // No default is registered for this key and a value of another type may lie under it, so
        // the type check is lifted for this one set and put back at once.
        _userStore->typeVerification = false;
        _userStore->set(kUserData, _userMap);
        _userStore->typeVerification = true;
        return false;
    }
    // _userMap and the store share this object from here on. Later changes do not set kUserData
    // again, so putting a new object into _userMap would cut its changes off from the file.
    _userMap = *saved;
    for (const char* name : kEntries) {
        platform::Value v = _userMap.get(name);
        if (std::string(name) == "gameStats") {
            // No empty statistics are made up here: start-up gives a user without them the starting
            // wallet.
            if (!v.isNone() && !getGameStatsSaveObject().isObject()) {
                _userStore->reportDamaged("the saved statistics (of type " + v.typeName() +
                                          ") are not usable; the starting wallet is used");
                _userMap.remove(name);
            }
            continue;
        }
        if (!v.isObject()) {
            if (!v.isNone()) {
                _userStore->reportDamaged(std::string("the saved \"") + name + "\" (of type " + v.typeName() +
                                          ") is not usable; it starts empty");
            }
            _userMap.set(name, platform::Value::object());
        }
    }
    platform::Value players = entry("players");
    // Goes by the list of ids, because the repair can remove the entry at hand. All repairs are
    // done before the loop below, so the loaders meet entries that are Objects with usable locks
    // and bonuses.
    for (const std::string& playerID : players.keys()) {
        if (std::string damage = repairPlayerEntry(players, playerID); !damage.empty()) {
            _userStore->reportDamaged("the saved character \"" + playerID + "\" " + damage);
        }
    }
    for (const auto& [playerID, playerMap] : players.entries()) {
        // Both read the same saved entry: buyStatUpgrade() works with the setup's bonuses,
        // unlockPlayer() with the preset's lock. A saved id without a preset still fills its
        // setup.
        PlayerSetup::getPlayerSetupCached(playerID)->loadSavedData(playerMap);
        if (auto player = PlayerPresets::getPlayer(playerID)) {
            player->loadSavedData(playerMap);
        }
    }
    return true;
}

void UserData::reportDamaged(const std::string& what) {
    if (_userStore) {
        _userStore->reportDamaged(what);
    }
}

// The stores that one flush covers, as bare pointers to stores owned elsewhere. The user store
// joins once getAndLoadUser() has made it; the small stores are left out because their setters
// save them.
std::vector<baseutils::DataStorage*> UserData::dataStorages() {
    std::vector<baseutils::DataStorage*> stores = {_cup.get()};
    for (baseutils::DataStorage* s : veske::AUserData::dataStorages()) {
        stores.push_back(s);
    }
    stores.push_back(_loggedInStat.get());
    stores.push_back(_global.get());
    if (_userStore) {
        stores.push_back(_userStore.get());
    }
    return stores;
}

void UserData::flushData() {
    if (_batchDepth > 0) {
        _flushPending = true;
        return;
    }
    commitNow();
}

// The cup record and the statistics have to reach their stores before the base flush saves them.
// Once the linked statistics are gone, the "gameStats" entry is saved as it last stood.
void UserData::commitNow() {
    saveCupData();
    if (auto stats = _stats.lock()) {
        // Refreshed from the records on every save, so the goals left out now stay in memory.
        const platform::Value cup = stats->getSharedData().get("cupStats");
        // With 12 goals counted and 2 of them from the match in play, 10 are saved. This relies on
        // getSharedData() filling the counts in afresh; taking goals off the result of the last
        // save would subtract them twice.
        takeOff(cup, "goalsScored", _scoredInPlay);
        takeOff(cup, "perCup_scoredGoals", _scoredInPlay);
        takeOff(cup, "goalsReceived", _receivedInPlay);
        takeOff(cup, "perCup_receivedGoals", _receivedInPlay);
    }
    veske::AUserData::flushData();
}

// Drops the map along with the store's data, so entry() gives undefined and linkEntry() does
// nothing until getAndLoadUser() runs again.
void UserData::clearData() {
    veske::AUserData::clearData();
    if (_userStore) {
        _userStore->clearData();
        _userMap = platform::Value();
    }
}

void UserData::saveCupData() {
    DataStorageCupRecordStore record(*_cup);
    Cup::saveCupData(record);
}

void UserData::loadCupData() {
    DataStorageCupRecordStore record(*_cup);
    Cup::loadCupData(record);
}

void UserData::setGoalsInPlay(int scored, int received) {
    _scoredInPlay = scored;
    _receivedInPlay = received;
}

platform::Value UserData::entry(const std::string& name) const {
    if (!_userMap.isObject()) {
        return platform::Value();
    }
    return _userMap.get(name);
}

void UserData::linkEntry(const std::string& name, platform::Value saveObject) {
    if (_userMap.isObject()) {
        _userMap.set(name, std::move(saveObject));
    }
}

platform::Value UserData::getGameStatsSaveObject() const {
    // Statistics whose general part is missing or damaged still hold the cup statistics: the
    // statistics set the general part right themselves and report it.
    platform::Value stats = entry("gameStats");
    if (!stats.isObject()) {
        return platform::Value();
    }
    return stats;
}

void UserData::linkGameStatsSaveObject(platform::Value saveObject) {
    linkEntry("gameStats", std::move(saveObject));
}

void UserData::linkGameStats(const std::shared_ptr<GameStats>& stats) {
    _stats = stats;
    if (!stats) {
        return;
    }
    linkGameStatsSaveObject(stats->getSharedData());
    // The handler is kept by the statistics, so a strong pointer would keep this object alive as
    // long as they are. It needs a UserData already owned by a shared_ptr; otherwise the weak
    // pointer is empty and the handler does nothing.
    std::weak_ptr<UserData> self = weak_from_this();
    stats->setSaveHandler([self] {
        if (auto u = self.lock()) {
            u->flushData();
        }
    });
}

// Makes whatever level is missing and links it before returning, so the caller can write into the
// result and have it saved by the next flush. An id without an entry gets an empty one just by
// being asked for.
platform::Value UserData::getPlayerDataObject(const std::string& playerID) {
    platform::Value players = entry("players");
    if (!players.isObject()) {
        players = platform::Value::object();
        linkEntry("players", players);
    }
    platform::Value player = players.get(playerID);
    if (!player.isObject()) {
        player = platform::Value::object();
        players.set(playerID, player);
    }
    return player;
}

void UserData::savePlayerData(const std::string& playerID, bool locked, int strengthBonus, int speedBonus,
                              int jumpBonus) {
    platform::Value player = getPlayerDataObject(playerID);
    player.set("locked", locked);
    player.set("strengthBonus", strengthBonus);
    player.set("speedBonus", speedBonus);
    player.set("jumpBonus", jumpBonus);
}

void UserData::saveUnlockedAchievement(const std::shared_ptr<veske::IAchievement>& achievement) {
    platform::Value titles = entry("achievements");
    if (achievement && titles.isObject()) {
        titles.set(achievement->title(), true);
    }
}

void UserData::loadUnlockedAchievements(veske::AchievementManager& achManager) {
    platform::Value titles = entry("achievements");
    for (const auto& [title, flag] : titles.entries()) {
        if (flag.truthy()) {
            achManager.unlockAchievementWithTitle(title, false);
        }
    }
}

std::string UserData::getSavedMultiplayerP1ID() const {
    platform::Value v = entry("mpPresets").get("player1");
    return v.isString() ? v.asString() : PlayerPresets::getNextUnlockedPlayer(PlayerPresets::DEFAULT);
}

std::string UserData::getSavedMultiplayerP2ID() const {
    platform::Value v = entry("mpPresets").get("player2");
    return v.isString() ? v.asString() : PlayerPresets::getNextUnlockedPlayer(PlayerPresets::DEFAULT);
}

void UserData::saveMultiplayerPlayerIDs(const std::string& p1, const std::string& p2) {
    platform::Value presets = entry("mpPresets");
    if (!presets.isObject()) {
        presets = platform::Value::object();
        linkEntry("mpPresets", presets);
    }
    presets.set("player1", p1);
    presets.set("player2", p2);
}

bool UserData::getBonusState(const std::string& bonusID) const {
    platform::Value v = entry("bonuses").get(bonusID);
    return v.isBool() && v.asBool();
}

// These flags live in the user map and wait for a flush, unlike the counts of setBonusAmount(),
// which are saved at once.
void UserData::setBonusState(const std::string& bonusID, bool state) {
    platform::Value bonuses = entry("bonuses");
    if (!bonuses.isObject()) {
        bonuses = platform::Value::object();
        linkEntry("bonuses", bonuses);
    }
    bonuses.set(bonusID, state);
}

int UserData::getBonusAmount(const std::string& bonusID) {
    return _bonusItems->get(bonusID).asInt();
}

// Saves before it signals, so a listener that asks getBonusAmount() already gets the new count.
// Taking 5 from a count of 3 passes -2 and stores 0. The signal goes out even when the count is
// unchanged.
void UserData::setBonusAmount(const std::string& bonusID, int value) {
    value = std::clamp(value, 0, MAX_BONUS_AMOUNT);
    _bonusItems->set(bonusID, value);
    _bonusItems->save();
    onBonusAmountChange_Sig.dispatch(bonusID, value);
}

// After this call the key holds an Object, and the result is that same object, so a caller's
// changes land in the store. The setters lean on this when they dereference storedValue()
// unchecked. Defaults put in here are not saved by this call.
platform::Value UserData::plainMap(baseutils::DataStorage& store, const char* key, platform::Value defaults) {
    std::optional<platform::Value> v = store.storedValue(key);
    if (v && v->isObject()) {
        return *v;
    }
    if (v && !v->isNone()) {
        store.reportDamaged(std::string("the saved \"") + key + "\" is of type " + v->typeName() +
                            ", not an Object; it is reset");
    }
    store.typeVerification = false;
    store.set(key, defaults);
    store.typeVerification = true;
    return defaults;
}

std::string UserData::getSPControls() {
    return getMPControls(0);
}

void UserData::setSPControls(const std::string& layout) {
    setMPControls(layout, 0);
}

std::string UserData::getMPControls(int index) {
    if (!_controlsStore) {
        _controlsStore = std::make_unique<baseutils::DataStorage>("system_controls");
    }
    platform::Value controls =
        plainMap(*_controlsStore, "controls",
                 platform::Value::object(
                     {{"SP", defaultControlsSP}, {"MP1", defaultControlsMP1}, {"MP2", defaultControlsMP2}}));
    // Index 0 is "SP", 1 is "MP1" and 2 is "MP2". A layout that is missing falls back to the
    // single-player default whatever the index.
    std::string key = index == 0 ? "SP" : "MP" + std::to_string(index);
    platform::Value layout = controls.get(key);
    if (!layout.isString()) {
        if (!layout.isNone()) {
            _controlsStore->reportDamaged("the saved layout \"" + key + "\" is of type " + layout.typeName() +
                                          "; it is reset");
        }
        controls.set(key, defaultControlsSP);
        return defaultControlsSP;
    }
    return layout.asString();
}

void UserData::setMPControls(const std::string& layout, int index) {
    // Called for its side effects: it opens the store and makes sure that "controls" holds an
    // Object, without which the next line would have nothing to dereference.
    getMPControls(index);
    platform::Value controls = *_controlsStore->storedValue("controls");
    controls.set(index == 0 ? "SP" : "MP" + std::to_string(index), layout);
    _controlsStore->save();
}

bool UserData::getRateBoxState() {
    if (!_rateboxStore) {
        _rateboxStore = std::make_unique<baseutils::DataStorage>("ratebox");
    }
    platform::Value ratebox =
        plainMap(*_rateboxStore, "ratebox", platform::Value::object({{"state", false}}));
    platform::Value state = ratebox.get("state");
    if (!state.isBool()) {
        if (!state.isNone()) {
            _rateboxStore->reportDamaged("the saved rate prompt state is of type " + state.typeName() +
                                         "; it is reset");
        }
        ratebox.set("state", false);
        return false;
    }
    return state.asBool();
}

void UserData::setRateBoxState(bool state) {
    getRateBoxState();
    _rateboxStore->storedValue("ratebox")->set("state", state);
    _rateboxStore->save();
}

int UserData::getSeenAdCount(const std::string& adID) {
    if (!_seenAdStore) {
        _seenAdStore = std::make_unique<baseutils::DataStorage>("seenAd");
    }
    platform::Value counts = plainMap(*_seenAdStore, "seenAd", platform::Value::object());
    if (platform::Value n = counts.get(adID); !n.isNumber()) {
        if (!n.isNone()) {
            _seenAdStore->reportDamaged("the saved count of \"" + adID + "\" is of type " + n.typeName() +
                                        "; it is reset");
        }
        counts.set(adID, 0);
    }
    return counts.get(adID).asInt();
}

// Can come before any layout was read, so it opens the store itself. It only reports: the stored
// layout stays until setMPControls() replaces it.
void UserData::reportDamagedLayout(const std::string& layout) {
    if (!_controlsStore) {
        _controlsStore = std::make_unique<baseutils::DataStorage>("system_controls");
    }
    _controlsStore->reportDamaged("the saved layout \"" + layout +
                                  "\" is no layout of the game; it is chosen afresh");
}

void UserData::setSeenAdCount(const std::string& adID, int count) {
    getSeenAdCount(adID);
    _seenAdStore->storedValue("seenAd")->set(adID, count);
    _seenAdStore->save();
}

int UserData::applicationTimeStamp() {
    return _fastStorage->get("_appTimeStamp").asInt();
}

// Saved straight away, so an open FlushBatch does not hold the clock back.
void UserData::setApplicationTimeStamp(int minutes) {
    _fastStorage->set("_appTimeStamp", minutes);
    _fastStorage->save();
}

std::string UserData::guid() {
    return _fastStorage->get("_guid").asString();
}

void UserData::setGuid(const std::string& guid) {
    _fastStorage->set("_guid", guid);
    _fastStorage->save();
}

// The checks that cost nothing come first, so an unknown or already unlocked character never
// reaches the wallet.
UserData::Purchase UserData::unlockPlayer(const std::string& playerID, GameStats& stats) {
    auto player = PlayerPresets::getPlayer(playerID);
    if (!player) {
        return Purchase::Unknown;
    }
    if (!player->locked()) {
        return Purchase::AlreadyOwned;
    }
    // A diamond price wins over a coin price: at 5 diamonds and 1000 coins the character costs 5
    // diamonds, at 0 diamonds and 1000 coins it costs 1000 coins.
    bool diamonds = player->diamondPrice() > 0;
    // A payment can ask for a flush of its own; the batch holds it until the lock is off, so that
    // flush does not save the payment without the character. On a refusal the destructor closes
    // the batch.
    FlushBatch batch(*this);
    if (!stats.trySpend(diamonds ? GeneralStats::DIAMONDS : GeneralStats::COINS,
                        diamonds ? player->diamondPrice() : player->coinPrice())) {
        return Purchase::NotEnoughCurrency;
    }
    player->setLocked(false);
    batch.commit();
    return Purchase::Done;
}

UserData::Purchase UserData::buyStatUpgrade(const std::string& playerID, Stat stat, GameStats& stats) {
    if (!PlayerPresets::getPlayer(playerID)) {
        return Purchase::Unknown;
    }
    auto setup = PlayerSetup::getPlayerSetupCached(playerID);
    int basic = stat == Stat::Strength ? setup->strengthBasic()
                                       : (stat == Stat::Speed ? setup->speedBasic() : setup->jumpBasic());
    int bonus = stat == Stat::Strength ? setup->strengthBonus()
                                       : (stat == Stat::Speed ? setup->speedBonus() : setup->jumpBonus());
    if (bonus >= PlayerSetup::MAX_BONUS) {
        return Purchase::AlreadyOwned;
    }
    FlushBatch batch(*this);
    // The price is worked out from the bonus before the raise, and a refused payment leaves the
    // bonus as it was.
    if (!stats.trySpend(GeneralStats::COINS, PlayerSetup::upgradePrice(basic, bonus))) {
        return Purchase::NotEnoughCurrency;
    }
    // With a step of 10 and a top of 100, a bonus of 95 goes to 100 and not 105, at the price
    // asked for 95.
    int raised = std::min(bonus + PlayerSetup::BONUS_STEP, PlayerSetup::MAX_BONUS);
    switch (stat) {
    case Stat::Strength:
        setup->setStrengthBonus(raised);
        break;
    case Stat::Speed:
        setup->setSpeedBonus(raised);
        break;
    case Stat::Jump:
        setup->setJumpBonus(raised);
        break;
    }
    batch.commit();
    return Purchase::Done;
}

} // namespace rinkmash
