/*
 * Pushes a physics body about, either at once or repeatedly over level time. applyEffect makes
 * that choice; updateEffect keeps the repeated effects in _appliedEffects, and the first of them
 * hooks a Ticker onto the level's clock. Each tick reaches onFrame, which advances receiver time,
 * applies what is due, drops what has run out and unhooks the Ticker once the list is empty. The
 * level state and the body are held weakly, so the receiver keeps neither alive.
 */
#include "veske/effects/EffectReceiver.hpp"

#include "platform/framework/Engine.hpp"
#include "veske/effects/EffectPool.hpp"

#include <cmath>

namespace veske {

// The receiver's frame listener on its level's animation clock.
class EffectReceiver::Ticker : public platform::IAnimatable {
public:
    explicit Ticker(EffectReceiver* owner) : owner(owner) {}
    void advanceTime(double) override {
        // stopWatching clears owner, so a tick that still arrives after that does nothing.
        if (owner != nullptr) {
            owner->onFrame();
        }
    }
    // Not owning: the receiver must clear it before it goes, which its destructor does through
    // stopWatching.
    EffectReceiver* owner;
};

EffectReceiver::EffectReceiver(std::string name, std::shared_ptr<platform::Body> receivingPhysicsBody)
    : _name(std::move(name)), _receivingPhysicsBody(receivingPhysicsBody) {
    if (auto* engine = platform::Engine::instance()) {
        _stateReference = engine->state();
    }
    _clock = AnimationClockRef::of(_stateReference.lock().get());
}

EffectReceiver::~EffectReceiver() {
    stopWatching();
}

// From (0, 0) to (3, 4) at strength 10 the distance is 5, so the difference is scaled by 10 / 5 =
// 2 and the push is (6, 8). Distance sets only the direction, not the size of the push.
platform::PhysVec2 EffectReceiver::calculateImpulse(platform::PhysVec2 epicentre, platform::PhysVec2 position,
                                                    double strength) {
    platform::PhysVec2 d = position - epicentre;
    const float length = d.length();
    // Written as a negation so that a NaN length also ends here instead of reaching the division.
    if (!(length > 0.0f)) {
        return {};
    }
    return d * static_cast<float>(strength / length);
}

double EffectReceiver::levelTime() const {
    auto state = _stateReference.lock();
    auto* clock = levelClockOf(state.get());
    return clock ? clock->currentSimulationTime() : 0.0;
}

void EffectReceiver::push(platform::PhysVec2 impulse) {
    if (impulse.x == 0.0f && impulse.y == 0.0f) {
        return;
    }
    if (auto body = _receivingPhysicsBody.lock(); body && !body->destroyed()) {
        body->applyLinearImpulseToCenter(impulse);
    }
}

void EffectReceiver::applyEffect(const Effect& effect, int objectIndex,
                                 std::optional<platform::PhysVec2> position) {
    if (!effectsAcceptingEnabled || _destroyed) {
        return;
    }
    // Without a positive cooldown there is nothing to space repeats by: duration 5 with cooldown 0
    // gives one push, not five.
    const bool once = effect.duration == 1 || effect.cooldownTime <= 0;
    switch (effect.effectType) {
    case Effect::IMPULSE:
        if (once) {
            push(Effect::toVector(effect.modifier2).value_or(platform::PhysVec2{}));
        } else {
            updateEffect(effect, objectIndex);
        }
        break;
    case Effect::EXPLOSION:
        if (once) {
            auto body = _receivingPhysicsBody.lock();
            auto centre = Effect::toVector(effect.modifier2);
            if (body && centre) {
                push(calculateImpulse(*centre, body->position(), effect.modifier));
            }
        } else {
            updateEffect(effect, objectIndex);
        }
        break;
    default:
        extendedApplyEffect(effect, objectIndex, position);
        break;
    }
}

// Refreshes a held effect of the same type instead of stacking a second one. With objectIndex -1
// the type alone decides; otherwise the object must match too.
void EffectReceiver::updateEffect(const Effect& effect, int objectIndex) {
    // Receiver time restarts only with an empty list; the nextApplyTime of effects already held is
    // measured on the running count.
    if (_appliedEffects.empty()) {
        _elapsedTime = 0;
        startWatching();
    }
    const int index = objectIndex == -1 ? getIndexOfFirstEffectOfType(effect.effectType)
                                        : getIndexOfFirstEffectOfTypeOnObject(effect.effectType, objectIndex);
    // For a first effect with cooldown 30 and duration 3, nextApplyTime starts at 30 and the
    // pushes fall on the first frames past 30, 60 and 90.
    if (index < 0) {
        _appliedEffects.push_back(
            EffectPool::getAppEffInit(effect.getPoolCopy(), objectIndex, _elapsedTime + effect.cooldownTime));
        _onEffectStateChangeOnObject_Sig.dispatch(effect.effectType, true, objectIndex);
        return;
    }
    // A refresh leaves nextApplyTime as it was, so the next application keeps its moment and the
    // new cooldown counts from there. No start is reported, as the effect was already on.
    Effect& held = *_appliedEffects[static_cast<std::size_t>(index)].effect;
    held.duration = effect.duration;
    held.modifier = effect.modifier;
    held.modifier2 = effect.modifier2.clone();
    held.cooldownTime = effect.cooldownTime;
    held.objectType = effect.objectType;
}

void EffectReceiver::startWatching() {
    // Taken even when a ticker exists, so that level time from before the call is not counted by
    // the next frame.
    _lastLevelTime = levelTime();
    if (_ticker) {
        return;
    }
    if (platform::Juggler* juggler = _clock.get()) {
        _ticker = std::make_shared<Ticker>(this);
        juggler->add(_ticker);
    }
}

void EffectReceiver::stopWatching() {
    if (!_ticker) {
        return;
    }
    // Cleared before the removal, because the clock may be gone and the ticker can outlive this
    // call in other hands.
    _ticker->owner = nullptr;
    if (platform::Juggler* juggler = _clock.get()) {
        juggler->remove(_ticker);
    }
    _ticker.reset();
}

// An effect is applied at most once per frame. If one frame carries receiver time from 0 to 35
// with a cooldown of 10, the applications due at 10, 20 and 30 fall on this frame and the next
// two.
void EffectReceiver::onFrame() {
    const double now = levelTime();
    _elapsedTime += now - _lastLevelTime;
    _lastLevelTime = now;
    // By index: an application may add effects to the list.
    for (std::size_t i = 0; i < _appliedEffects.size(); ++i) {
        if (_appliedEffects[i].effect && _appliedEffects[i].nextApplyTime < _elapsedTime) {
            applyContinualEffect(_appliedEffects[i]);
        }
    }
    // Runs after the loop, since removing entries inside it would shift the indices.
    cleanExpiredEffects();
    if (_appliedEffects.empty()) {
        stopWatching();
    }
}

// Books the next application first, then acts. The call to the extension comes last: an override
// that adds effects may move the list's storage, so `applied` must not be used after that.
void EffectReceiver::applyContinualEffect(AppliedEffect& applied) {
    Effect& e = *applied.effect;
    // Counted from the arrival, so that late frames do not push the later applications back.
    applied.nextApplyTime += e.cooldownTime;
    switch (e.effectType) {
    case Effect::IMPULSE:
        push(Effect::toVector(e.modifier2).value_or(platform::PhysVec2{}));
        --e.duration;
        break;
    case Effect::EXPLOSION: {
        auto body = _receivingPhysicsBody.lock();
        auto centre = Effect::toVector(e.modifier2);
        if (body && centre) {
            push(calculateImpulse(*centre, body->position(), e.modifier));
        }
        // Counted down even when the body or the centre is missing, so the effect still ends on
        // time.
        --e.duration;
        break;
    }
    // Duration is left alone here: an effect handled by an override runs out only once its
    // duration has been brought down to 0.
    default:
        extendedApplyContinualEffect(applied);
        break;
    }
}

void EffectReceiver::cleanExpiredEffects() {
    std::vector<AppliedEffect> kept;
    std::vector<AppliedEffect> expired;
    for (auto& a : _appliedEffects) {
        (!a.effect || a.effect->duration <= 0 ? expired : kept).push_back(std::move(a));
    }
    // The list is settled before the reports go out, so a listener sees only effects still in
    // progress and may add new ones.
    _appliedEffects = std::move(kept);
    for (auto& a : expired) {
        if (a.effect) {
            _onEffectStateChangeOnObject_Sig.dispatch(a.effect->effectType, false, a.affectedObjectIndex);
        }
        // Released after the report, which still reads the effect's type.
        EffectPool::releaseAppEff(a);
    }
}

int EffectReceiver::getIndexOfFirstEffectOfType(unsigned type) const {
    for (std::size_t i = 0; i < _appliedEffects.size(); ++i) {
        if (_appliedEffects[i].effect && _appliedEffects[i].effect->effectType == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int EffectReceiver::getIndexOfFirstEffectOfTypeOnObject(unsigned type, int objectIndex) const {
    for (std::size_t i = 0; i < _appliedEffects.size(); ++i) {
        const auto& a = _appliedEffects[i];
        if (a.effect && a.effect->effectType == type && a.affectedObjectIndex == objectIndex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Unlike the searches by type, this also finds entries that hold no effect, so
// removeAllEffectsOnObject leaves none behind.
int EffectReceiver::getIndexOfFirstEffectOnObject(int objectIndex) const {
    for (std::size_t i = 0; i < _appliedEffects.size(); ++i) {
        if (_appliedEffects[i].affectedObjectIndex == objectIndex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void EffectReceiver::removeAllEffectsOnObject(int objectIndex) {
    // Searches afresh after each removal, because a listener told of the end may have changed the
    // list.
    for (int i = getIndexOfFirstEffectOnObject(objectIndex); i >= 0;
         i = getIndexOfFirstEffectOnObject(objectIndex)) {
        AppliedEffect a = std::move(_appliedEffects[static_cast<std::size_t>(i)]);
        _appliedEffects.erase(_appliedEffects.begin() + i);
        if (a.effect) {
            _onEffectStateChangeOnObject_Sig.dispatch(a.effect->effectType, false, a.affectedObjectIndex);
        }
        EffectPool::releaseAppEff(a);
    }
    if (_appliedEffects.empty()) {
        stopWatching();
    }
}

void EffectReceiver::removeAllEffects() {
    for (auto& a : _appliedEffects) {
        EffectPool::releaseAppEff(a);
    }
    _appliedEffects.clear();
    stopWatching();
}

// In the base class other effect types do nothing.
void EffectReceiver::extendedApplyEffect(const Effect&, int, std::optional<platform::PhysVec2>) {}
void EffectReceiver::extendedApplyContinualEffect(AppliedEffect&) {}

void EffectReceiver::destroy() {
    if (_destroyed) {
        return;
    }
    // Set first so that applyEffect refuses new effects from here on. The effects go without
    // reports, then the listeners and the references.
    _destroyed = true;
    removeAllEffects();
    _onEffectStateChangeOnObject_Sig.removeAll();
    _receivingPhysicsBody.reset();
    _stateReference.reset();
}

} // namespace veske
