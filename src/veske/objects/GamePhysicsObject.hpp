#pragma once

#include "platform/framework/State.hpp"
#include "platform/sound/Sound.hpp"
#include "veske/objects/IProjectile.hpp"
#include "veske/physics/PhysicsObject.hpp"

#include <memory>
#include <string>

namespace veske {

// The base of the rink's bodies with art (the puck, the characters, the pick-ups, the walls): a
// physics object that knows the level it was made in and plays sounds at its position.
class GamePhysicsObject : public PhysicsObject {
public:
    explicit GamePhysicsObject(std::string name, const platform::Value& params = {});

    // Fixes the projectile's picture onto this object: the picture is given this object's frame,
    // turned by the difference of the two rotations; no body is touched.
    void weldInProjectile(IProjectile& projectile, bool weldBehindView = true);

    // Nothing for no sound. A volume other than 1 is written into the sound first and stays for its
    // later plays. Positional (panned by x) while playSpatialSound is set.
    void playSound(const std::shared_ptr<platform::Sound>& sound, float volume = 1.0f);
    // The sound registered under the name in the engine's sound manager (nothing when none).
    void playSound(const std::string& soundName, float volume = 1.0f);
    // As playSound, but only while no sound of that name is playing.
    void playSoundOnce(const std::shared_ptr<platform::Sound>& sound, float volume = 1.0f);
    void playSoundOnce(const std::string& soundName, float volume = 1.0f);

    bool weldOnlyGraphic() const { return true; }
    // The level current when the object was made (none once destroyed or gone).
    std::shared_ptr<platform::State> stateReference() const { return _stateReference.lock(); }

    void destroy() override;

    bool playSpatialSound = true;

private:
    std::weak_ptr<platform::State> _stateReference;
};

} // namespace veske
