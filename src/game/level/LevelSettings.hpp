#pragma once

#include "platform/value/Value.hpp"
#include "veske/effects/Effect.hpp"

#include <memory>
#include <vector>

namespace rinkmash {

// What kind of match a level plays: who drives each character, how long the clock runs, whether a
// draw may stand, whether it is a cup match. Screens make one with getLevelSettings.
class LevelSettings {
public:
    static constexpr int CONTROLS_ARROWS = 0; // the main touch set, channel 2
    static constexpr int CONTROLS_WASD = 1;   // the second touch set, channel 1
    static constexpr int CONTROLS_AI = 2;     // the computer

    static constexpr int DEFAULT = 0;
    static constexpr int GROUP_STAGE = 1;
    static constexpr int KO_STAGE = 2;
    static constexpr int MULTIPLAYER_LEVEL = 3;
    static constexpr int MAIN_SCREEN_LEVEL = 4;

    // Who drives a character, as the match level reads a controls value.
    struct Driver {
        bool computer = false;
        int channel = 2;
        bool operator==(const Driver&) const = default;
    };

    static std::shared_ptr<LevelSettings> getLevelSettings(int levelNum = 1, int player1Controls = 2,
                                                           int player2Controls = 0);

    // The two sides read values outside 0..2 differently: player 1 falls back to the computer,
    // player 2 to the main touch set.
    static Driver player1Driver(int controls);
    static Driver player2Driver(int controls);

    // The settings as they travel in the parameter object of a screen change ("settings"): an
    // object of the fields below, which survives the copies and clones that the parameters go
    // through on the way to the host screen.
    platform::Value toValue() const;
    // Settings read back from such an object; a field that is missing or of the wrong kind keeps
    // its default. Null when `value` is no object at all.
    static std::shared_ptr<LevelSettings> fromValue(const platform::Value& value);

    int tGen_firstTileWidth = 720;
    int tGen_lvlWidth = 720;
    int player1Controls = CONTROLS_AI;
    int player2Controls = CONTROLS_ARROWS;
    int matchTime = 60;
    bool drawNotAllowed = false;
    bool showSpectators = false;
    std::vector<veske::Effect> allowedPowerUps;
    bool isCupMatch = false;
};

using LevelSettingsPtr = std::shared_ptr<LevelSettings>;

} // namespace rinkmash
