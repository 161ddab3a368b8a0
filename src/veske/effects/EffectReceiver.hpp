#pragma once

#include "platform/framework/State.hpp"
#include "platform/physics/Body.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/effects/AppliedEffect.hpp"
#include "veske/effects/Effect.hpp"
#include "veske/events/ILevelClock.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {

// Acts on one physics body. It carries out two built-in effects itself: IMPULSE (a push by the
// vector in modifier2) and EXPLOSION (a push of strength `modifier` away from the point in
// modifier2), each once, or `duration` times `cooldownTime` ticks apart when both are above 1 and 0.
// Every other effect goes to extendedApplyEffect, which the game's receivers override.
//
// Repeated effects run on receiver time, which counts the level's simulation ticks from the arrival
// of the first repeated effect (a standing level adds nothing). An effect that arrives at time t
// applies at the first frames on which receiver time exceeds t + c, t + 2c, ... and is reported
// ended right after its last application. The receiver watches the frames only while a repeated
// effect is in progress.
class EffectReceiver {
public:
    // The level current at construction is the one whose clock the receiver reads.
    EffectReceiver(std::string name, std::shared_ptr<platform::Body> receivingPhysicsBody = nullptr);
    virtual ~EffectReceiver();
    EffectReceiver(const EffectReceiver&) = delete;
    EffectReceiver& operator=(const EffectReceiver&) = delete;

    const std::string& name() const { return _name; }

    // (position - epicentre) made 1 long, times strength; no push when the two points are one.
    static platform::PhysVec2 calculateImpulse(platform::PhysVec2 epicentre, platform::PhysVec2 position,
                                               double strength);

    void applyEffect(const Effect& effect, int objectIndex = -1,
                     std::optional<platform::PhysVec2> position = std::nullopt);
    // Drops every repeated effect without reports and stops watching the frames.
    void removeAllEffects();

    std::shared_ptr<platform::Body> receivingPhysicsBody() const { return _receivingPhysicsBody.lock(); }
    void setReceivingPhysicsBody(const std::shared_ptr<platform::Body>& body) {
        _receivingPhysicsBody = body;
    }

    // (effect type, on, object index): a repeated effect started or ended.
    platform::Signal<unsigned, bool, int>& onEffectStateChangeOnObject_Sig() {
        return _onEffectStateChangeOnObject_Sig;
    }

    bool effectsAcceptingEnabled = true;

    double elapsedTime() const { return _elapsedTime; }
    const std::vector<AppliedEffect>& appliedEffects() const { return _appliedEffects; }
    bool watchingFrames() const { return _ticker != nullptr; }
    // The level whose clock this receiver reads (none once it is gone).
    std::shared_ptr<platform::State> stateReference() const { return _stateReference.lock(); }

    virtual void destroy();
    bool destroyed() const { return _destroyed; }

protected:
    virtual void extendedApplyEffect(const Effect& effect, int objectIndex,
                                     std::optional<platform::PhysVec2> position);
    virtual void extendedApplyContinualEffect(AppliedEffect& applied);

    void updateEffect(const Effect& effect, int objectIndex = -1);
    void applyContinualEffect(AppliedEffect& applied);
    void cleanExpiredEffects();
    int getIndexOfFirstEffectOfType(unsigned type) const;
    int getIndexOfFirstEffectOfTypeOnObject(unsigned type, int objectIndex) const;
    int getIndexOfFirstEffectOnObject(int objectIndex) const;
    void removeAllEffectsOnObject(int objectIndex);

    std::vector<AppliedEffect> _appliedEffects;

private:
    class Ticker;
    friend class Ticker;

    void onFrame();
    void startWatching();
    void stopWatching();
    double levelTime() const;
    void push(platform::PhysVec2 impulse);

    std::string _name;
    std::weak_ptr<platform::State> _stateReference;
    AnimationClockRef _clock;
    std::weak_ptr<platform::Body> _receivingPhysicsBody;
    platform::Signal<unsigned, bool, int> _onEffectStateChangeOnObject_Sig;
    std::shared_ptr<Ticker> _ticker;
    double _elapsedTime = 0;
    double _lastLevelTime = 0;
    bool _destroyed = false;
};

} // namespace veske
