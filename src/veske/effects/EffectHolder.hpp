#pragma once

#include "platform/physics/PhysVec2.hpp"
#include "veske/effects/Effect.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {

class EffectReceiver;

// Carries effect records (its own copies) and hands them to a receiver or copies them into another
// holder. A pick-up has one (what collecting it gives); the puck has one (what it passes on to a
// player). The holder lives as long as its owner keeps it; it is not an object of the level.
class EffectHolder {
public:
    explicit EffectHolder(std::string name);
    virtual ~EffectHolder();
    EffectHolder(const EffectHolder&) = delete;
    EffectHolder& operator=(const EffectHolder&) = delete;

    const std::string& name() const { return _name; }

    // While enabled: every record, in order, that applyGlobalEffect lets through goes to the
    // receiver's applyEffect (when there is a receiver). The records stay.
    void applyEffects(EffectReceiver* receiver = nullptr, int objectIndex = -1,
                      std::optional<platform::PhysVec2> position = std::nullopt);
    // Asked before each record goes to the receiver; the base lets every record through.
    virtual bool applyGlobalEffect(const Effect& effect, int objectIndex,
                                   std::optional<platform::PhysVec2> position);

    // Appends a copy (ignored once the holder is destroyed).
    virtual void addEffect(const Effect& effect);
    void addPoolEffect(unsigned effectType = Effect::DEFAULT_EFFECT_TYPE, double modifier = 0,
                       double duration = 1, double cooldownTimeTicks = 0, platform::Value modifier2 = {},
                       int objectType = Effect::DEFAULT_OBJECT_TYPE);
    // The write-only "effect": empties the list into the pool, then holds the given record alone.
    void setEffect(const std::optional<Effect>& effect);
    // Updates the held record of the same type, or appends a copy.
    void updateEffect(const Effect& effect);
    bool hasEffect(unsigned type) const;

    // A new plain holder with copies of every record and the same enabled flag.
    std::unique_ptr<EffectHolder> copy(std::string name) const;
    // Gives a copy of each record, in order, to the destination's addEffect (its own rules apply).
    void copyEffectsTo(EffectHolder& destination) const;
    // Empties the list (last first) into the pool.
    void removeEffects();

    const std::vector<Effect>& effects() const { return _effects; }
    bool effectsEnabled() const { return _effectsEnabled; }
    void setEffectsEnabled(bool v) { _effectsEnabled = v; }

    virtual void destroy();
    bool destroyed() const { return _destroyed; }

protected:
    std::vector<Effect> _effects;

private:
    std::string _name;
    bool _effectsEnabled = true;
    bool _destroyed = false;
};

} // namespace veske
