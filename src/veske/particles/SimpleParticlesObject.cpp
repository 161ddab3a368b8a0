/*
 * Wraps a particle system in a game object. The constructor builds the system and installs it as
 * the object's view, joining a state hands it the level's juggler as its clock, and destroying the
 * object disposes the system before the base class tears down the rest.
 */
#include "veske/particles/SimpleParticlesObject.hpp"

#include "platform/framework/ArtObject.hpp"
#include "veske/events/ILevelClock.hpp"

namespace veske {

SimpleParticlesObject::SimpleParticlesObject(std::string name, platform::TexturePtr texture,
                                             double emissionRate, int initialCapacity, int maxCapacity,
                                             const platform::Value& params)
    : platform::GameObject(std::move(name), params),
      _particleSystem(std::make_shared<SimpleParticleSystem>(std::move(texture), emissionRate,
                                                             initialCapacity, maxCapacity)) {
    setRegistration(platform::Registration::TopLeft);
    setView(_particleSystem);
}

void SimpleParticlesObject::handleAddedToState() {
    // Without a level clock, or with one that has no juggler, the system keeps whatever clock it
    // had.
    if (auto* level = levelClockOf(state()); level && level->juggler()) {
        _particleSystem->setAnimationClock(level->juggler());
    }
}

void SimpleParticlesObject::handleArtReady(platform::ArtObject& art) {
    platform::GameObject::handleArtReady(art);
    setTouchable(false);
    art.setTouchable(false);
}

void SimpleParticlesObject::destroy() {
    if (_particleSystem) {
        _particleSystem->dispose();
    }
    platform::GameObject::destroy();
}

} // namespace veske
