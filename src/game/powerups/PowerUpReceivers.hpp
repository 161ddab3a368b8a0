#pragma once

namespace rinkmash {

// Gives every puck and character made from now on the game's power-up receivers (the puck's rules,
// the characters' cup rules and timed states). Installing twice is harmless.
class PowerUpReceivers {
public:
    static void install();
    static void uninstall();
    static bool installed();
};

} // namespace rinkmash
