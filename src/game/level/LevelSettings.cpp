/*
 * Builds match settings from a preset number, carries them through a parameter object and back,
 * and resolves each side's controls value into a driver. A sender calls getLevelSettings and
 * toValue, and the receiver rebuilds an equivalent object with fromValue. Controls values are
 * stored unchecked, and only the two driver functions decide what an odd one means.
 */
#include "game/level/LevelSettings.hpp"

namespace rinkmash {

// Starts from the field defaults and switches on only what the preset needs. A number without a
// case, DEFAULT included, changes nothing but the controls, so it is never an error.
std::shared_ptr<LevelSettings> LevelSettings::getLevelSettings(int levelNum, int player1Controls,
                                                               int player2Controls) {
    auto s = std::make_shared<LevelSettings>();
    s->player1Controls = player1Controls;
    s->player2Controls = player2Controls;
    switch (levelNum) {
    case GROUP_STAGE:
        s->isCupMatch = true;
        s->showSpectators = true;
        break;
    case KO_STAGE:
        s->isCupMatch = true;
        s->showSpectators = true;
        s->drawNotAllowed = true;
        break;
    case MULTIPLAYER_LEVEL:
    case MAIN_SCREEN_LEVEL:
        s->showSpectators = true;
        break;
    default:
        break;
    }
    return s;
}

// A value of 7 gives the computer on channel 3 here, but the touch set on channel 2 in
// player2Driver.
LevelSettings::Driver LevelSettings::player1Driver(int controls) {
    switch (controls) {
    case CONTROLS_ARROWS:
        return {false, 2};
    case CONTROLS_WASD:
        return {false, 1};
    default:
        return {true, 3};
    }
}

LevelSettings::Driver LevelSettings::player2Driver(int controls) {
    switch (controls) {
    case CONTROLS_WASD:
        return {false, 1};
    case CONTROLS_AI:
        return {true, 4};
    default:
        return {false, 2};
    }
}

// The key strings are spelled again in fromValue, so a renamed key must change in both places or
// the field falls back to its default.
platform::Value LevelSettings::toValue() const {
    return platform::Value::object({{"tGen_firstTileWidth", tGen_firstTileWidth},
                                    {"tGen_lvlWidth", tGen_lvlWidth},
                                    {"player1Controls", player1Controls},
                                    {"player2Controls", player2Controls},
                                    {"matchTime", matchTime},
                                    {"drawNotAllowed", drawNotAllowed},
                                    {"showSpectators", showSpectators},
                                    {"isCupMatch", isCupMatch}});
}

std::shared_ptr<LevelSettings> LevelSettings::fromValue(const platform::Value& value) {
    if (!value.isObject()) {
        return nullptr;
    }
    auto s = std::make_shared<LevelSettings>();
    // The current field value is the fallback, so the order of reads does not matter and a wrong
    // kind leaves the default of a fresh object.
    auto readInt = [&value](const char* key, int& field) {
        if (const auto v = value.get(key); v.isNumber()) {
            field = v.asInt(field);
        }
    };
    auto readBool = [&value](const char* key, bool& field) { field = value.get(key).asBool(field); };
    readInt("tGen_firstTileWidth", s->tGen_firstTileWidth);
    readInt("tGen_lvlWidth", s->tGen_lvlWidth);
    readInt("player1Controls", s->player1Controls);
    readInt("player2Controls", s->player2Controls);
    readInt("matchTime", s->matchTime);
    readBool("drawNotAllowed", s->drawNotAllowed);
    readBool("showSpectators", s->showSpectators);
    readBool("isCupMatch", s->isCupMatch);
    return s;
}

} // namespace rinkmash
