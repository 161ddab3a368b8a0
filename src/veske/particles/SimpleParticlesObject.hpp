#pragma once

#include "platform/framework/GameObject.hpp"
#include "veske/particles/SimpleParticleSystem.hpp"

#include <memory>

namespace veske {

// One particle system as an object of a level, drawn in the object's draw layer and ended with it.
// The object stays at the level's origin, so particle coordinates are level coordinates; once in a
// level the system runs on the level's animation clock.
class SimpleParticlesObject : public platform::GameObject {
public:
    SimpleParticlesObject(std::string name, platform::TexturePtr texture, double emissionRate,
                          int initialCapacity = 128, int maxCapacity = ParticleSystemExt::MAX_CAPACITY,
                          const platform::Value& params = {});

    const std::shared_ptr<SimpleParticleSystem>& particleSys() const { return _particleSystem; }

    void handleArtReady(platform::ArtObject& art) override;
    void destroy() override;

protected:
    void handleAddedToState() override;

private:
    std::shared_ptr<SimpleParticleSystem> _particleSystem;
};

} // namespace veske
