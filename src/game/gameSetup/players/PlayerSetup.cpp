/*
 * Turns a character's strength, speed and jump stats into the values used in play, from preset
 * basics plus saved bonuses. Each setter stores its stat and recomputes the matching value; bonus
 * setters also write through the installed save sink, which loading avoids. Handicaps scale only
 * the computed value, so a later recompute of the same stat removes them. Separately, two lift
 * angles and the kick reach give a direction slope that is refreshed whenever one of the three
 * changes.
 */
#include "game/gameSetup/players/PlayerSetup.hpp"

#include "game/gameSetup/players/IPlayerSaveSink.hpp"
#include "platform/state/RunState.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string_view>
#include <utility>

namespace rinkmash {

namespace {

// Keyed by character id, not country id, so the rows for AUSTRIA and SLOVENIA stand under ITALY
// and KAZAKHSTAN.
struct StatPreset {
    std::string_view id;
    int strength;
    int speed;
    int jump;
};

// Strength / speed / jump of the characters that do not play with 75 / 75 / 75.
constexpr std::array<StatPreset, 68> kPresets{{
    {"CANADA", 30, 40, 40},       {"CANADA1", 50, 60, 50},      {"CANADA2", 70, 70, 50},
    {"CANADA3", 60, 20, 70},      {"SWEDEN", 40, 50, 40},       {"SWEDEN1", 50, 40, 50},
    {"SWEDEN2", 70, 70, 50},      {"SWEDEN3", 60, 20, 75},      {"CZECH", 75, 85, 60},
    {"CZECH1", 60, 60, 40},       {"CZECH2", 65, 70, 60},       {"CZECH3", 70, 40, 80},
    {"CZECH4", 80, 80, 80},       {"FRANCE", 30, 30, 30},       {"FRANCE1", 40, 50, 40},
    {"FRANCE2", 60, 70, 50},      {"FRANCE3", 65, 10, 70},      {"SLOVAKIA", 40, 50, 40},
    {"SLOVAKIA1", 50, 60, 50},    {"SLOVAKIA2", 70, 75, 60},    {"SLOVAKIA3", 60, 30, 70},
    {"NORWAY", 30, 50, 20},       {"NORWAY1", 40, 40, 40},      {"NORWAY2", 50, 70, 60},
    {"NORWAY3", 60, 10, 70},      {"NORWAY4", 80, 80, 80},      {"DENMARK", 20, 40, 50},
    {"DENMARK1", 50, 30, 30},     {"DENMARK2", 50, 70, 60},     {"DENMARK3", 60, 10, 70},
    {"ITALY", 20, 30, 30},        {"ITALY1", 30, 30, 50},       {"ITALY2", 50, 70, 40},
    {"ITALY3", 40, 10, 70},       {"RUSSIA", 40, 50, 40},       {"RUSSIA1", 50, 60, 40},
    {"RUSSIA2", 70, 70, 60},      {"RUSSIA3", 60, 20, 70},      {"RUSSIA4", 80, 80, 80},
    {"USA", 40, 40, 40},          {"USA1", 70, 50, 60},         {"USA2", 60, 70, 50},
    {"USA3", 50, 20, 70},         {"USA4", 80, 80, 80},         {"BELARUS", 20, 30, 30},
    {"BELARUS1", 30, 50, 40},     {"BELARUS2", 60, 60, 50},     {"BELARUS3", 40, 10, 70},
    {"FINLAND", 30, 60, 40},      {"FINLAND1", 50, 60, 50},     {"FINLAND2", 70, 70, 55},
    {"FINLAND3", 50, 20, 70},     {"SWITZERLAND", 10, 30, 30},  {"SWITZERLAND1", 30, 50, 40},
    {"SWITZERLAND2", 50, 70, 50}, {"SWITZERLAND3", 50, 10, 70}, {"LATVIA", 10, 40, 30},
    {"LATVIA1", 40, 50, 30},      {"LATVIA2", 50, 60, 50},      {"LATVIA3", 50, 10, 70},
    {"GERMANY", 30, 30, 30},      {"GERMANY1", 40, 50, 40},     {"GERMANY2", 50, 60, 50},
    {"GERMANY3", 50, 10, 70},     {"KAZAKHSTAN", 10, 30, 20},   {"KAZAKHSTAN1", 20, 40, 40},
    {"KAZAKHSTAN2", 50, 50, 50},  {"KAZAKHSTAN3", 50, 10, 70},
}};

// Used for ids without a preset row, such as CANADA4 and DEFAULT; an unknown id gets it too,
// without an error.
constexpr int kDefaultStat = 75;

std::map<std::string, std::shared_ptr<PlayerSetup>>& cache() {
    struct Block {
        std::map<std::string, std::shared_ptr<PlayerSetup>> value;
    };
    return platform::RunState::current().get<Block>().value;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

// Callers asking for the same id share one object, so a bonus or handicap set by one is seen by
// the others until clearCache.
std::shared_ptr<PlayerSetup> PlayerSetup::getPlayerSetupCached(const std::string& playerPreset) {
    auto& setups = cache();
    auto it = setups.find(playerPreset);
    if (it != setups.end()) {
        return it->second;
    }
    auto setup = getPlayerSetupCopy(playerPreset);
    setups.emplace(playerPreset, setup);
    return setup;
}

// Builds from the preset table, not from the cached object, so bonuses and handicaps set there do
// not carry over. Bonus setters on the copy still save under the same player id.
std::shared_ptr<PlayerSetup> PlayerSetup::getPlayerSetupCopy(const std::string& playerPreset) {
    auto setup = std::make_shared<PlayerSetup>(playerPreset);
    auto it = std::find_if(kPresets.begin(), kPresets.end(),
                           [&](const StatPreset& p) { return p.id == playerPreset; });
    if (it != kPresets.end()) {
        setStats(*setup, it->strength, it->speed, it->jump);
    } else {
        setStats(*setup, kDefaultStat, kDefaultStat, kDefaultStat);
    }
    return setup;
}

// Setups already handed out live on with their holders; the next cached request builds a new one,
// which needs loadSavedData to regain its bonuses.
void PlayerSetup::clearCache() {
    cache().clear();
}

// Each bonus point adds a tenth of the base price, and the cast drops the fraction: basic 75 with
// bonus 5 is 175 * 1.5 = 262.5, so 262.
int PlayerSetup::upgradePrice(int basic, int bonus) {
    return static_cast<int>((100.0 + basic) * (bonus / 10.0 + 1.0));
}

PlayerSetup::PlayerSetup(std::string playerID) : _playerID(std::move(playerID)) {
    setFullDistanceLiftAngle(40);
    // This second call settles the lift delta, as the first one ran before this vector was set.
    setNoDistanceLiftAngle(80);
}

void PlayerSetup::setStats(PlayerSetup& setup, int strength, int speed, int jump) {
    setup.setStrengthBasic(strength);
    setup.setSpeedBasic(speed);
    setup.setJumpBasic(jump);
}

// Basic 0 gives MIN_STRENGTH and 100 gives MAX_STRENGTH, with the bonus added on top: basic 30 and
// bonus 10 give the minimum plus 0.3 of the range plus 0.1 of MAX_STRENGTH_BONUS. Speed and jump
// work the same way. Dividing by 100.0 matters, since integer division would turn 30 / 100 into 0.
void PlayerSetup::recomputeStrength() {
    kickStrength_Reflect = MIN_STRENGTH + _strengthBasic / 100.0 * (MAX_STRENGTH - MIN_STRENGTH) +
                           _strengthBonus / 100.0 * MAX_STRENGTH_BONUS;
}

void PlayerSetup::recomputeSpeed() {
    strideMaxVelocity =
        MIN_SPEED + _speedBasic / 100.0 * (MAX_SPEED - MIN_SPEED) + _speedBonus / 100.0 * MAX_SPEED_BONUS;
}

void PlayerSetup::recomputeJump() {
    jumpHeight = MIN_JUMP + _jumpBasic / 100.0 * (MAX_JUMP - MIN_JUMP) + _jumpBonus / 100.0 * MAX_JUMP_BONUS;
}

void PlayerSetup::setStrengthBasic(int value) {
    _strengthBasic = value;
    recomputeStrength();
}

void PlayerSetup::setSpeedBasic(int value) {
    _speedBasic = value;
    recomputeSpeed();
}

void PlayerSetup::setJumpBasic(int value) {
    _jumpBasic = value;
    recomputeJump();
}

// Writes into the same per-player object that holds the character's locked flag, and flushes on
// each call. Without a sink the bonus lasts only as long as this object.
void PlayerSetup::saveBonus(const char* key, int value) {
    if (auto sink = IPlayerSaveSink::installed()) {
        sink->getPlayerDataObject(_playerID).set(key, value);
        sink->flushData();
    }
}

void PlayerSetup::setStrengthBonus(int value) {
    _strengthBonus = value;
    saveBonus("strengthBonus", value);
    recomputeStrength();
}

void PlayerSetup::setSpeedBonus(int value) {
    _speedBonus = value;
    saveBonus("speedBonus", value);
    recomputeSpeed();
}

void PlayerSetup::setJumpBonus(int value) {
    _jumpBonus = value;
    saveBonus("jumpBonus", value);
    recomputeJump();
}

// Starts from a fresh value so that calls do not stack: 50 set twice leaves half, not a quarter,
// and 100 lifts the handicap. The percentage itself is not stored.
void PlayerSetup::setStrengthHandicap(int percent) {
    recomputeStrength();
    kickStrength_Reflect *= percent / 100.0;
}

void PlayerSetup::setSpeedHandicap(int percent) {
    recomputeSpeed();
    strideMaxVelocity *= percent / 100.0;
}

void PlayerSetup::setJumpHandicap(int percent) {
    recomputeJump();
    jumpHeight *= percent / 100.0;
}

// Assigns the fields directly, as the bonus setters would save and flush what was just read. A key
// without a usable number leaves its bonus as it was.
void PlayerSetup::loadSavedData(const platform::Value& saveObject) {
    auto bonusOf = [&](const char* key, int& out) {
        platform::Value v = saveObject.get(key);
        // NaN has to be refused here because std::clamp would let it through and its cast to int
        // is undefined.
        if (!v.isNumber() || std::isnan(v.asNumber())) {
            return false;
        }
        double n = std::clamp(v.asNumber(), 0.0, static_cast<double>(MAX_BONUS));
        out = static_cast<int>(n);
        return true;
    };
    int bonus = 0;
    if (bonusOf("jumpBonus", bonus)) {
        _jumpBonus = bonus;
        recomputeJump();
    }
    if (bonusOf("speedBonus", bonus)) {
        _speedBonus = bonus;
        recomputeSpeed();
    }
    if (bonusOf("strengthBonus", bonus)) {
        _strengthBonus = bonus;
        recomputeStrength();
    }
}

// Change in lift direction per unit of reach: the no-distance vector plus this delta times
// _kickXReach gives the full-distance vector. For 40 and 80 degrees the whole change is about
// (0.59, -0.34).
void PlayerSetup::recomputeLiftDelta() {
    _liftVectorDelta = {(_fullDistanceVector.x - _noDistanceVector.x) / _kickXReach,
                        (_fullDistanceVector.y - _noDistanceVector.y) / _kickXReach};
}

// The value must not be 0, since the delta is divided by it.
void PlayerSetup::setKickXReach(double value) {
    _kickXReach = value;
    recomputeLiftDelta();
}

void PlayerSetup::setFullDistanceLiftAngle(double degrees) {
    _fullDistanceLiftAngle = radians(degrees);
    _fullDistanceVector = {std::cos(_fullDistanceLiftAngle), std::sin(_fullDistanceLiftAngle)};
    recomputeLiftDelta();
}

void PlayerSetup::setNoDistanceLiftAngle(double degrees) {
    _noDistanceLiftAngle = radians(degrees);
    _noDistanceVector = {std::cos(_noDistanceLiftAngle), std::sin(_noDistanceLiftAngle)};
    recomputeLiftDelta();
}

} // namespace rinkmash
