#pragma once

#include "veske/effects/Effect.hpp"

#include <functional>
#include <string>

namespace rinkmash {

// Which character operation a power-up effect becomes, with which values and for how long, under
// the cup rules:
// - in a cup match a harmful effect (freeze, slime, bubble gum, plaster) on the computer lasts twice
//   its base plus 2 s and is counted; the fart on the computer is neither longer nor counted;
// - helpful effects (jump, speed, strength) for the user last twice their base, strength keeping its
//   extra 2 s and being counted;
// - a harmful effect on the user spends its own item, else "antiall", and then lasts 0.3 s only; the
//   fart is cut to 0.1 s, by "antiall" only;
// - outside cup matches every effect runs at its ordinary length and nothing is counted or spent.
class PowerUpRules {
public:
    enum class Op {
        None,
        TurnOffControls, // freeze
        ModifyMovement,  // slime or speed
        BoostJumps,
        TurnOffJumps,       // bubble gum
        ModifyKickStrength, // strength
        TurnOffKicks,       // plaster
        SwitchControls,
        ModifyBounceBoost,
        Fart,
    };

    struct Context {
        bool cupMatch = false;
        // The receiving character is the cup's computer player (player 1); else the user.
        bool onComputer = false;
    };

    struct Call {
        Op op = Op::None;
        // How long the state lasts, in seconds.
        double seconds = 0;
        // The operation's strength (movement, jump or kick factor; the fart's length).
        double modifier = 0;
        // The cup statistic counted (with achievement check group 2), or "".
        std::string statistic;
        // The bonus item spent, or "".
        std::string itemUsed;
    };

    static constexpr double BLOCKED_SECONDS = 0.3;
    static constexpr double BLOCKED_FART_SECONDS = 0.1;

    // `itemCount` answers the user's count of a bonus item; it is asked only where an item may be
    // spent. The item is not spent here: the caller lowers the count of `itemUsed`.
    static Call decide(const veske::Effect& effect, Context context,
                       const std::function<int(const std::string&)>& itemCount);
};

} // namespace rinkmash
