#pragma once

#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/state/RunState.hpp"
#include "veske/effects/EffectHolder.hpp"
#include "veske/effects/EffectReceiver.hpp"
#include "veske/objects/GamePhysicsObject.hpp"

#include <cstdint>
#include <memory>

namespace platform {
class Event;
}

namespace veske {

// A pick-up: a sensor body that collides with nothing and carries an effect holder. Whatever
// collects it (an IEffectCarrier) gets its effects: applied to the collector's receiver, then
// copied into the collector's holder. A pick-up is collected once; later calls do nothing.
class Collectible : public GamePhysicsObject {
public:
    // Sensor group and mask of pick-ups without explicit ones (the match sets 16 and 4).
    static constexpr platform::RunValue<std::uint32_t, struct CollectibleSensorGroup> defaultSensorGroup{};
    static constexpr platform::RunValue<std::uint32_t, struct CollectibleSensorMask> defaultSensorMask{};

    explicit Collectible(std::string name, const platform::Value& params = {});
    ~Collectible() override;

    // In this order: the sound; the effects to the collector (without a collector only the
    // holder's own hook runs); the kill flag when killOnContact; onCollected_Sig.
    void onCollected(platform::GameObject* collectingObject);
    bool collected() const { return _collected; }

    EffectHolder* effectHolder() const { return _effectHolder.get(); }
    EffectReceiver* effectReceiver() const { return _effectReceiver.get(); }
    void setEffectReceiver(std::unique_ptr<EffectReceiver> receiver) {
        _effectReceiver = std::move(receiver);
    }

    // Counts only before the body is built.
    platform::BodyType initBodyType() const { return _initBodyType; }
    void setInitBodyType(platform::BodyType type) { _initBodyType = type; }

    bool collectibleOnTouch() const { return _collectibleOnTouch; }
    void setCollectibleOnTouch(bool value);
    bool collectibleOnCollision() const { return _collectibleOnCollision; }
    void setCollectibleOnCollision(bool value);

    void handleArtReady(platform::ArtObject& art) override;
    void destroy() override;

    platform::Signal<Collectible&, platform::GameObject*>& onCollected_Sig() { return _onCollected_Sig; }

    std::uint32_t explicitSensorGroup = 0;
    std::uint32_t explicitSensorMask = 0;
    bool killOnContact = true;
    std::shared_ptr<platform::Sound> soundOnCollected;

protected:
    void defineBody() override;
    void createFilter() override;
    void handleBeginContact(const platform::ContactEvent& contact) override;
    virtual void onTouch(platform::Event& event);
    void updateListeners();

private:
    std::unique_ptr<EffectHolder> _effectHolder;
    std::unique_ptr<EffectReceiver> _effectReceiver;
    platform::Signal<Collectible&, platform::GameObject*> _onCollected_Sig;
    platform::BodyType _initBodyType = platform::BodyType::Dynamic;
    bool _collectibleOnTouch = false;
    bool _collectibleOnCollision = false;
    bool _collected = false;
    platform::Connection _touchConnection;
};

} // namespace veske
