#pragma once

namespace rinkmash {

// What the puck's power-ups act on.
class IBallPowerUps {
public:
    virtual ~IBallPowerUps() = default;
    virtual void scaleBall(double scale, int seconds) = 0;
    // Pays only when the user touched the puck last.
    virtual void addCashBonus(int amount) = 0;
    virtual void makeInvisible(double alpha, double seconds) = 0;
};

} // namespace rinkmash
