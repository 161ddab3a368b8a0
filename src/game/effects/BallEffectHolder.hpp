#pragma once

#include "veske/effects/EffectHolder.hpp"
#include "veske/effects/EffectReceiver.hpp"

#include <functional>

namespace rinkmash {

// The puck's holder: it keeps only what is meant for a player. The puck's own effects (smaller or
// bigger puck, coins, invisible puck) have acted through the puck's receiver already and are refused.
class BallEffectHolder : public veske::EffectHolder {
public:
    explicit BallEffectHolder(std::string name) : veske::EffectHolder(std::move(name)) {}

    static bool isBallEffect(unsigned type);

    void addEffect(const veske::Effect& effect) override;

    // Hands what the holder keeps to a player and empties it: to the player who touched the puck
    // last when the first record aims at SELF, else to the opponent. Without a last toucher the
    // records are dropped. `beforeApply` runs on the target first (the game switches its running
    // power-ups off there). Returns the receiver that got the records, or nullptr.
    veske::EffectReceiver* passToPlayers(veske::EffectReceiver* lastToucher, veske::EffectReceiver* opponent,
                                         const std::function<void(veske::EffectReceiver&)>& beforeApply = {});
};

} // namespace rinkmash
